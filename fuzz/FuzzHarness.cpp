/*
 * Gives each input a freshly shut-down engine and an empty store, and aborts on a broken rule.
 */
#include "FuzzHarness.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"

namespace {

class DiscardingSink : public engine::LogSink {
public:
    void Write(const engine::LogEntry&) override {}
};

}  // namespace

void FuzzHarness::BeginInput() {
    // Static because the log still uses its address after this returns.
    static DiscardingSink sink;
    engine::Log::SetSink(&sink);
    engine::Engine::Shutdown();
    engine::Store::Use(std::make_unique<engine::MemoryStore>());
}

void FuzzHarness::EndInput() {
    engine::Engine::Shutdown();
}

void FuzzHarness::Require(bool ok, std::string_view rule) {
    if (ok) {
        return;
    }
    // The length is passed because a string_view need not end in a zero.
    std::fprintf(stderr, "fuzz: broken rule: %.*s\n", static_cast<int>(rule.size()), rule.data());
    std::abort();
}
