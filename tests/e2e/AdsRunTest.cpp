// The real program's advertisements: the promotion banner loaded from a server on the loopback
// address and opened with the desktop's opener, a server that misbehaves, the advertisement on
// the loading screen and the rewarded video played by keyboard.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PastTutorialSave.h"
#include "ProgramRun.h"
#include "TestFolder.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

// A one-colour PNG of 8 x 8 pixels.
std::string Png() {
    const std::vector<unsigned char> pixels(8 * 8 * 3, 200);
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &png, 8, 8, 3, pixels.data(), 8 * 3);
    return png;
}

// Sets an environment variable for the test's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class AdsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
        folder_ = FreshTestFolder("busgame-ads");
        for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(proxy);
        }
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Save() const { return "'" + (folder_ / "save.db").string() + "'"; }

    // A save past the tutorial holding `gold`.
    void MakeSave(int gold) { MakePastTutorialSave(folder_ / "save.db", gold); }

    // Plays `script` headless on the save with `flags`; the final state, and the exit status in
    // `code`.
    std::string Play(const std::string& script, int* code, const std::string& flags = "") {
        const fs::path path = folder_ / "script.txt";
        std::ofstream(path) << script;
        return RunProgram("--headless --save " + Save() + " --print-state " + flags +
                              " --script '" + path.string() + "'",
                          code);
    }

    fs::path folder_;
};

}  // namespace

