#pragma once

// Private to platform/render: compiling and linking the renderer's GLSL 3.30 programs.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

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

/// The variants of one program: the same sources under different `#define`s, each built on
/// first use, so a draw pays only for the parts its variant holds.
class GlProgramVariants {
  public:
    /// `vertexBody` and `fragmentBody` as `shaders::programSource` takes them.
    GlProgramVariants(const char* name, const char* vertexBody, const char* fragmentBody,
                      std::size_t count);

    /// Variant `index` (below the count), built with `defines` on its first call; nullptr when
    /// it does not build (the driver's message logged once). `built` turns true on the call
    /// that built it, so the caller can set what every program of the variant needs once.
    GlProgram* get(std::size_t index, const std::string& defines, bool* built = nullptr);

  private:
    struct Slot {
        std::unique_ptr<GlProgram> program;
        bool failed = false;
    };
    const char* name_;
    const char* vertexBody_;
    const char* fragmentBody_;
    std::vector<Slot> slots_;
};

}  // namespace platform
