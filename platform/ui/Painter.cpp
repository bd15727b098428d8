/*
 * Turns rectangles, circles, pictures, fans and text into Dear ImGui draw list commands,
 * converting colours and vectors on the way. Simple shapes go straight to the list's own calls,
 * while fan() writes vertices and indices itself. Text is split into lines first, then each line
 * is placed by its anchor. Commands are appended in call order, so later calls cover earlier ones.
 */
#include "platform/ui/Painter.h"

#include <cfloat>
#include <vector>

#include "platform/ui/ImGuiTypes.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

namespace {

ImVec2 topLeft(const Rect& r) {
    return {r.x, r.y};
}
ImVec2 bottomRight(const Rect& r) {
    return {r.xMax(), r.yMax()};
}

float textWidth(const ImFont& font, float pixelSize, std::string_view text) {
    return font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace

void Painter::fillRect(const Rect& r, Color c) {
    list_->AddRectFilled(topLeft(r), bottomRight(r), toImColor(c));
}

void Painter::fillRoundedRect(const Rect& r, float radius, Color c) {
    list_->AddRectFilled(topLeft(r), bottomRight(r), toImColor(c), radius);
}

void Painter::strokeRoundedRect(const Rect& r, float radius, Color c, float thickness) {
    list_->AddRect(topLeft(r), bottomRight(r), toImColor(c), radius, 0, thickness);
}

void Painter::fillCircle(Vector2 center, float radius, Color c) {
    list_->AddCircleFilled(toImVec(center), radius, toImColor(c));
}

void Painter::strokeCircle(Vector2 center, float radius, Color c, float thickness) {
    list_->AddCircle(toImVec(center), radius, toImColor(c), 0, thickness);
}

void Painter::image(const Rect& r, std::uint32_t texture, Color c, Vector2 uvMin, Vector2 uvMax) {
    if (texture == 0) {
        fillRect(r, c);
        return;
    }
    list_->AddImage(toTextureId(texture), topLeft(r), bottomRight(r), toImVec(uvMin),
                    toImVec(uvMax), toImColor(c));
}

void Painter::fan(const Vector2* points, const Vector2* uvs, int count, std::uint32_t texture,
                  Color c) {
    // Fewer than three points make no triangle, and count - 2 below would reserve nothing or a
    // negative amount.
    if (count < 3) {
        return;
    }
    const bool textured = texture != 0;
    // The texture is pushed before reserving so that the new indices belong to a draw command
    // using it, and the pop below restores the previous one.
    if (textured) {
        list_->PushTextureID(toTextureId(texture));
    }
    // Untextured shapes sample the atlas's white pixel, like ImGui's own filled shapes.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const ImU32 colour = toImColor(c);
    // The reservation must match the writes below exactly: 5 points give 5 vertices and (5 - 2) *
    // 3 = 9 indices.
    list_->PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which may start a new vertex offset and reset this index, and before
    // PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        list_->PrimWriteVtx(toImVec(points[i]), textured ? toImVec(uvs[i]) : white, colour);
    }
    for (int i = 1; i + 1 < count; ++i) {
        list_->PrimWriteIdx(base);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (textured) {
        list_->PopTextureID();
    }
}

void Painter::text(const Rect& r, std::string_view text, float pixelSize, Color c,
                   TextAnchor anchor, bool wrap) {
    if (text.empty() || !(pixelSize > 0.0f)) {
        return;
    }
    const ImFont& font = *fonts_->forSize(pixelSize);
    // Lines are measured with the same font and size that draw them, so wrapping and alignment
    // agree with the result. Without wrapping, the width passed is 0.
    const std::vector<TextLine> lines =
        layoutText(text, wrap ? r.width : 0.0f,
                   [&](std::string_view piece) { return textWidth(font, pixelSize, piece); });

    // Relies on the anchors being numbered row by row, three to a row: value 7 gives column 1 and
    // row 2, lower centre.
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    // Each line takes exactly pixelSize of height. Three lines of 16 pixels total 48, so in a 100
    // pixel high rectangle they start 26 pixels down for middle and 52 for lower. Text taller than
    // the rectangle starts above it in these rows, as nothing here clips.
    const float total = pixelSize * static_cast<float>(lines.size());
    float y = r.y;
    if (row == 1) {
        y += (r.height - total) * 0.5f;
    } else if (row == 2) {
        y += r.height - total;
    }
    const ImU32 colour = toImColor(c);
    for (const TextLine& line : lines) {
        float x = r.x;
        if (column == 1) {
            x += (r.width - line.width) * 0.5f;
        } else if (column == 2) {
            x += r.width - line.width;
        }
        // A blank line draws nothing but still moves y down.
        if (line.end > line.begin) {
            list_->AddText(&font, pixelSize, {x, y}, colour, text.data() + line.begin,
                           text.data() + line.end);
        }
        y += pixelSize;
    }
}

Vector2 Painter::measureText(std::string_view text, float pixelSize) const {
    const ImFont& font = *fonts_->forSize(pixelSize);
    return {textWidth(font, pixelSize, text), pixelSize};
}

}  // namespace platform::ui
