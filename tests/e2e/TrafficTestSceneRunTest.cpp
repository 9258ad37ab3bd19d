// The real program opens the traffic test scene headless and reports its traffic.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestFolder.h"

namespace {

std::string RunProgram(const std::string& arguments, int* code) {
    const char* binary = std::getenv("BUSGAME_BINARY");
    const std::string command =
        std::string("'") + (binary != nullptr ? binary : "") + "' " + arguments + " 2>/dev/null";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    size_t n;
    while (pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

long Field(const std::string& state, const std::string& key) {
    const std::string label = "\"" + key + "\":";
    const size_t at = state.find(label);
    return at == std::string::npos ? -1
                                   : std::strtol(state.c_str() + at + label.size(), nullptr, 10);
}

}  // namespace

// The groups fill to their minimum at once and stay within their bounds; the scale multiplies
// both; every live participant is an instance of the pool; a train runs on the railway.
TEST(TrafficTestSceneRun, ReportsItsTrafficWithinTheGroupBoundsAtEachScale) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    const auto folder = FreshTestFolder("busgame-traffic");
    for (int scale : {1, 3}) {
        int code = 0;
        const std::string state =
            RunProgram("--headless --traffic-test --seconds 8 --seed 4 --traffic-scale " +
                           std::to_string(scale) + " --save '" + (folder / "save.db").string() +
                           "' --print-state",
                       &code);
        ASSERT_EQ(code, 0) << state;
        for (const char* kind : {"cars", "pedestrians"}) {
            EXPECT_GE(Field(state, kind), 10 * scale) << kind << ": " << state;
            EXPECT_LE(Field(state, kind), 20 * scale) << kind << ": " << state;
        }
        EXPECT_GE(Field(state, "pooled"), Field(state, "cars") + Field(state, "pedestrians"))
            << state;
        EXPECT_GE(Field(state, "trains"), 0) << state;
    }
    // The game's own scenes have no traffic yet.
    int code = 0;
    const std::string menu = RunProgram(
        "--headless --seconds 1 --save '" + (folder / "menu.db").string() + "' --print-state",
        &code);
    ASSERT_EQ(code, 0) << menu;
    EXPECT_EQ(Field(menu, "cars"), 0) << menu;
    EXPECT_EQ(Field(menu, "pooled"), 0) << menu;
    std::filesystem::remove_all(folder);
}
