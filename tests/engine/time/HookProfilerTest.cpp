#include "engine/time/HookProfiler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../EngineFixture.h"

using namespace engine;

// The profiler wraps the dispatch: every component still hears its hooks in the same order, and
// the filter is asked once per component, not once per call; stopped, it leaves the frame alone.
TEST_F(EngineTest, HookProfilerKeepsEveryHookAndAsksItsFilterOncePerComponent) {
    auto* timed = GameObject::Create("timed")->AddComponent<Recorder>();
    timed->label = "timed";
    auto* other = GameObject::Create("other")->AddComponent<Recorder>();
    other->label = "other";
    Frame();
    journal.clear();

    std::map<std::string, int> asked;
    HookProfiler::Start([&asked](const Component& component) {
        const auto* recorder = dynamic_cast<const Recorder*>(&component);
        if (recorder == nullptr) {
            return false;
        }
        ++asked[recorder->label];
        return recorder->label == "timed";
    });

    for (int i = 0; i < 3; ++i) {
        Frame(0.02f);
    }
    // Taking the time starts it again.
    EXPECT_GE(HookProfiler::TakeSeconds(), 0.0);
    EXPECT_EQ(HookProfiler::TakeSeconds(), 0.0);
    HookProfiler::Stop();
    Frame(0.02f);

    // The journal is per hook pass: both objects' FixedUpdate, then both Updates, and so on.
    std::vector<std::string> byPass;
    for (int i = 0; i < 3; ++i) {
        for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"}) {
            byPass.push_back(std::string("timed.") + hook);
            byPass.push_back(std::string("other.") + hook);
        }
    }
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        byPass.push_back(std::string("timed.") + hook);
        byPass.push_back(std::string("other.") + hook);
    }
    EXPECT_EQ(journal, byPass);
    EXPECT_EQ(asked["timed"], 1);
    EXPECT_EQ(asked["other"], 1);
}
