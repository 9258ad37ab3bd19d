#pragma once

#include "CommandLine.h"

// Runs the program as the flags ask: headless frames, a windowed session, or one screenshot.
class AppRunner {
public:
    explicit AppRunner(CommandLine::Options options) : options_(std::move(options)) {}

    // The process exit code.
    int Run();

private:
    int RunHeadless();
    int RunWindowed();
    // Frames to run before stopping (or taking the screenshot); negative means no limit.
    long FrameLimit(float step) const;

    CommandLine::Options options_;
};
