/*
 * Runs the app on the parsed options unless parsing yields an exit code.
 */
#include "app/AppRunner.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    CommandLine commandLine;
    // Tests presence, not value: a code of 0 also ends here.
    if (auto exitCode = commandLine.Parse(argc, argv)) {
        return *exitCode;
    }
    AppRunner runner(commandLine.options);
    return runner.Run();
}
