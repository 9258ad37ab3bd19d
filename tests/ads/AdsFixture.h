#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSource.h"
#include "ads/AdsHandler.h"
#include "ads/ShowAdOnLoad.h"
#include "ads/VideoAdHandler.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "flow/SaveScore.h"

// An advertising source whose placements are ready when a test says so; it keeps what it was
// asked to show and lets the test end each advertisement.
class FakeAdSource : public AdSource {
public:
    FakeAdSource() { AdSource::Use(this); }
    ~FakeAdSource() override = default;

    std::set<std::string> ready;
    std::vector<std::string> shown;

    bool IsReady(std::string_view placement) const override {
        return !showing && ready.count(std::string(placement)) > 0;
    }
    void Show(std::string_view placement, ResultHandler onResult) override {
        shown.emplace_back(placement);
        showing = true;
        handler = std::move(onResult);
    }
    bool IsShowing() const override { return showing; }

    // Ends the advertisement on screen.
    void End(AdResult result) {
        showing = false;
        ResultHandler done = std::move(handler);
        handler = nullptr;
        if (done) {
            done(result);
        }
    }

private:
    bool showing = false;
    ResultHandler handler;
};

// A fresh world and save, the advertising object as the game builds it, and a fake source.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        SaveScore::money = 0;
        AdsHandler::Priority_Ad = 1;
        source = std::make_unique<FakeAdSource>();
        engine::GameObject* object = engine::GameObject::Create("AdsHandler");
        onLoad = object->AddComponent<ShowAdOnLoad>();
        ads = object->AddComponent<AdsHandler>();
        ads->SA = onLoad;
        video = object->AddComponent<VideoAdHandler>();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        source.reset();
        AdsHandler::Priority_Ad = 1;
    }

    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            engine::Engine::Step(1.0f / 60.0f);
        }
    }
    // Past the handler's start-up wait and its first (empty) delay.
    void StartUp() { Run(1.2f); }

    bool LogStartsWith(std::string_view prefix) const {
        for (const engine::LogEntry& e : log.Entries()) {
            if (e.message.starts_with(prefix)) {
                return true;
            }
        }
        return false;
    }

    engine::LogCapture log;
    std::unique_ptr<FakeAdSource> source;
    ShowAdOnLoad* onLoad = nullptr;
    AdsHandler* ads = nullptr;
    VideoAdHandler* video = nullptr;
};
