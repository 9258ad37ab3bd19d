#include "engine/store/StoreFactory.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;

namespace {

bool ErrorMentions(const LogCapture& log, const std::string& a, const std::string& b) {
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level == LogLevel::Error && entry.message.find(a) != std::string::npos &&
            entry.message.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(StoreFactory, OpensTheSqliteSave) {
    TempFolder folder;
    LogCapture log;
    std::string inUse;
    auto store = StoreFactory::Open(folder.File("save.db"), inUse);
    EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(store->Location(), folder.File("save.db")) << "the save says where it lives";
}

TEST(StoreFactory, FallsBackToMemoryWhenNoSaveCanBeCreated) {
    TempFolder folder;
    TempFolder::Write(folder.File("file"), "a file, not a folder");
    // Running as root makes permission bits useless here; paths no one can create are not.
    const std::string unusable[] = {
        folder.File("file/save.db"),
        folder.Path(),  // a folder where the file should be
        "",
    };
    for (const std::string& path : unusable) {
        SCOPED_TRACE(path);
        LogCapture log;
        std::string inUse;
        auto store = StoreFactory::Open(path, inUse);
        ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(ErrorMentions(log, path, "progress will not be saved"));
        EXPECT_TRUE(store->IsReadOnly()) << "the player is told progress is not saved";
        EXPECT_FALSE(store->ReadOnlyReason().empty());
        EXPECT_EQ(store->Location(), "") << "nothing lives on disk";
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
    }
    EXPECT_EQ(TempFolder::Read(folder.File("file")), "a file, not a folder");
}

}  // namespace
