/*
 * Sets up an ImGui context with its fonts and brackets each of its frames. Construction tries the
 * font files in order, keeps the first that builds into the atlas and otherwise uses the built-in
 * font. Each frame then runs from beginFrame, which passes in the inputs, to endFrame, which
 * produces the draw data. The inFrame_ flag keeps the two paired even if a caller skips or repeats
 * one.
 */
#include "platform/ui/ImGuiHost.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <imgui_freetype.h>

#include "platform/core/Log.h"
#include "platform/ui/ImGuiTypes.h"

namespace platform::ui {

namespace {

// The limit also keeps the byte count well within the int that the atlas calls take.
constexpr std::size_t kMaxFontBytes = 64u << 20;

// Latin, Latin-1, general punctuation (dashes, quotes, ellipsis) and the euro sign.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};

// A cheap check of the first four bytes; the atlas build remains the real test. The size check
// also covers the empty buffer left by a file that could not be read.
bool looksLikeTrueType(const std::vector<unsigned char>& data) {
    if (data.size() < 12) {
        return false;
    }
    static constexpr unsigned char kTags[][4] = {
        {0x00, 0x01, 0x00, 0x00}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}};
    return std::any_of(std::begin(kTags), std::end(kTags), [&](const unsigned char* tag) {
        return std::memcmp(data.data(), tag, 4) == 0;
    });
}

}  // namespace

ImGuiHost::ImGuiHost(const std::vector<std::string>& fontFiles) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    // The ImGui calls below act on the current context, so the new one must be selected first.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    // Large interfaces may pass 64k vertices in one list; the renderer honours VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    // FreeType checks what it reads, so a damaged font file fails to build instead of
    // crashing the game; ImGui's own TrueType reader trusts its input.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImGui::StyleColorsDark();

    for (const std::string& file : fontFiles) {
        if (loadFontFile(file)) {
            Log::Info("UI font: " + file);
            return;
        }
    }
    if (fontFiles.empty()) {
        Log::Warning("UI font: no font file was found; using the built-in font");
    }
    loadBuiltInFont();
}

ImGuiHost::~ImGuiHost() {
    // Runs before the members are destroyed, so the atlas goes while the font bytes it refers to
    // still exist.
    ImGui::DestroyContext(context_);
}

bool ImGuiHost::loadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data;
    if (in) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        // A failed tellg gives -1, which is rejected here along with empty and oversized files.
        if (size > 0 && static_cast<std::size_t>(size) <= kMaxFontBytes) {
            data.resize(static_cast<std::size_t>(size));
            in.seekg(0, std::ios::beg);
            in.read(reinterpret_cast<char*>(data.data()), size);
            if (!in) {
                // A partial read is dropped whole, so the check below reports the file as
                // unreadable.
                data.clear();
            }
        }
    }
    if (!looksLikeTrueType(data)) {
        Log::Warning("UI font: " + path + " is not a readable TrueType font");
        return false;
    }
    // Moved into the member before the atlas sees it, because both fonts keep pointers into this
    // buffer. It must not be resized or released while the atlas may still build from it.
    fontData_ = std::move(data);

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const int bytes = static_cast<int>(fontData_.size());
    ImFontConfig small;
    // The vector owns the bytes; otherwise the atlas would try to free memory it did not allocate.
    small.FontDataOwnedByAtlas = false;
    small.OversampleH = 2;
    fonts_.small = atlas.AddFontFromMemoryTTF(fontData_.data(), bytes, UiFonts::kSmallSize, &small,
                                              kGlyphRanges);
    ImFontConfig large;
    large.FontDataOwnedByAtlas = false;
    large.OversampleH = 1;
    fonts_.large = atlas.AddFontFromMemoryTTF(fontData_.data(), bytes, UiFonts::kLargeSize, &large,
                                              kGlyphRanges);
    if (!fonts_.small || !fonts_.large || !atlas.Build()) {
        Log::Warning("UI font: " + path + " is damaged or not a usable font");
        // Clearing the atlas first drops its references to the buffer before the bytes go. It also
        // destroys the fonts, hence the reset pointers, and leaves an empty atlas for the next
        // file or the built-in font.
        atlas.Clear();
        fonts_ = {};
        fontData_.clear();
        return false;
    }
    fontSource_ = path;
    return true;
}

void ImGuiHost::loadBuiltInFont() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    fonts_.small = atlas.AddFontDefault();
    ImFontConfig large;
    large.SizePixels = 26.0f;  // the built-in font is a small bitmap face; twice its size
    fonts_.large = atlas.AddFontDefault(&large);
    atlas.Build();
    fontSource_ = "built-in";
    Log::Warning("UI font: using the built-in font");
}

void ImGuiHost::makeCurrent() const {
    ImGui::SetCurrentContext(context_);
}

void ImGuiHost::beginFrame(Vector2 display, float deltaTime, Vector2 mouse, bool mouseDown,
                           const std::function<void()>& feedInput) {
    makeCurrent();
    // ImGui does not allow a second NewFrame while one is open. The abandoned frame is ended
    // without being rendered, so its drawing is discarded.
    if (inFrame_) {
        ImGui::EndFrame();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {std::max(display.x, 0.0f), std::max(display.y, 0.0f)};
    io.DeltaTime = std::max(deltaTime, 1.0e-4f);  // ImGui requires a positive frame time
    io.MousePos = toImVec(mouse);
    io.MouseDown[0] = mouseDown;
    // Runs after the basic inputs are set, so it can override them, and before NewFrame, which is
    // what reads them.
    if (feedInput) {
        feedInput();
    }
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiHost::endFrame() {
    makeCurrent();
    if (inFrame_) {
        // Render also ends the ImGui frame, so no separate EndFrame is needed. Without an open
        // frame the call does nothing.
        ImGui::Render();
        inFrame_ = false;
    }
}

// Does not select this host's context, so the host must already be current, as it is after
// beginFrame.
ImDrawList* ImGuiHost::backgroundList() const {
    return ImGui::GetBackgroundDrawList();
}

}  // namespace platform::ui
