#include "engine/platform/ExecutableFolder.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string ExecutableFolder::Path() {
    std::error_code error;
    // The kernel's own link to the running file: right however the program was started (a
    // relative path, PATH, a link in /usr/games) and unaffected by argv[0].
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) {
        return {};
    }
    return executable.parent_path().string();
}

}  // namespace engine
