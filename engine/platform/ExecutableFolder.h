#pragma once

#include <string>

namespace engine {

// Where the running program's executable file lies, so an installed program can find what was
// installed beside it.
class ExecutableFolder {
public:
    // The folder of /proc/self/exe with its links resolved; empty when the system does not say.
    static std::string Path();
};

}  // namespace engine
