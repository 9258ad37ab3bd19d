#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What every fuzz target shares: a quiet log, a fresh world and save for each input, and checks
// that stop the run on a broken rule in every build, assertions or not.
class FuzzHarness {
public:
    FuzzHarness() = delete;

    // Silences the log (readers log every malformed input, which would drown the fuzzer's own
    // output), empties the world and installs an empty in-memory save.
    static void BeginInput();
    // Drops everything the input built, so the next input starts from nothing.
    static void EndInput();
    // Aborts with `rule` on stderr when `ok` is false; libFuzzer and the replay report the input.
    static void Require(bool ok, std::string_view rule);

    static std::string_view Text(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};
