#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <unistd.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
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

// The stereo frames of a 16-bit WAV file; empty if it is anything else.
std::vector<std::pair<int, int>> ReadStereoWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::pair<int, int>> frames;
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") {
        return frames;
    }
    uint32_t channels = 0;
    uint32_t bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        size_t size = ReadLe(bytes, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            channels = ReadLe(bytes, body + 2, 2);
            bits = ReadLe(bytes, body + 14, 2);
        } else if (id == "data") {
            if (channels != 2 || bits != 16) {
                return frames;
            }
            // The writer may not have patched the size in; read to the end then.
            size_t end = size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
            for (size_t i = body; i + 4 <= end; i += 4) {
                frames.emplace_back(static_cast<int16_t>(ReadLe(bytes, i, 2)),
                                    static_cast<int16_t>(ReadLe(bytes, i + 2, 2)));
            }
            return frames;
        }
        at = body + size + (size & 1);
    }
    return frames;
}

// A stretch of sound between silences: its loudest sample on each side.
struct Burst {
    int left = 0;
    int right = 0;
};

std::vector<Burst> Bursts(const std::vector<std::pair<int, int>>& frames, int rate) {
    constexpr int kQuiet = 200;    // well above the dither
    const size_t gap = rate / 20;  // 50 ms of quiet ends a burst
    std::vector<Burst> bursts;
    size_t quietFor = gap;
    for (const auto& [l, r] : frames) {
        bool loud = std::abs(l) > kQuiet || std::abs(r) > kQuiet;
        if (loud) {
            if (quietFor >= gap) {
                bursts.emplace_back();
            }
            quietFor = 0;
            bursts.back().left = std::max(bursts.back().left, std::abs(l));
            bursts.back().right = std::max(bursts.back().right, std::abs(r));
        } else {
            ++quietFor;
        }
    }
    return bursts;
}

// Steps frames on the wall clock for `seconds`, or until `source` stops if given.
void RunFor(float seconds, const AudioSource* source = nullptr) {
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < until && (source == nullptr || source->isPlaying())) {
        engine::Engine::Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// OpenAL reads its driver settings once per process, so this runs only where nothing opened
// OpenAL before it (ctest runs each test in its own process).
TEST_F(AudioTest, WhatPlaysReachesTheWaveWriterPannedByPosition) {
    constexpr int kRate = 44100;
    auto dir = std::filesystem::temp_directory_path() /
               ("audio-wave-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir);
    auto wave = dir / "out.wav";
    auto conf = dir / "alsoft.conf";
    {
        std::ofstream out(conf);
        out << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\nfrequency=" << kRate
            << "\nhrtf=false\n[wave]\nfile=" << wave.string() << "\n";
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

    // Three tones one after the other: flat, then from +X heard by a listener facing +Z (on its
    // right), then facing -Z (on its left).
    auto* ears = GameObject::Create("ears")->AddComponent<AudioListener>();
    AudioSource* source = MakeSource(Tone(0.2f, 1, kRate));
    source->transform().SetPosition({1.0f, 0.0f, 0.0f});
    for (int pass = 0; pass < 3; ++pass) {
        source->spatial = pass > 0;
        ears->transform().SetRotation(
            glm::angleAxis(glm::radians(pass == 2 ? 180.0f : 0.0f), glm::vec3(0, 1, 0)));
        RunFor(0.1f);  // the listener's pose goes out at the end of a frame
        source->Play();
        RunFor(5.0f, source);
        EXPECT_FALSE(source->isPlaying());
    }
    RunFor(0.1f);
    audio.Shutdown();  // closing the device finishes the file

    std::vector<Burst> bursts = Bursts(ReadStereoWave(wave), kRate);
    ASSERT_EQ(bursts.size(), 3u) << "expected three separate tones in " << wave;
    // A 0.5 tone spread over two speakers comes out around a third of full scale.
    EXPECT_GT(bursts[0].left, 4000) << "the flat tone did not reach the device";
    EXPECT_NEAR(static_cast<float>(bursts[0].left) / bursts[0].right, 1.0f, 0.1f);
    EXPECT_GT(bursts[1].right, 2 * bursts[1].left) << "a sound on the right was not on the right";
    EXPECT_GT(bursts[2].left, 2 * bursts[2].right) << "turning round did not swap the sides";
    std::filesystem::remove_all(dir);
}
