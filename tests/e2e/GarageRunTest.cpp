// The real program's garage: a paint bought with enough gold is paid for, stored and heard;
// without enough gold nothing changes. The sound is recorded by the audio library's wave-file
// driver, which writes what a sound card would have played.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PastTutorialSave.h"
#include "ProgramRun.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Mono 16-bit samples of a WAV file as -1..1, and its rate; empty when it cannot be read.
struct Recording {
    std::vector<float> samples;
    int rate = 0;
};

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(const std::string& b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// Reads plain or extensible PCM, 16-bit or 32-bit float, taking the first channel.
Recording ReadWave(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording r;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        return r;
    }
    int channels = 0;
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            channels = U16(b, body + 2);
            r.rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
        } else if (id == "data" && channels > 0 && (bits == 16 || bits == 32)) {
            // A recording cut off while running says a size it never reached.
            const size_t end = std::min(b.size(), body + size);
            const size_t frame = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
            for (size_t s = body; s + frame <= end; s += frame) {
                if (bits == 16) {
                    r.samples.push_back(static_cast<int16_t>(U16(b, s)) / 32768.0f);
                } else {
                    float v = 0.0f;
                    std::memcpy(&v, b.data() + s, 4);
                    r.samples.push_back(v);
                }
            }
            return r;
        }
        at = body + size + (size & 1);
    }
    return r;
}

// Loudness in windows of 10 ms.
std::vector<float> Envelope(const Recording& r) {
    std::vector<float> out;
    const size_t window = static_cast<size_t>(std::max(1, r.rate / 100));
    for (size_t at = 0; at + window <= r.samples.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i) {
            sum += static_cast<double>(r.samples[i]) * r.samples[i];
        }
        out.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return out;
}

// How alike the shapes of `a` from `offset` and `b` are: Pearson's correlation over b's length.
double Correlation(const std::vector<float>& a, size_t offset, const std::vector<float>& b) {
    const size_t n = std::min(b.size(), a.size() - std::min(a.size(), offset));
    if (n < 2) {
        return 0.0;
    }
    double ma = 0.0;
    double mb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[offset + i];
        mb += b[i];
    }
    ma /= static_cast<double>(n);
    mb /= static_cast<double>(n);
    double sab = 0.0;
    double saa = 0.0;
    double sbb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double da = a[offset + i] - ma;
        const double db = b[i] - mb;
        sab += da * db;
        saa += da * da;
        sbb += db * db;
    }
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

class GarageRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
        folder_ = FreshTestFolder("busgame-garage");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Save() const { return "'" + (folder_ / "save.db").string() + "'"; }

    // A save past the tutorial holding `gold`.
    void MakeSave(int gold) { MakePastTutorialSave(folder_ / "save.db", gold); }

    std::string Stored(const std::string& key) {
        int code = 0;
        const std::string dump = RunProgram("--save " + Save() + " --dump-save", &code);
        const size_t at = dump.find(key + "=");
        if (at == std::string::npos) {
            return "<absent>";
        }
        return dump.substr(at + key.size() + 1, dump.find('\n', at) - at - key.size() - 1);
    }

    // Every clip of the game as a WAV file under sounds/.
    void RenderSounds() {
        int code = 0;
        RunProgram("--render-sounds '" + (folder_ / "sounds").string() + "'", &code);
        ASSERT_EQ(code, 0);
    }

    fs::path folder_;
};

// The paint field of the first bus in a customisation string: "<index>>flag>flag...".
std::string FirstBusPaints(const std::string& saved) {
    const size_t bar = saved.find('|');
    return bar == std::string::npos ? ""
                                    : saved.substr(bar + 1, saved.find('|', bar + 1) - bar - 1);
}

}  // namespace

