// The sounds the timeline's stages make, waiting for the clock to reach them.
#pragma once

#include <vector>

#include "audio/sound_id.h"

struct SoundCue {
  double time;
  SoundId id;
};

// Cues are placed with the stages that show their events and leave the schedule when the clock
// passes them going forwards (TakeDue) or when the timeline is cut back (Rewind): only cues
// that have not yet sounded are kept, so the schedule stays small and a clock running backwards
// (an undo playing back) never meets a cue to sound again.
class SoundSchedule {
 public:
  // A burst of one event (six walls sinking, six neighbours turning, a beam's hits) is heard
  // as one sound: a cue this close to a cue of the same sound is not added.
  static constexpr double kMergeWindow = 0.2;

  // Cues id at t, unless that sound is already cued less than kMergeWindow from t.
  void Add(SoundId id, double t);
  // Drops every cue at t or later (every cue for t < 0), like Timeline::Rewind for stages.
  void Rewind(double t);
  // Removes the cues at or before t (a stage is shown from its start time on) and appends
  // their sounds to out in time order; a sound due more than once (a long frame) is appended once.
  void TakeDue(double t, std::vector<SoundId>* out);
  // The cues still waiting, in time order.
  const std::vector<SoundCue>& Pending() const { return cues; }

 private:
  std::vector<SoundCue> cues;
};
