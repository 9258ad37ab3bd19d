#pragma once

#include <string>

namespace engine {

class AudioClip;

// Saves a clip as a 16-bit PCM WAV file, so sounds made in code can be listened to outside the
// game.
class WaveFile {
public:
    // Overwrites `path`. Returns false, with an error in the log, when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace engine
