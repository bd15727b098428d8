#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Painter.h"

struct ImGuiContext;

namespace platform::ui {

/// Owns one Dear ImGui context: its settings, the interface fonts (the first font file that
/// FreeType can build, ImGui's built-in font otherwise) built into the atlas in memory, and
/// the frame bracket.
/// It never touches a GPU: the renderer uploads the atlas and draws `ImGui::GetDrawData()`.
class ImGuiHost {
  public:
    /// A context whose fonts come from the first of `fontFiles` that loads; each one that
    /// does not, and the fall-back to the built-in font, is logged.
    explicit ImGuiHost(const std::vector<std::string>& fontFiles);
    ~ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;

    /// Makes this context the current one.
    void makeCurrent() const;
    /// Starts a frame on a `display` sized screen with the mouse at `mouse` (pixels from the
    /// top-left); `feedInput`, when given, writes further inputs just before the frame starts.
    /// A frame still open is ended first.
    void beginFrame(Vector2 display, float deltaTime, Vector2 mouse, bool mouseDown,
                    const std::function<void()>& feedInput = {});
    /// Ends the frame and produces the draw data.
    void endFrame();
    /// Whether a frame is open.
    bool inFrame() const { return inFrame_; }
    /// The draw list behind every window of the open frame.
    ImDrawList* backgroundList() const;
    /// The interface fonts.
    const UiFonts& fonts() const { return fonts_; }
    /// Where the fonts came from: the file path, or "built-in".
    const std::string& fontSource() const { return fontSource_; }

  private:
    bool loadFontFile(const std::string& path);
    void loadBuiltInFont();

    ImGuiContext* context_ = nullptr;
    std::vector<unsigned char> fontData_;  // kept alive: the atlas reads it when building
    UiFonts fonts_;
    std::string fontSource_;
    bool inFrame_ = false;
};

}  // namespace platform::ui
