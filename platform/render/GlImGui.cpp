/*
 * Draws Dear ImGui's recorded draw lists with OpenGL. init() builds the program and vertex layout
 * once and must succeed before render() is called. Each render() first brings the font texture up
 * to date, then sets the GL state, uploads one list at a time into the shared buffers and issues
 * its commands under their clip rectangles. The font texture's name travels through ImGui as the
 * atlas's texture id and comes back in the commands.
 */
#include "platform/render/GlImGui.h"

#include <imgui.h>

#include <cstdint>

#include "platform/render/GlShaders.h"

namespace platform {
namespace {

ImTextureID toTextureId(GLuint name) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name));
}

}  // namespace

GlImGui::~GlImGui() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

bool GlImGui::init(std::string& error) {
    if (!program_.build("ImGui", shaders::kImGuiVertex, shaders::kImGuiFragment, error)) {
        return false;
    }
    projection_ = program_.uniform("uProjection");
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this index buffer binding, but not the GL_ARRAY_BUFFER one, which
    // is why setupState() binds the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: a colour channel of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void GlImGui::uploadFontWhenNew() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* atlas = io.Fonts;
    // Large meshes are split by vertex offset, which this renderer honours.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    const bool ours = font_ && atlas == atlas_ && atlas->TexID == toTextureId(font_->name);
    // A rebuilt atlas shows up as a changed pixel pointer. Null pointers are ignored, because
    // ImGui may drop its CPU copy while the uploaded texture remains good.
    const bool rebuilt = (atlas->TexPixelsAlpha8 && atlas->TexPixelsAlpha8 != atlasAlpha_) ||
                         (atlas->TexPixelsRGBA32 && atlas->TexPixelsRGBA32 != atlasRgba_);
    if (ours && !rebuilt) {
        return;
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!pixels) {
        return;
    }
    font_ = uploadTexture(width, height, pixels, TextureView::ScreenAligned);
    // Returning before the atlas fields are recorded leaves font_ empty, so the next frame tries
    // the upload again.
    if (!font_) {
        return;
    }
    atlas->SetTexID(toTextureId(font_->name));
    atlas_ = atlas;
    atlasAlpha_ = atlas->TexPixelsAlpha8;
    atlasRgba_ = atlas->TexPixelsRGBA32;
}

void GlImGui::setupState(const ImDrawData& data, int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage accumulates: half-transparent over opaque gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Interface pixels from the top-left onto clip space, y pointing down.
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, with the translation in the last four values. For a 1280x720 display at the
    // origin, x becomes x / 640 - 1 and y becomes 1 - y / 360, so (0, 0) lands on (-1, 1) and
    // (1280, 720) on (1, -1).
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    glUseProgram(program_.id());
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glActiveTexture(GL_TEXTURE0);
}

void GlImGui::render(int width, int height) {
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    // Done before the draw data is checked, so the atlas gets its texture even on a frame with
    // nothing to draw.
    uploadFontWhenNew();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid || data->CmdListsCount == 0 || data->DisplaySize.x <= 0.0f ||
        data->DisplaySize.y <= 0.0f) {
        return;
    }
    // The interface is laid out in screen pixels; stretch it over the framebuffer.
    const float sx = static_cast<float>(width) / data->DisplaySize.x;
    const float sy = static_cast<float>(height) / data->DisplaySize.y;
    setupState(*data, width, height);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Each upload replaces the previous list's data, so a list's commands must be issued
        // before the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                    // This callback is a marker rather than a function to call; it asks for the
                    // state that an earlier callback may have changed.
                    setupState(*data, width, height);
                } else {
                    cmd.UserCallback(list, &cmd);
                }
                continue;
            }
            const float x0 = (cmd.ClipRect.x - data->DisplayPos.x) * sx;
            const float y0 = (cmd.ClipRect.y - data->DisplayPos.y) * sy;
            const float x1 = (cmd.ClipRect.z - data->DisplayPos.x) * sx;
            const float y1 = (cmd.ClipRect.w - data->DisplayPos.y) * sy;
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            // GL measures the scissor box from the bottom-left, so y is flipped. With a 1280x720
            // display on a 2560x1440 framebuffer, the clip (100, 50)-(300, 150) scales to (200,
            // 100)-(600, 300) and gives the box 200, 1140, 400, 200.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            // Commands recorded before the atlas was first uploaded carry texture 0; they
            // mean the font atlas, so the very first frame's widgets and text draw right.
            auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
            if (texture == 0 && font_) {
                texture = font_->name;
            }
            glBindTexture(GL_TEXTURE_2D, texture);
            // The index offset is turned into bytes: 6 two-byte indices make 12. VtxOffset is
            // added to every index, which lets 16-bit indices address lists of more than 65536
            // vertices.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) *
                                        sizeof(ImDrawIdx)),
                static_cast<GLint>(cmd.VtxOffset));
        }
    }
    // Scissor and depth mask also restrict glClear, so leaving them set would spoil later clears.
    // Depth testing and face culling stay disabled, and later drawing that needs them must enable
    // them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace platform
