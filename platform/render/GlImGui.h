#pragma once

// Private to platform/render: draws Dear ImGui's draw data with OpenGL 3.3.

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"

struct ImDrawData;
struct ImFontAtlas;

namespace platform {

/// Renders the current ImGui context's draw data (when there is a context and a finished
/// frame) into the bound framebuffer, uploading the font atlas whenever it is new.
class GlImGui {
  public:
    GlImGui() = default;
    ~GlImGui();
    GlImGui(const GlImGui&) = delete;
    GlImGui& operator=(const GlImGui&) = delete;

    /// Builds the program and buffers; false with the reason in `error`.
    bool init(std::string& error);
    /// Draws `ImGui::GetDrawData()` over a framebuffer of `width` × `height` pixels.
    void render(int width, int height);

  private:
    void uploadFontWhenNew();
    void setupState(const ImDrawData& data, int width, int height);

    GlProgram program_;
    GLint projection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::shared_ptr<GlTextureObject> font_;
    const ImFontAtlas* atlas_ = nullptr;  // atlas the font texture came from
    const void* atlasAlpha_ = nullptr;    // its pixel buffers then, to notice rebuilds
    const void* atlasRgba_ = nullptr;
};

}  // namespace platform
