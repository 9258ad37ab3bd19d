/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. Build works on a fresh program and swaps it in only once it has linked, so a failed
 * build leaves the previous program and its cached locations usable. All of it, the destructor
 * included, needs a current GL context.
 */
#include "app/gl/GlShader.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

// The compiler's or linker's message about a shader or a program.
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so a length of 0 still gives a terminated, empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        *error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    program_ = program;
    // Locations belong to one program: the same name may sit elsewhere in the new one.
    uniforms_.clear();
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) {
        return it->second;
    }
    const int location = glGetUniformLocation(program_, name);
    // A name the program does not use is cached too, as -1, which glUniform calls silently ignore.
    uniforms_.emplace(name, location);
    return location;
}
