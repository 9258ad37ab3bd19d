#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Log, CaptureSeesEntriesAndRestoresPreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("inner only");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "inner only"));
    }
    Log::Error("outer");
    EXPECT_TRUE(outer.Contains(LogLevel::Error, "outer"));
    EXPECT_EQ(outer.Count(LogLevel::Error), 1u);
}

TEST(Log, EveryEntryIsOneBoundedPrintableLine) {
    LogCapture capture;
    Log::Warning("value \x1b[31mred\n" + std::string(1 << 20, 'v'));
    ASSERT_EQ(capture.Entries().size(), 1u);
    const std::string& message = capture.Entries()[0].message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(message.rfind("value \\x1b[31mred\\nvvv", 0), 0u);
    EXPECT_LT(message.size(), 1000u);
    EXPECT_NE(message.find("(1048591 characters)"), std::string::npos) << message.substr(400);
}
