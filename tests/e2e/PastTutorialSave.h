#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"

// Makes `save` a save past the tutorial (so the main menu offers the garage, the rewarded video
// and the banner) holding `gold`: the program creates it, then the test writes the two keys the
// way any SQLite tool would.
inline void MakePastTutorialSave(const std::filesystem::path& save, int gold) {
    int code = 0;
    RunProgram("--headless --frames 2 --save '" + save.string() + "'", &code);
    ASSERT_EQ(code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "INSERT OR REPLACE INTO kv(key, value) VALUES('Money', " + std::to_string(gold) +
        "), ('LevelSaveData', '0#0#0:1|0=1_1_400|1=1_0_0|2=0_0_0|3=0_0_0|4=0_0_0#"
        "1:1|0=1_0_0|1=0_0_0|2=0_0_0|3=0_0_0|4=0_0_0#2:1|0=1_0_0|1=0_0_0|2=0_0_0|3=0_0_0|4=0_0_0')"
        ";";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}
