/*
 * Turns a shape's seconds into the frame numbers and per-sample factors that Next steps through.
 */
#include "content/Envelope.h"

#include <algorithm>

#include "content/SoundVoices.h"

Envelope::Envelope(const Shape& shape, float rate, float held)
    : attackFrames_(std::max(1, static_cast<int>(shape.attack * rate))),
      releaseFrame_(std::max(1, static_cast<int>(held * rate))),
      sustain_(shape.sustain),
      decayFactor_(SoundVoices::FallFactor(shape.decay, rate)),
      releaseFactor_(SoundVoices::FallFactor(shape.release, rate)) {
    // At least 1, which keeps the fade at least one frame long, so Next never divides by zero
    // there.
    const int release = std::max(1, static_cast<int>(shape.release * rate));
    endFrame_ = releaseFrame_ + release;
    // About 3 ms of linear fade at the very end.
    fadeFrame_ = endFrame_ - std::min(release, static_cast<int>(0.003f * rate) + 1);
}
