#pragma once

#include <string>
#include <unordered_map>

// A linked GLSL program with its uniform locations looked up once.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const;
    // -1 for a uniform the program does not have (or the compiler removed).
    int Uniform(const char* name);
    unsigned int program() const { return program_; }

private:
    unsigned int program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};
