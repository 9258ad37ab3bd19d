#include "engine/log/Log.h"

#include <gtest/gtest.h>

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
