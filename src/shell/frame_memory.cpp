// The last picture presented, so a frame that draws the very same picture is not presented again.
#include "shell/frame_memory.h"

#include <cstring>

bool FrameMemory::Changed(SDL_Surface* picture) {
  if (picture == nullptr) return true;
  if (SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) != 0) {
    Forget();
    return true;
  }
  const size_t rowBytes = size_t(picture->w) * picture->format->BytesPerPixel;
  const size_t size = rowBytes * size_t(picture->h);
  const unsigned char* rows = static_cast<const unsigned char*>(picture->pixels);
  bool same = width_ == picture->w && height_ == picture->h && bytesPerPixel_ == picture->format->BytesPerPixel &&
              pixels_.size() == size;
  // Row by row, since a surface's pitch may be wider than its pixels.
  for (int y = 0; same && y < picture->h; ++y)
    same = std::memcmp(pixels_.data() + y * rowBytes, rows + size_t(y) * picture->pitch, rowBytes) == 0;
  if (!same) {
    pixels_.resize(size);
    for (int y = 0; y < picture->h; ++y)
      std::memcpy(pixels_.data() + y * rowBytes, rows + size_t(y) * picture->pitch, rowBytes);
    width_ = picture->w;
    height_ = picture->h;
    bytesPerPixel_ = picture->format->BytesPerPixel;
  }
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
  return !same;
}

void FrameMemory::Forget() {
  pixels_.clear();
  width_ = 0;
  height_ = 0;
  bytesPerPixel_ = 0;
}
