#pragma once

// A note's loudness over time, stepped one sample at a time: a linear rise, then exponential falls
// (the way struck and plucked things die away) toward the sustain level while the note is held
// and to silence after it. The last few milliseconds fade to exactly 0, so a note never ends on a
// step.
class Envelope {
public:
    struct Shape {
        float attack = 0.005f;  // seconds to full level
        float decay = 1.0f;     // seconds to fall 60 dB toward `sustain`
        float sustain = 1.0f;   // level while held, 0..1
        float release = 0.1f;   // seconds to fall 60 dB once let go
    };

    // A note held for `held` seconds (the release follows).
    Envelope(const Shape& shape, float rate, float held);

    // Samples from the start to the end of the release.
    int Frames() const { return endFrame_; }
    float Next() {
        if (frame_ >= endFrame_) {
            return 0.0f;
        }
        if (frame_ < attackFrames_ && frame_ < releaseFrame_) {
            level_ = static_cast<float>(frame_) / static_cast<float>(attackFrames_);
        } else if (frame_ < releaseFrame_) {
            level_ = sustain_ + (level_ - sustain_) * decayFactor_;
        } else if (frame_ < fadeFrame_) {
            level_ *= releaseFactor_;
        } else {
            // The last step down is the same size each sample, from wherever the release got to.
            if (frame_ == fadeFrame_) {
                fadeStep_ = level_ / static_cast<float>(endFrame_ - fadeFrame_);
            }
            level_ = level_ > fadeStep_ ? level_ - fadeStep_ : 0.0f;
        }
        ++frame_;
        return level_;
    }

private:
    int frame_ = 0;
    int attackFrames_;
    int releaseFrame_;
    int fadeFrame_;
    int endFrame_;
    float sustain_;
    float decayFactor_;
    float releaseFactor_;
    float level_ = 0.0f;
    float fadeStep_ = 0.0f;
};
