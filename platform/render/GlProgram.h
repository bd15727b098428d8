#pragma once

// Private to platform/render: compiling and linking the renderer's GLSL 3.30 programs.

#include <epoxy/gl.h>

#include <string>

namespace platform {

/// A linked shader program, deleted with the object.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the driver's message in `error`.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    /// The program name.
    GLuint id() const { return program_; }
    /// A uniform's location (−1 when the program has none of that name).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace platform
