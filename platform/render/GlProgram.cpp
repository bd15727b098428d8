/*
 * Turns GLSL source text into linked programs and keeps variants of them that are built on demand.
 * A build compiles both stages, links them and reports the first failure as text. The variant
 * cache puts the defines in front of its shared bodies and remembers failures as well as
 * successes. The GL calls here need a current context, the destructor's included.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"

namespace platform {
namespace {

GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so log.data() is a valid C string even when the driver reports
        // a length of 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    // Not compiled after a vertex failure, so error keeps the first message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL only flags attached shaders here and frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        error = std::string(name) + " program: " + log.data();
        // program_ keeps the unlinked program, which the destructor deletes.
        return false;
    }
    return true;
}

// The strings are kept as pointers, so they must outlive this object. Nothing is compiled yet.
GlProgramVariants::GlProgramVariants(const char* name, const char* vertexBody,
                                     const char* fragmentBody, std::size_t count)
    : name_(name), vertexBody_(vertexBody), fragmentBody_(fragmentBody), slots_(count) {}

// The defines count only on the call that builds the slot. Later calls return the stored program
// whatever they pass, so an index must stand for one set of defines.
GlProgram* GlProgramVariants::get(std::size_t index, const std::string& defines, bool* built) {
    if (built) {
        *built = false;
    }
    if (index >= slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[index];
    // A failed slot holds no program, so this returns nullptr without compiling or logging again.
    if (slot.program || slot.failed) {
        return slot.program.get();
    }
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->build(name_, shaders::programSource(defines, vertexBody_).c_str(),
                        shaders::programSource(defines, fragmentBody_).c_str(), error)) {
        slot.failed = true;
        Log::Error("Renderer: " + error + " (variant " + std::to_string(index) +
                   "); its draws are left out");
        return nullptr;
    }
    slot.program = std::move(program);
    if (built) {
        *built = true;
    }
    return slot.program.get();
}

}  // namespace platform
