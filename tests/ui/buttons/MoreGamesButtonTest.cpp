#include "ui/buttons/MoreGamesButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

#include "UiTestSupport.h"
#include "audio/AudioManager.h"
#include "core/Constants.h"
#include "engine/log/Log.h"
#include "engine/net/Application.h"

using namespace Bus_UI;

namespace {

class MoreGamesButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("busgame-more-games-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        recorder = dir / "opener";
        std::ofstream(recorder) << "#!/bin/sh\necho \"$1\" >> '" << (dir / "opened").string()
                                << "'\n";
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    }
    void TearDown() override {
        engine::Application::Reset();
        Constants::MORE_GAME_URL_MAIN = mainUrl;
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        UiTest::TearDown();
    }

    // The addresses the recording opener got; it runs on its own, so give it a moment.
    std::string Opened(bool expectSome) const {
        const auto log = dir / "opened";
        for (int i = 0; i < 200 && expectSome && !std::filesystem::exists(log); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(log);
        std::string text(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(log);
        return text;
    }

    std::filesystem::path dir;
    std::filesystem::path recorder;
    const std::string mainUrl = Constants::MORE_GAME_URL_MAIN;
};

}  // namespace

TEST_F(MoreGamesButtonTest, OpensTheStoreListingAndFallsBackToTheWebListing) {
    const std::string backup = Constants::MORE_GAMES_URL_BACKUP;
    const std::string storeOnly = "market://search?q=pub:Example";
    const std::string missing = "/nonexistent/busgame-opener";
    struct Case {
        const char* name;
        std::string main;
        std::string opener;
        std::string opened;
        Lines warnings;
    };
    const Case cases[] = {
        {"the store listing opens", mainUrl, recorder.string(), mainUrl + "\n", {}},
        {"the store listing is refused",
         storeOnly,
         recorder.string(),
         backup + "\n",
         {"Application: refused to open '" + storeOnly +
          "': only http and https addresses are opened"}},
        {"no opener at all",
         mainUrl,
         missing,
         "",
         {"Application: cannot start '" + missing + "' to open " + mainUrl,
          "Application: cannot start '" + missing + "' to open " + backup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("more games");
        auto* engineButton = object->AddComponent<engine::Button>();
        object->AddComponent<MoreGamesButton>();
        Constants::MORE_GAME_URL_MAIN = c.main;
        engine::Application::SetUrlOpener(c.opener);
        const int clicks = AudioManager::Instance()->ClicksPlayed();
        engine::LogCapture log;

        engineButton->Click();

        EXPECT_EQ(AudioManager::Instance()->ClicksPlayed(), clicks + 1);
        EXPECT_EQ(Opened(!c.opened.empty()), c.opened);
        Lines warnings;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == engine::LogLevel::Warning) {
                warnings.push_back(entry.message);
            }
        }
        EXPECT_EQ(warnings, c.warnings);
    }
}
