#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/OpenAlBackend.h"

using namespace engine;

namespace {

uint32_t ReadLe(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// The loudest 16-bit sample in a WAV file's data chunk, or -1 if it is not 16-bit PCM.
int PeakOfWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") {
        return -1;
    }
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        size_t size = ReadLe(bytes, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            bits = static_cast<int>(ReadLe(bytes, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16) {
                return -1;
            }
            // The writer may not have patched the size in; read to the end then.
            size_t end = size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
            int peak = 0;
            for (size_t i = body; i + 2 <= end; i += 2) {
                int sample = static_cast<int16_t>(ReadLe(bytes, i, 2));
                peak = std::max(peak, std::abs(sample));
            }
            return peak;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

}  // namespace

// OpenAL reads its driver settings once per process, so this runs only where nothing opened
// OpenAL before it (ctest runs each test in its own process).
TEST_F(AudioTest, WhatPlaysReachesTheWaveWriter) {
    auto dir = std::filesystem::temp_directory_path() /
               ("audio-wave-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir);
    auto wave = dir / "out.wav";
    auto conf = dir / "alsoft.conf";
    {
        std::ofstream out(conf);
        out << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\n"
            << "[wave]\nfile=" << wave.string() << "\n";
    }
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    audio.Initialize(true);
    unsetenv("ALSOFT_CONF");  // read by now; later tests in this process must not see it
    auto* device = dynamic_cast<OpenAlBackend*>(audio.backend());
    if (device == nullptr || device->deviceName() != "Wave File Writer") {
        audio.Shutdown();
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "OpenAL was already set up in this process";
    }

    AudioSource* source = MakeSource(Tone(0.3f));
    source->Play();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->isPlaying() && std::chrono::steady_clock::now() < until) {
        Frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(source->isPlaying());
    audio.Shutdown();  // closing the device finishes the file

    int peak = PeakOfWave(wave);
    // A 0.5 tone, centred on two speakers, comes out around a third of full scale.
    EXPECT_GT(peak, 4000) << "the tone did not reach the device";
    EXPECT_LT(peak, 32767) << "the tone is clipped";
    std::filesystem::remove_all(dir);
}