TEST_F(GarageRunTest, APaintBoughtWithEnoughGoldIsPaidStoredAndHeardOverTheMusic) {
    MakeSave(5000);
    const fs::path recording = folder_ / "heard.wav";
    std::ofstream(folder_ / "alsoft.conf") << "[general]\ndrivers=wave\nchannels=mono\n"
                                              "sample-type=int16\n[wave]\nfile="
                                           << recording.string() << "\n";
    // A second and a half of the menu's music, then the music switched off, then a purchase.
    std::ofstream(folder_ / "buy.txt") << "frames 90\n"
                                          "click SettingsButton\n"
                                          "click MusicButton\n"
                                          "click SettingsCloseButton\n"
                                          "frames 60\n"
                                          "click GarageButton\n"
                                          "expect garageKind Car\n"
                                          "expect garageIndex 0\n"
                                          "click PaintKindButton\n"
                                          "expect garageKind Paint\n"
                                          "click NextButton\n"
                                          "expect garageIndex 1\n"
                                          "click BuyButton\n"
                                          "frames 90\n";
    ::setenv("ALSOFT_CONF", (folder_ / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    int code = 0;
    const std::string state = RunProgram("--headless --audio --save " + Save() + " --script '" +
                                             (folder_ / "buy.txt").string() + "' --print-state",
                                         &code);
    ::unsetenv("ALSOFT_CONF");
    ::unsetenv("ALSOFT_DRIVERS");
    ASSERT_EQ(code, 0) << state;
    const long money = Field(state, "money");
    EXPECT_GT(money, 0) << state;
    EXPECT_LT(money, 5000) << state;
    EXPECT_EQ(Stored("Money"), std::to_string(money));
    // Paint 1 of the first bus is now owned and chosen.
    EXPECT_EQ(FirstBusPaints(Stored("CustomizationSaveData")).rfind("1>1>1>", 0), 0u)
        << Stored("CustomizationSaveData");

    const Recording heard = ReadWave(recording);
    ASSERT_GT(heard.rate, 0) << "no recording at " << recording;
    RenderSounds();
    const Recording buy = ReadWave(folder_ / "sounds" / "buy.wav");
    ASSERT_GT(buy.rate, 0);
    ASSERT_EQ(buy.rate, heard.rate) << "the envelopes are compared window by window";
    const std::vector<float> loudness = Envelope(heard);
    const std::vector<float> buyShape = Envelope(buy);
    ASSERT_GT(loudness.size(), 300u) << "at least three seconds were heard";

    // The music sounds through the first second.
    double music = 0.0;
    for (size_t i = 20; i < 100; ++i) {
        music += loudness[i];
    }
    EXPECT_GT(music / 80.0, 0.01) << "the menu's music is heard";

    // Switched off, it falls silent at once: somewhere there is a quiet stretch of half a second
    // (the clicks are short), and after it the buy sound's onset, shaped like the clip.
    size_t quietEnd = 0;
    for (size_t run = 0, i = 0; i < loudness.size(); ++i) {
        run = loudness[i] < 0.002f ? run + 1 : 0;
        if (run >= 50 && quietEnd == 0) {
            quietEnd = i;
        }
    }
    ASSERT_GT(quietEnd, 0u) << "the music did not stop";
    double best = 0.0;
    for (size_t at = quietEnd; at + buyShape.size() <= loudness.size(); ++at) {
        best = std::max(best, Correlation(loudness, at, buyShape));
    }
    EXPECT_GT(best, 0.9) << "the buy sound's onset is not in the recording (best match " << best
                         << ")";
}

TEST_F(GarageRunTest, WithoutEnoughGoldThePopUpShowsAndNothingIsStored) {
    MakeSave(10);
    const std::string before = Stored("CustomizationSaveData");
    std::ofstream(folder_ / "buy.txt") << "click GarageButton\n"
                                          "click PaintKindButton\n"
                                          "click NextButton\n"
                                          "click BuyButton\n"
                                          "expect popup NOT_ENOUGH_GOLD\n"
                                          "click NotEnoughGoldCloseButton\n"
                                          "click BusKindButton\n"
                                          "click NextButton\n"
                                          "click BuyButton\n"
                                          "expect popup NOT_ENOUGH_GOLD\n"
                                          "click NotEnoughGoldCloseButton\n"
                                          "click BackButton\n"
                                          "expect panel MAIN_MENU\n";
    int code = 0;
    const std::string state = RunProgram("--headless --save " + Save() + " --script '" +
                                             (folder_ / "buy.txt").string() + "' --print-state",
                                         &code);
    ASSERT_EQ(code, 0) << state;
    EXPECT_EQ(Field(state, "money"), 10);
    EXPECT_EQ(Field(state, "selectedBus"), 0) << "leaving falls back to the owned bus";
    EXPECT_EQ(Stored("Money"), "10");
    EXPECT_EQ(Stored("CustomizationSaveData"), before);
}

TEST_F(GarageRunTest, TheGarageIsPlayedByKeyboard) {
    MakeSave(700);
    // Enter buys; when it opens the not-enough-gold pop-up, the same press must not close it.
    // The second launch: the garage first asks for a rating, and Escape declines.
    std::ofstream(folder_ / "keys.txt") << "click GarageButton\n"
                                           "frames 2\n"
                                           "expect popup RATE_GAME\n"
                                           "key escape\n"
                                           "expect popup NONE\n"
                                           "key digit2\n"
                                           "expect garageKind Paint\n"
                                           "key right\n"
                                           "expect garageIndex 1\n"
                                           "key enter\n"
                                           "key digit1\n"
                                           "expect garageKind Car\n"
                                           "key d\n"
                                           "expect selectedBus 1\n"
                                           "key enter\n"
                                           "expect popup NOT_ENOUGH_GOLD\n"
                                           "key escape\n"
                                           "expect popup NONE\n"
                                           "expect panel GARAGE\n"
                                           "key escape\n"
                                           "expect panel MAIN_MENU\n"
                                           "expect selectedBus 0\n";
    int code = 0;
    const std::string state = RunProgram("--headless --save " + Save() + " --script '" +
                                             (folder_ / "keys.txt").string() + "' --print-state",
                                         &code);
    ASSERT_EQ(code, 0) << state;
    EXPECT_LT(Field(state, "money"), 700) << state;
    EXPECT_EQ(FirstBusPaints(Stored("CustomizationSaveData")).rfind("1>1>1>", 0), 0u)
        << Stored("CustomizationSaveData");
}
