// The stage base: default depth row and the count of live stages.
#include "render/render_stage.h"

namespace {
int liveStages = 0;
}

RenderStage::RenderStage() { ++liveStages; }

RenderStage::~RenderStage() { --liveStages; }

int RenderStage::DepthRow(double) const { return 1; }

void RenderStage::Settle(double) {}

int RenderStage::LiveCount() { return liveStages; }
