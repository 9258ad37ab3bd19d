// Writing clips as WAV files: the header describes the clip, the samples come back as they went
// in, an existing file is replaced, and a path that cannot be written is reported.

#include "engine/audio/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;

namespace {

uint32_t Le(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

}  // namespace

TEST(WaveFile, HeaderAndSamplesDescribeTheClip) {
    struct Case {
        const char* name;
        std::vector<int16_t> pcm;
        int channels;
        int rate;
    };
    const std::vector<Case> cases{
        {"mono", {0, 1, -1, 32767, -32768}, 1, 22050},
        {"stereo", {100, -100, 2000, -2000, 7, 8}, 2, 32000},
        {"empty", {}, 1, 44100},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::CreatePcm16(c.name, c.pcm, c.channels, c.rate);
        ASSERT_NE(clip, nullptr);
        const std::string path = folder.File(std::string(c.name) + ".wav");
        // Whatever was there before is replaced, not overwritten in part.
        TempFolder::Write(path, std::string(4096, 'x'));
        ASSERT_TRUE(WaveFile::Write(*clip, path));

        const std::string bytes = TempFolder::Read(path);
        const auto dataBytes = static_cast<uint32_t>(c.pcm.size() * 2);
        ASSERT_EQ(bytes.size(), 44u + dataBytes);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le(bytes, 16, 4), 16u);  // the format chunk's size
        EXPECT_EQ(Le(bytes, 20, 2), 1u);   // integer PCM
        EXPECT_EQ(Le(bytes, 22, 2), static_cast<uint32_t>(c.channels));
        EXPECT_EQ(Le(bytes, 24, 4), static_cast<uint32_t>(c.rate));
        EXPECT_EQ(Le(bytes, 28, 4), static_cast<uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(Le(bytes, 32, 2), static_cast<uint32_t>(c.channels * 2));
        EXPECT_EQ(Le(bytes, 34, 2), 16u);
        EXPECT_EQ(bytes.substr(36, 4), "data");
        EXPECT_EQ(Le(bytes, 40, 4), dataBytes);
        EXPECT_EQ(Le(bytes, 40, 4) / Le(bytes, 32, 2), static_cast<uint32_t>(clip->samples()));
        for (size_t i = 0; i < c.pcm.size(); ++i) {
            EXPECT_EQ(static_cast<int16_t>(Le(bytes, 44 + 2 * i, 2)), c.pcm[i]) << "sample " << i;
        }
    }
}

TEST(WaveFile, PathThatCannotBeWrittenIsReported) {
    TempFolder folder;
    const std::vector<int16_t> pcm{1, 2, 3};
    auto clip = AudioClip::CreatePcm16("tone", pcm, 1, 8000);
    ASSERT_NE(clip, nullptr);
    LogCapture log;
    EXPECT_FALSE(WaveFile::Write(*clip, folder.File("no-such-folder/tone.wav")));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
