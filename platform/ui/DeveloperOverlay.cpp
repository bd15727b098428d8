/*
 * Draws a developer window with ImGui each frame it is visible: frame timings, object and
 * interface counts, named live values, and the scene as a tree. `draw` is the way in and needs an
 * open ImGui frame. It works out the text scale first, because the graphs size themselves by it,
 * then runs the four sections in order. Values registered beforehand are fetched while drawing,
 * through buffers that are refilled for each graph or group.
 */
#include "platform/ui/DeveloperOverlay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/ui/FrameTimer.h"
#include "platform/ui/ImGuiTypes.h"

namespace platform::ui {

namespace {

// Root objects listed in the tree at most, so a crowded city keeps the overlay cheap.
constexpr std::size_t kMaxTreeRoots = 2000;

// `__cxa_demangle` allocates its result with malloc, hence `std::free` as the deleter. If it
// fails, the raw type name is returned, so the tree still has something to show.
std::string typeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

// The provider is stored and called later, during drawing, so whatever it captures must still be
// alive then. Groups appear in the order they were added.
void DeveloperOverlay::addLiveValues(std::string title, LiveValueProvider provider) {
    groups_.push_back({std::move(title), std::move(provider)});
}

void DeveloperOverlay::draw(World& world, const FrameTimer& timer, const UiStats& stats) {
    // Cleared before the visibility test, so a hidden overlay does not keep the rectangle of its
    // last visible frame.
    windowRect_ = {};
    if (!visible) {
        return;
    }
    // Laid out again whenever the window changes size: on the right, under the HUD's
    // top-right buttons and counters and above the bottom row of on-screen controls, so the
    // health bars, the map and the prompts stay in sight. The text grows with the window.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A 1080-pixel-high window gives 1.5; heights below 720 stay at 1 and those above 2160 stay at
    // 3.
    scale_ = std::clamp(display.y / 720.0f, 1.0f, 3.0f);
    if (display.x != laidOutFor_.x || display.y != laidOutFor_.y) {
        // On 1280 x 720 this is 435.2 by 316.8 units; on 2560 x 1080 the width stops at 690
        // instead of 870.4. Between size changes nothing is set, so the player can move or resize
        // the window.
        const ImVec2 size{std::min(display.x * 0.34f, 460.0f * scale_), display.y * 0.44f};
        ImGui::SetNextWindowPos({display.x - size.x - 10.0f * scale_, display.y * 0.35f});
        ImGui::SetNextWindowSize(size);
        laidOutFor_ = {display.x, display.y};
    }
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Developer overlay (F1)")) {
        ImGui::SetWindowFontScale(scale_);
        drawTimings(timer);
        drawCounts(world, stats);
        drawLiveValues();
        drawSceneTree(world);
    }
    // Read between `Begin` and `End`, while the overlay is still the current window. A collapsed
    // window passes here too, and `End` is due even when `Begin` returned false.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    windowRect_ = {pos.x, pos.y, size.x, size.y};
    ImGui::End();
}

void DeveloperOverlay::drawTimings(const FrameTimer& timer) {
    ImGui::Text("%.1f fps   frame %.2f ms (worst %.2f ms)", timer.framesPerSecond(),
                timer.averageFrameMs(), timer.worstFrameMs());
    // The frame graph reaches at least 33 ms, so a steady 60 fps reads as a low flat line
    // and a hitch stands out against it.
    timer.frameHistory(plot_);
    // A worst frame of 50 ms raises the top to 50, so the spike still fits in the graph.
    const float frameTop = std::max(33.4f, static_cast<float>(timer.worstFrameMs()));
    // ImGui's plots take a width in pixels (a negative one draws nothing), so the graphs ask
    // for the room left on their line.
    ImGui::PlotLines("##frame", plot_.data(), static_cast<int>(plot_.size()), 0, "frame time (ms)",
                     0.0f, frameTop, {ImGui::GetContentRegionAvail().x, 56.0f * scale_});
    if (ImGui::BeginTable("phases", 3, ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("phase", ImGuiTableColumnFlags_WidthStretch, 1.0f);
        ImGui::TableSetupColumn("average", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("graph", ImGuiTableColumnFlags_WidthStretch, 0.8f);
        for (std::size_t i = 0; i < FrameTimer::kSegments; ++i) {
            const auto segment = static_cast<FrameSegment>(i);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(FrameTimer::name(segment));
            ImGui::TableNextColumn();
            ImGui::Text("%.3f ms", timer.averageMs(segment));
            ImGui::TableNextColumn();
            // Every phase on the frame graph's scale, so their heights compare.
            timer.history(segment, plot_);
            // Every row uses the label "##phase", so the row index keeps their ImGui IDs apart.
            ImGui::PushID(static_cast<int>(i));
            ImGui::PlotHistogram("##phase", plot_.data(), static_cast<int>(plot_.size()), 0,
                                 nullptr, 0.0f, frameTop,
                                 {ImGui::GetContentRegionAvail().x, 16.0f * scale_});
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
}

void DeveloperOverlay::drawCounts(World& world, const UiStats& stats) {
    std::size_t active = 0;
    std::size_t components = 0;
    for (const auto& object : world.objects()) {
        active += object->activeInHierarchy() ? 1 : 0;
        components += object->components().size();
    }
    ImGui::Separator();
    ImGui::Text("objects %zu (active %zu)   components %zu", world.objects().size(), active,
                components);
    ImGui::Text("behaviours %zu   routines %zu", world.behaviourCount(), world.routineCount());
    ImGui::Text("canvases %zu   laid-out rectangles %zu   UI vertices %zu", stats.canvases,
                stats.nodes, stats.vertices);
}

void DeveloperOverlay::drawLiveValues() {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        Group& group = groups_[g];
        // Numbered by position, so two groups with the same title open and close separately.
        ImGui::PushID(static_cast<int>(g));
        if (ImGui::CollapsingHeader(group.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // The buffer is shared by all groups, so it is emptied before each provider fills it.
            // A closed header skips its provider altogether.
            scratch_.clear();
            try {
                group.provider(scratch_);
            } catch (const std::exception& e) {
                // Replaces any rows the provider added before it threw. The table begins only
                // afterwards, so a failure cannot leave it or the ID stack unbalanced.
                scratch_ = {{"(error)", e.what()}};
            } catch (...) {
                scratch_ = {{"(error)", "the value provider failed"}};
            }
            if (ImGui::BeginTable("values", 2, ImGuiTableFlags_SizingStretchProp)) {
                for (const NamedValue& v : scratch_) {
                    ImGui::TableNextRow();
                    ImGui::TableNextColumn();
                    ImGui::TextUnformatted(v.name.c_str());
                    ImGui::TableNextColumn();
                    ImGui::TextUnformatted(v.value.c_str());
                }
                ImGui::EndTable();
            }
        }
        ImGui::PopID();
    }
}

void DeveloperOverlay::drawSceneTree(World& world) {
    if (!ImGui::CollapsingHeader("Scene")) {
        return;
    }
    ImGui::Text("scene \"%s\" (build index %d)", world.activeScene().name.c_str(),
                world.activeScene().buildIndex);
    std::size_t listed = 0;
    std::size_t roots = 0;
    // The world's list holds children as well; they are skipped here and reached through their
    // parents in `drawObject`.
    for (const auto& object : world.objects()) {
        if (object->transform().parent() != nullptr) {
            continue;
        }
        // Counted past the limit too, for the closing line: 2300 roots draw 2000 and report 300
        // more. Children under an open node are not limited.
        ++roots;
        if (listed < kMaxTreeRoots) {
            drawObject(*object);
            ++listed;
        }
    }
    if (roots > listed) {
        ImGui::TextDisabled("... and %zu more root objects", roots - listed);
    }
}

// Recurses only into open nodes, so closed branches cost one line each.
void DeveloperOverlay::drawObject(const GameObject& object) {
    const Transform& t = object.transform();
    // Every object has components to list, so every node opens (collapsed at first).
    const ImGuiTreeNodeFlags flags =
        ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (!object.activeInHierarchy()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    // The instance ID identifies the node, so objects sharing a name keep separate open states. An
    // object that is off only because of a parent is greyed without the "(inactive)" suffix.
    const bool open = ImGui::TreeNodeEx(
        reinterpret_cast<void*>(static_cast<std::intptr_t>(object.GetInstanceID())), flags,
        "%s%s  [%s]", object.name().c_str(), object.activeSelf() ? "" : " (inactive)",
        object.tag().c_str());
    // Popped before the children are drawn, so each one chooses its own colour.
    if (!object.activeInHierarchy()) {
        ImGui::PopStyleColor();
    }
    if (!open) {
        return;
    }
    for (const auto& component : object.components()) {
        ImGui::BulletText("%s", typeName(*component).c_str());
    }
    for (const Transform* child : t.children()) {
        drawObject(child->gameObject());
    }
    // Only an open node has pushed a tree level, which is why the closed case returns earlier.
    ImGui::TreePop();
}

}  // namespace platform::ui
