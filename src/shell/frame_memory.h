// The last picture presented, so a frame that draws the very same picture is not presented again.
#pragma once

#include <SDL.h>

#include <vector>

// Presenting is most of what a still picture costs (the copy to the window and the driver's
// flip), while comparing it with the last one shown costs a few hundredths of that.
class FrameMemory {
 public:
  // True when `picture` differs from the picture remembered (or nothing is remembered); the
  // picture is then remembered as the one presented now.
  bool Changed(SDL_Surface* picture);
  // Forgets the picture, so the next frame is presented whatever it shows: after a new video
  // mode, or when the window was uncovered and must be painted again.
  void Forget();

 private:
  std::vector<unsigned char> pixels_;
  int width_ = 0;
  int height_ = 0;
  int bytesPerPixel_ = 0;
};
