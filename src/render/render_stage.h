// The root of every timed animation stage that the timeline draws.
#pragma once

class StageList;

// A stage draws one thing (a tile, an item, Pim, an effect) from its start time on. Stages hold
// plain values only and own nothing. Every stage is created with new and handed to exactly one
// StageList through AddStage; from then on the lists own it: the stage is deleted as soon as no
// list entry refers to it any more (dropped by Truncate, Compact, an equal-time replacement, or
// the end of the timeline). A stage that is never handed to a list is its creator's to delete.
class RenderStage {
 public:
  RenderStage();
  virtual ~RenderStage();
  RenderStage(const RenderStage&) = delete;
  RenderStage& operator=(const RenderStage&) = delete;

  // Draws the stage at localTime seconds after its start. list is the list holding the stage
  // (for its phase and lastSeekTime); reflection selects the water-reflection pass.
  virtual void Render(const StageList& list, double localTime, bool reflection) = 0;
  // Applies what the stage changes in the game once its moment has come (the view scroll, the
  // end of a fade), localTime seconds after its start; the frame update calls it before drawing
  // so that drawing changes nothing. Most stages change nothing.
  virtual void Settle(double localTime);
  // The screen row (x + 2y) after which the stage is drawn; only the player list asks.
  virtual int DepthRow(double localTime) const;

  // Number of stages alive in the process, so that tests can prove dropped stages are freed.
  static int LiveCount();

 private:
  friend class StageList;
  // Number of list entries that refer to this stage; the stage is deleted when it drops to 0.
  int listRefs = 0;
};
