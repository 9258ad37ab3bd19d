#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"busgame - drive a city bus from stop to stop"};
    app.set_version_flag("--version", std::string("busgame ") + BUSGAME_VERSION);
    CLI11_PARSE(app, argc, argv);
    std::printf("busgame %s\n", BUSGAME_VERSION);
    return 0;
}
