#include "engine/net/Application.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"

using engine::Application;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, OnlyWellFormedWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/game?id=1", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"  https://example.org", false},
        {"example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::IsWebUrl(c.url), c.openable) << c.url;
    }
}

TEST_F(ApplicationTest, OpenUrlRefusesOtherSchemesAndStartsTheOpenerForWebAddresses) {
    engine::LogCapture log;
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Application: refused to open 'file:///etc/passwd': only http and "
                             "https addresses are opened"));
    // `true` stands in for the desktop opener: it accepts any argument and exits.
    Application::SetUrlOpener("true");
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    Application::SetUrlOpener("busgame-no-such-opener");
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
}

TEST_F(ApplicationTest, ListenersHearChangesOnly) {
    std::vector<bool> paused;
    std::vector<bool> focused;
    const int token = Application::AddPauseListener([&](bool p) { paused.push_back(p); });
    Application::AddFocusListener([&](bool f) { focused.push_back(f); });
    Application::SetPaused(false);  // no change
    Application::SetPaused(true);
    Application::SetFocused(false);
    Application::SetFocused(false);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    Application::RemovePauseListener(token);
    Application::SetPaused(false);
    EXPECT_EQ(paused, std::vector<bool>{true});
    EXPECT_EQ(focused, std::vector<bool>{false});
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
}
