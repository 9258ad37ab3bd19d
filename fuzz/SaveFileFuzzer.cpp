// The save file as raw bytes: read the way --dump-save reads it, then opened the way the game
// opens it at start-up, every entry read, and a value written.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "FuzzHarness.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreFactory.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, so parallel fuzzers never share one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path =
            fs::temp_directory_path() / ("busgame-fuzz-save-" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return path;
    }();
    return folder;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    fs::create_directories(Folder());
    const fs::path save = Folder() / "save.db";
    const std::string bytes(FuzzHarness::Text(data, size));
    std::ofstream(save, std::ios::binary) << bytes;

    std::string error;
    auto entries = engine::SqliteStore::ReadEntries(save.string(), error);
    FuzzHarness::Require(entries.has_value() || !error.empty(),
                         "a save that cannot be read says why");
    FuzzHarness::Require(
        Bytes(save) == bytes && Names(Folder()) == std::set<std::string>{"save.db"},
        "reading a save for the dump changes nothing on disk");

    {
        std::string inUse;
        std::unique_ptr<engine::KeyValueStore> store =
            engine::StoreFactory::Open(save.string(), inUse);
        FuzzHarness::Require(store != nullptr, "start-up always has a store to run with");
        auto all = store->Entries();
        FuzzHarness::Require(std::is_sorted(all.begin(), all.end()), "entries come sorted by key");
        for (const auto& [key, value] : all) {
            FuzzHarness::Require(store->HasKey(key), "every listed key is there");
            store->GetInt(key);
            store->GetString(key);
        }
        // A failed write is kept for the session, so the game reads what it wrote either way.
        store->SetInt("Money", 1250);
        store->SetString("LevelSaveData", "0#0#0:1|0=1_0_0");
        FuzzHarness::Require(store->GetInt("Money") == 1250 &&
                                 store->GetString("LevelSaveData") == "0#0#0:1|0=1_0_0",
                             "the game reads back what it wrote");
    }
    fs::remove_all(Folder(), ignored);
    FuzzHarness::EndInput();
    return 0;
}
