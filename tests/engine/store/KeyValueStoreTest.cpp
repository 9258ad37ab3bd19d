/*
 * Runs one set of tests against both an in-memory store and an SQLite store, so the two must
 * behave alike. The test parameter is a Backend whose open function makes the store in SetUp; the
 * tests then work through the KeyValueStore interface alone. They cover defaults, values changing
 * type, exact bytes in keys and values, sorted listing, and batches that apply as a whole or not
 * at all. Entries is the usual way to compare the full contents, with integers shown as decimal
 * text.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreBatch.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// One store implementation under test. The folder is passed to each open function, and the memory
// store ignores it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> open;
};

const Backend kBackends[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const TempFolder& folder) -> std::unique_ptr<KeyValueStore> {
         std::string error;
         auto store = SqliteStore::TryOpen(folder.File("save.db"), error);
         // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must
         // return a store.
         EXPECT_NE(store, nullptr) << error;
         return store;
     }},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Backend; without
// it a failing parameter is printed as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// Keys and values a player name or a level id could produce, plus bytes SQL and text formats
// trip over.
const std::string kOddTexts[] = {
    "",
    "plain",
    "with space and = sign",
    "quote ' double \" backslash \\",
    "'); DROP TABLE kv; --",
    "line\nbreak\r\ntab\t",
    "ünïcødé ✓ 公交车",
    std::string("nul\0inside", 10),
    "\xff\xfe not utf-8 \x80",
    std::string(5000, 'k'),
};

class KeyValueStoreTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = GetParam().open(folder_); }

    // Declared before store_, so the store is destroyed first, while the folder object still
    // exists.
    TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, MissingKeysReadTheDefault) {
    store_->SetInt("present", 5);
    EXPECT_FALSE(store_->HasKey("missing"));
    EXPECT_EQ(store_->GetInt("missing"), 0);
    EXPECT_EQ(store_->GetInt("missing", -7), -7);
    EXPECT_EQ(store_->GetString("missing"), "");
    EXPECT_EQ(store_->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store_->HasKey("Present")) << "keys are case sensitive";
    EXPECT_FALSE(store_->HasKey("presen"));
}

TEST_P(KeyValueStoreTest, SettingTheOtherTypeReplacesTheValue) {
    store_->SetInt("k", 5);
    store_->SetString("k", "five");
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    EXPECT_EQ(store_->GetString("k", "d"), "five");

    store_->SetString("s", "text");
    store_->SetInt("s", 0);
    EXPECT_EQ(store_->GetString("s", "d"), "d");
    EXPECT_EQ(store_->GetInt("s", -1), 0);

    // A number-looking string is still a string.
    store_->SetString("n", "12");
    EXPECT_EQ(store_->GetInt("n", -1), -1);
    // Entries carries no type: the integer 0 and the string 12 are both listed as plain text,
    // which is why the types are checked through the getters.
    EXPECT_EQ(store_->Entries(), (Entries{{"k", "five"}, {"n", "12"}, {"s", "0"}}));
}

TEST_P(KeyValueStoreTest, OverwritingKeepsOneEntry) {
    store_->SetInt("coins", 1);
    store_->SetInt("coins", 2);
    store_->SetString("name", "a");
    store_->SetString("name", "");
    EXPECT_EQ(store_->GetInt("coins"), 2);
    EXPECT_TRUE(store_->HasKey("name")) << "an empty string is still a value";
    EXPECT_EQ(store_->GetString("name", "d"), "");
    EXPECT_EQ(store_->Entries(), (Entries{{"coins", "2"}, {"name", ""}}));
}

TEST_P(KeyValueStoreTest, DeleteAllRemovesEverythingAndTheStoreStaysUsable) {
    store_->SetInt("a", 1);
    store_->SetString("b", "x");
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_EQ(store_->GetInt("a", 9), 9);
    EXPECT_TRUE(store_->Entries().empty());
    store_->DeleteAll();  // on an empty store too
    store_->SetInt("a", 2);
    EXPECT_EQ(store_->Entries(), (Entries{{"a", "2"}}));
}

TEST_P(KeyValueStoreTest, OddKeysAndValuesRoundTripExactly) {
    int32_t number = 1;
    for (const std::string& text : kOddTexts) {
        // Each text serves as key and as value, the empty one included. The int: prefix keeps the
        // numbered entries apart from the string entries, so ten texts give twenty entries. A
        // store that cut keys at a nul byte would fail the lookups.
        store_->SetString(text, text);
        store_->SetInt("int:" + text, number++);
    }
    number = 1;
    for (const std::string& text : kOddTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_TRUE(store_->HasKey(text));
        EXPECT_EQ(store_->GetString(text, "missing"), text);
        EXPECT_EQ(store_->GetInt("int:" + text), number++);
    }
    EXPECT_EQ(store_->Entries().size(), 2 * std::size(kOddTexts));
}

// Keys compare as unsigned bytes, not as numbers or by locale: 10 comes before 9 because '1' is
// below '9', B comes before a, and the byte 0xC3 comes after all of ASCII.
TEST_P(KeyValueStoreTest, EntriesAreSortedByKeyBytesWithIntegersInDecimal) {
    store_->SetString("b", "bee");
    store_->SetInt("9", INT_MIN);
    store_->SetInt("10", INT_MAX);
    store_->SetInt("B", 0);
    store_->SetInt("a", -1);
    store_->SetString("\xc3\xa4", "umlaut sorts after ASCII");
    store_->SetString("ab", "a=b\nc");
    EXPECT_EQ(store_->Entries(), (Entries{
                                     {"10", "2147483647"},
                                     {"9", "-2147483648"},
                                     {"B", "0"},
                                     {"a", "-1"},
                                     {"ab", "a=b\nc"},
                                     {"b", "bee"},
                                     {"\xc3\xa4", "umlaut sorts after ASCII"},
                                 }));
}

TEST_P(KeyValueStoreTest, ABatchChangesEverythingOnCommitOrNothingWhenDropped) {
    struct Case {
        const char* name;
        bool commitInner;  // a nested batch, committed or not
        bool commitOuter;
        Entries expected;
    };
    const Entries before{{"LevelSaveData", "old"}, {"Money", "10"}};
    const Entries after{{"LevelSaveData", "won"}, {"Money", "60"}, {"extra", "1"}};
    const Case cases[] = {
        {"both committed", true, true, after},
        {"outer dropped", true, false, before},
        {"inner dropped", false, true, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case committed, so each case starts from the same two entries.
        store_->DeleteAll();
        store_->SetString("LevelSaveData", "old");
        store_->SetInt("Money", 10);
        {
            StoreBatch outer = store_->Batch();
            store_->SetString("LevelSaveData", "won");
            {
                StoreBatch inner = store_->Batch();
                // Reads the 10 stored before the batch and writes 60; the read goes through the
                // open batch.
                store_->SetInt("Money", store_->GetInt("Money") + 50);
                store_->SetInt("extra", 1);
                if (c.commitInner) {
                    inner.Commit();
                }
            }
            // Holds even when the inner batch was dropped: its changes stay visible until the
            // outer batch ends. They are then undone although the outer one commits, so one
            // dropped inner batch undoes the whole.
            EXPECT_EQ(store_->Entries(), after) << "reads inside a batch see its changes";
            if (c.commitOuter) {
                outer.Commit();
            }
        }
        EXPECT_EQ(store_->Entries(), c.expected);
    }
}

TEST_P(KeyValueStoreTest, ABatchCanStartWithDeleteAll) {
    store_->SetInt("old", 1);
    {
        StoreBatch dropped = store_->Batch();
        store_->DeleteAll();
        store_->SetInt("fresh", 1);
    }
    // Dropping the batch brings back even what DeleteAll removed inside it.
    EXPECT_EQ(store_->Entries(), (Entries{{"old", "1"}}));
    StoreBatch reset = store_->Batch();
    store_->DeleteAll();
    store_->SetInt("fresh", 1);
    reset.Commit();
    EXPECT_EQ(store_->Entries(), (Entries{{"fresh", "1"}}));
}

// The name generator gives each test run the backend's name in place of an index; GoogleTest needs
// such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreTest, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
