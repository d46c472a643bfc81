// The shared do-nothing stage sink.
#include "puzzle/stage_sink.h"

NullStageSink& NullStageSink::Shared() {
  static NullStageSink sink;
  return sink;
}