// The settings file names the server; the banner shows, and a click hands the promotion's
// address to the desktop's opener as one argument.
TEST_F(AdsRunTest, TheBannerComesFromTheConfiguredServerAndAClickOpensItsAddress) {
    MakeSave(100);
    LoopbackHttpServer server;
    server.Respond("/md.request.php", 200, {},
                   "-zr-" + server.Url("/go?c=5") + "-zr-" + server.Url("/banner.png"));
    server.Respond("/banner.png", 200, {}, Png());
    server.Respond("/go", 200, {}, "https://example.org/promoted?from=busgame");
    const fs::path config = folder_ / "config";
    fs::create_directories(config / "busgame");
    std::ofstream(config / "busgame" / "promotion.conf")
        << "server = " << server.Url("") << "\naccount = " << std::string(32, 'c')
        << "\napp = " << std::string(16, 'd') << "\n";
    // The opener writes what it was given, so the test sees the one argument.
    const fs::path bin = folder_ / "bin";
    fs::create_directories(bin);
    const fs::path opened = folder_ / "opened.txt";
    std::ofstream(bin / "xdg-open")
        << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << opened.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    ScopedEnv configHome("XDG_CONFIG_HOME", config.string());
    ScopedEnv path("PATH", bin.string() + ":" + std::getenv("PATH"));

    int code = 0;
    const std::string state = Play(
        "until bannerShown true 1200\n"
        "click PromotionBanner\n"
        "until bannerOpened https://example.org/promoted?from=busgame 1200\n",
        &code);
    EXPECT_EQ(code, 0) << state;
    EXPECT_NE(state.find("\"bannerShown\":true"), std::string::npos) << state;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].substr(0, 69),
              "/md.request.php?s=cccccccccccccccccccccccccccccccc&o=dddddddddddddddd");
    EXPECT_EQ(requests[2], "/go?c=5&givelink=1");
    for (int i = 0; i < 200 && !fs::exists(opened); ++i) {
        ::usleep(10000);
    }
    std::ifstream in(opened);
    const std::string argument((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_EQ(argument, "1|https://example.org/promoted?from=busgame");
}

// A server that never answers, or answers with a flood, leaves the menu without a banner and
// the game ends on time.
TEST_F(AdsRunTest, AMisbehavingServerNeverHoldsTheGameUp) {
    MakeSave(100);
    const struct {
        const char* name;
        void (*serve)(LoopbackHttpServer&);
    } cases[] = {{"never answers", [](LoopbackHttpServer& s) { s.NeverAnswer("/md.request.php"); }},
                 {"50 MB", [](LoopbackHttpServer& s) { s.HugeBody("/md.request.php"); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        c.serve(server);
        int code = 0;
        const std::string state =
            Play("wait 2\nclick PlayButton\nwait 1\nclick BackButton\nwait 1\n", &code,
                 "--promotion-server " + server.Url(""));
        EXPECT_EQ(code, 0) << state;
        EXPECT_NE(state.find("\"bannerShown\":false"), std::string::npos) << state;
    }
}

// After the tutorial the loading screen shows an advertisement that takes every press until it
// is closed; the level then starts without one.
TEST_F(AdsRunTest, TheLoadingScreenAdvertisementIsClosedBeforeTheLevelStarts) {
    MakeSave(100);
    int code = 0;
    const std::string state = Play(
        "wait 1.5\n"
        "click PlayButton\n"
        "click LevelButton0\n"
        "until adCard Promotion 5\n"
        "expect adRequests 1\n"
        "tap\n"  // the card takes the tap
        "wait 1\n"
        "expect adCard Promotion\n"
        "expect scene 1\n"
        "wait 3\n"
        "click AdCloseButton\n"
        "expect adCard None\n"
        "wait 1\n"
        "tap\n"
        "until scene 2 20\n"
        "expect adCard None\n",
        &code);
    EXPECT_EQ(code, 0) << state;
}

// The same by keyboard: Escape closes the card once it can be closed, Enter starts the level.
TEST_F(AdsRunTest, TheLoadingScreenIsPassedByKeyboard) {
    MakeSave(100);
    int code = 0;
    const std::string state = Play(
        "wait 1.5\n"
        "click PlayButton\n"
        "click LevelButton0\n"
        "until adCard Promotion 5\n"
        "key Enter\n"  // not yet: the card counts down first
        "wait 1\n"
        "expect scene 1\n"
        "wait 3\n"
        "key Escape\n"
        "expect adCard None\n"
        "wait 1\n"
        "key Enter\n"
        "until scene 2 20\n",
        &code);
    EXPECT_EQ(code, 0) << state;
}

// The rewarded video by keyboard: Escape skips it and pays nothing; watched to the end, Enter
// closes it and the gold is paid and kept.
TEST_F(AdsRunTest, TheRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    MakeSave(100);
    int code = 0;
    const std::string state = Play(
        "wait 1.5\n"
        "click AddMoneyButton\n"
        "expect adCard Video\n"
        "wait 1\n"
        "key escape\n"
        "expect adCard None\n"
        "expect panel MAIN_MENU\n"  // the key was the card's, not the menu's
        "expect money 100\n"
        "click AddMoneyButton\n"
        "wait 3\n"
        "key enter\n"
        "expect adCard Video\n"  // not yet over
        "wait 4\n"
        "key enter\n"
        "expect adCard None\n"
        "expect money 1100\n",
        &code);
    EXPECT_EQ(code, 0) << state;
    const std::string dump = RunProgram("--save " + Save() + " --dump-save", &code);
    EXPECT_NE(dump.find("Money=1100\n"), std::string::npos) << dump;
}

// The advertising side marks the save only after start-up has seen a first launch as one, so a
// fresh save still gets every setting.
TEST_F(AdsRunTest, AFirstLaunchStillCreatesTheWholeSave) {
    int code = 0;
    RunProgram("--headless --frames 120 --save " + Save(), &code);
    ASSERT_EQ(code, 0);
    const std::string dump = RunProgram("--save " + Save() + " --dump-save", &code);
    for (const char* line :
         {"DisableAds=0\n", "AskForRating=1\n", "SoundVolume=1\n", "ShowAdsBool=2\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << " missing from\n" << dump;
    }
}

// From the second launch on, entering the garage asks for a rating once; its stars light up to
// the one chosen.
TEST_F(AdsRunTest, TheRatingPromptOpensInTheGarageWithItsStars) {
    MakeSave(100);
    int code = 0;
    RunProgram("--headless --frames 2 --save " + Save(), &code);  // a second launch
    // Asked once a run: the second visit has no prompt.
    const std::string state = Play(
        "wait 1.5\n"
        "click GarageButton\n"
        "wait 0.5\n"
        "expect popup RATE_GAME\n"
        "click Star4Button\n"
        "expect ratingStars 4\n"
        "click Star1Button\n"
        "expect ratingStars 0\n"
        "click RateLaterButton\n"
        "expect popup NONE\n"
        "click BackButton\n"
        "click GarageButton\n"
        "wait 0.5\n"
        "expect popup NONE\n",
        &code);
    EXPECT_EQ(code, 0) << state;
}
