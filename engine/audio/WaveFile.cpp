#include "engine/audio/WaveFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// WAV fields are little-endian whatever the machine.
void PutLe(std::vector<char>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void PutTag(std::vector<char>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

bool WaveFile::Write(const AudioClip& clip, const std::string& path) {
    const std::vector<int16_t>& pcm = clip.pcm();
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    PutLe(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);  // integer PCM
    PutLe(bytes, channels, 2);
    PutLe(bytes, rate, 4);
    PutLe(bytes, rate * channels * 2, 4);  // bytes per second
    PutLe(bytes, channels * 2, 2);         // bytes per frame
    PutLe(bytes, 16, 2);
    PutTag(bytes, "data");
    PutLe(bytes, dataBytes, 4);
    for (int16_t sample : pcm) {
        PutLe(bytes, static_cast<uint16_t>(sample), 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        Log::Error("Could not write the clip '" + clip.name() + "' to '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
