#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Runs the game binary (BUSGAME_BINARY) with `arguments`, keeping what it prints on standard
// output; `code` receives its exit status (-1 when it did not exit).
inline std::string RunProgram(const std::string& arguments, int* code) {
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

// A number from a --print-state line (its whole part), or `missing` when the key is absent.
inline long Field(const std::string& state, const std::string& key, long missing = -999999) {
    const std::string label = "\"" + key + "\":";
    const size_t at = state.find(label);
    return at == std::string::npos ? missing
                                   : std::strtol(state.c_str() + at + label.size(), nullptr, 10);
}
