// Adding, cutting back and taking due sound cues, kept in time order.
#include "render/sound_schedule.h"

#include <algorithm>
#include <cmath>

void SoundSchedule::Add(SoundId id, double t) {
  for (const SoundCue& cue : cues)
    if (cue.id == id && std::fabs(cue.time - t) < kMergeWindow) return;
  // After the cues at the same time, so equal times keep the order they were added in.
  auto at = std::upper_bound(cues.begin(), cues.end(), t, [](double time, const SoundCue& c) { return time < c.time; });
  cues.insert(at, SoundCue{t, id});
}

void SoundSchedule::Rewind(double t) {
  if (t < 0) {
    cues.clear();
    return;
  }
  cues.erase(
      std::lower_bound(cues.begin(), cues.end(), t, [](const SoundCue& c, double time) { return c.time < time; }),
      cues.end());
}

void SoundSchedule::TakeDue(double t, std::vector<SoundId>* out) {
  size_t due = 0;
  while (due < cues.size() && cues[due].time <= t) {
    const SoundId id = cues[due].id;
    if (std::find(out->begin(), out->end(), id) == out->end()) out->push_back(id);
    ++due;
  }
  cues.erase(cues.begin(), cues.begin() + due);
}
