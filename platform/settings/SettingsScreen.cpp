#include "platform/settings/SettingsScreen.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

constexpr const char* kSlotTitles[] = {"Key", "Second key", "Gamepad"};

// What the screen remembers between frames: the binding waiting for an input and the last
// message for the player.
struct ScreenState {
    std::optional<std::pair<std::string, BindingSlot>> waiting;
    std::string message;
    bool justOpened = true;
    int page = 0;                    // the page shown last frame
    std::optional<int> pageRequest;  // a page Tab or a shoulder button asked for
};

constexpr int kPages = 3;

template <std::size_t N>
bool choice(const char* label, int& value,
            const std::array<std::pair<int, const char*>, N>& items) {
    auto current = std::find_if(items.begin(), items.end(),
                                [&](const auto& item) { return item.first == value; });
    bool changed = false;
    if (ImGui::BeginCombo(label, current != items.end() ? current->second : "?")) {
        for (const auto& [item, text] : items) {
            if (ImGui::Selectable(text, item == value)) {
                value = item;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

bool displayPage(DesktopSettings& s) {
    bool changed = false;
    int mode = static_cast<int>(s.windowMode);
    if (choice<3>("Window mode", mode,
                  {{{0, "Windowed"}, {1, "Borderless"}, {2, "Full screen"}}})) {
        s.windowMode = static_cast<WindowMode>(mode);
        changed = true;
    }
    int size = s.width * 100000 + s.height;
    if (choice<6>("Resolution", size,
                  {{{1280 * 100000 + 720, "1280 x 720"},
                    {1366 * 100000 + 768, "1366 x 768"},
                    {1600 * 100000 + 900, "1600 x 900"},
                    {1920 * 100000 + 1080, "1920 x 1080"},
                    {2560 * 100000 + 1440, "2560 x 1440"},
                    {3840 * 100000 + 2160, "3840 x 2160"}}})) {
        s.width = size / 100000;
        s.height = size % 100000;
        changed = true;
    }
    changed |= ImGui::Checkbox("Vertical sync", &s.vSync);
    changed |= ImGui::SliderInt("Frame-rate cap (0: none)", &s.frameRateCap, 0, 240);
    changed |= choice<5>("Anti-aliasing", s.msaaSamples,
                         {{{-1, "Automatic (off on a software renderer)"},
                           {0, "Off"},
                           {2, "2x MSAA"},
                           {4, "4x MSAA"},
                           {8, "8x MSAA"}}});
    changed |= choice<4>("Graphics quality", s.quality,
                         {{{-1, "Automatic (by memory)"}, {0, "Low"}, {1, "Medium"}, {2, "High"}}});
    return changed;
}

bool soundAndMousePage(DesktopSettings& s) {
    bool changed = false;
    changed |= ImGui::SliderFloat("Master volume", &s.masterVolume, 0.0f, 1.0f, "%.2f");
    changed |= ImGui::SliderFloat("Music volume", &s.musicVolume, 0.0f, 1.0f, "%.2f");
    changed |= ImGui::SliderFloat("Effects volume", &s.effectsVolume, 0.0f, 1.0f, "%.2f");
    ImGui::Separator();
    changed |= ImGui::SliderFloat("Mouse sensitivity", &s.mouseSensitivity, 0.1f, 5.0f, "%.2f");
    changed |= ImGui::Checkbox("Invert mouse up and down", &s.invertMouseY);
    ImGui::Separator();
    changed |= ImGui::Checkbox("Pause in the background", &s.pauseOnFocusLoss);
    changed |= ImGui::Checkbox("Mute in the background", &s.muteOnFocusLoss);
    return changed;
}

void controlsPage(Input& input, Settings& settings, ScreenState& state) {
    if (ImGui::BeginTable("bindings", 4,
                          ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        // Even input columns: sized by their titles, "Key" came out too narrow for "LeftShift".
        ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch, 1.2f);
        for (const char* title : kSlotTitles) {
            ImGui::TableSetupColumn(title, ImGuiTableColumnFlags_WidthStretch, 1.0f);
        }
        ImGui::TableHeadersRow();
        for (const BoundAction& action : input.bindings().actions()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(action.label);
            for (std::size_t slot = 0; slot < action.slots.size(); ++slot) {
                ImGui::TableNextColumn();
                const bool waiting = state.waiting && state.waiting->first == action.id &&
                                     state.waiting->second == static_cast<BindingSlot>(slot);
                std::string text = waiting ? "press..." : bindingName(action.slots[slot]);
                text += std::string("##") + action.id + std::to_string(slot);
                if (ImGui::Button(text.c_str(), {-1.0f, 0.0f})) {
                    state.waiting =
                        std::make_pair(std::string(action.id), static_cast<BindingSlot>(slot));
                    state.message = std::string("Press the new ") +
                                    (slot == 2 ? "gamepad input" : "key or mouse button") +
                                    " for " + action.label + " (Escape cancels, Backspace clears)";
                }
            }
        }
        ImGui::EndTable();
    }
    if (ImGui::Button("Reset to defaults")) {
        input.changeBindings([](ActionBindings& b) { b.resetToDefaults(); });
        settings.save();
        state.waiting.reset();
        state.message = "Every binding is back to its default.";
    }
}

// A binding waiting for its input takes this frame's press: the click that chose the button
// came in an earlier frame, so the press now is the player's answer.
void takeWaitingInput(Input& input, Settings& settings, ScreenState& state) {
    const auto pressed = input.pressedThisFrame();
    if (!state.waiting || !pressed || *pressed == BindingSource::ofKey(KeyCode::MouseLeft)) {
        return;
    }
    const auto [id, slot] = *state.waiting;
    state.waiting.reset();
    if (*pressed == BindingSource::ofKey(KeyCode::Escape)) {
        state.message = "Left as it was.";
        return;
    }
    const BindingSource source =
        *pressed == BindingSource::ofKey(KeyCode::Backspace) ? BindingSource{} : *pressed;
    std::optional<std::string> refused;
    input.changeBindings([&](ActionBindings& b) { refused = b.bind(id, slot, source); });
    if (refused) {
        state.message = *refused + ".";
        return;
    }
    settings.save();
    state.message = input.bindings().find(id)->label + std::string(": ") +
                    (source.bound() ? bindingName(source) : "unbound") + ".";
    Log::Info("Settings: bound " + id + " to " +
              (source.bound() ? bindingName(source) : "nothing"));
}

// Keys and the gamepad walk the screen's widgets through ImGui's own navigation while it
// shows: arrows, the D-pad or the left stick move (and turn sliders and lists), Space, Return
// or A press, B backs out of an open list. The physical inputs count, so a rebound action
// never takes the screen's keys away. Off again once the screen closes.
void feedNavigation(const Input& input, bool open) {
    ImGuiIO& io = ImGui::GetIO();
    if (!open) {
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
        io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
        return;
    }
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    constexpr float kStickPush = 0.5f;
    const float stickX = input.padAxisForScreen(GamepadAxis::LeftX);
    const float stickY = input.padAxisForScreen(GamepadAxis::LeftY);  // up is positive
    const auto held = [&](KeyCode key, GamepadButton button, bool stick) {
        return input.physicalKeyHeld(key) || input.physicalPadHeld(button) || stick ? 1.0f : 0.0f;
    };
    io.NavInputs[ImGuiNavInput_DpadUp] =
        held(KeyCode::Up, GamepadButton::DPadUp, stickY > kStickPush);
    io.NavInputs[ImGuiNavInput_DpadDown] =
        held(KeyCode::Down, GamepadButton::DPadDown, stickY < -kStickPush);
    io.NavInputs[ImGuiNavInput_DpadLeft] =
        held(KeyCode::Left, GamepadButton::DPadLeft, stickX < -kStickPush);
    io.NavInputs[ImGuiNavInput_DpadRight] =
        held(KeyCode::Right, GamepadButton::DPadRight, stickX > kStickPush);
    io.NavInputs[ImGuiNavInput_Activate] =
        held(KeyCode::Space, GamepadButton::A, input.physicalKeyHeld(KeyCode::Return));
    io.NavInputs[ImGuiNavInput_Cancel] = input.physicalPadHeld(GamepadButton::B) ? 1.0f : 0.0f;
}

void drawScreen(World& world, ui::UiSystem& ui, ScreenState& state) {
    auto* settings = world.services().find<Settings>();
    auto* input = world.services().find<Input>();
    if (!settings || !input || !settings->screenOpen()) {
        state.justOpened = true;
        return;
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = std::clamp(display.y / 720.0f, 1.0f, 3.0f);
    if (state.justOpened) {
        ImGui::SetNextWindowSize({640.0f * scale, 520.0f * scale});
        ImGui::SetNextWindowPos({display.x * 0.5f, display.y * 0.5f}, ImGuiCond_Always,
                                {0.5f, 0.5f});
        state.justOpened = false;
    }
    // The game and its panels behind the window dim, so a panel taller than the window (the
    // pause buttons on a large screen) does not read as part of the screen.
    ImGui::GetBackgroundDrawList()->AddRectFilled({0.0f, 0.0f}, display, IM_COL32(0, 0, 0, 150));
    ImGui::SetNextWindowBgAlpha(0.92f);
    // Kept in front of the interface's full-screen drawing windows, so clicks reach it; not
    // while one of its lists is open, as focusing the window closes the list the frame after
    // it opened.
    if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) {
        ImGui::SetNextWindowFocus();
    }
    bool open = true;
    const bool shown = ImGui::Begin("Settings (Escape closes)", &open, ImGuiWindowFlags_NoCollapse);
    // Clicks on the window are the screen's alone, not the game's buttons' below it.
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ui.coverPointer({position.x, position.y, size.x, size.y});
    if (shown) {
        ImGui::SetWindowFontScale(scale);
        DesktopSettings edited = settings->current();
        bool changed = false;
        const auto tab = [&](int page, const char* title) {
            const bool asked = state.pageRequest == page;
            if (ImGui::BeginTabItem(title, nullptr, asked ? ImGuiTabItemFlags_SetSelected : 0)) {
                state.page = page;
                return true;
            }
            return false;
        };
        if (ImGui::BeginTabBar("pages")) {
            if (tab(0, "Display")) {
                changed |= displayPage(edited);
                ImGui::EndTabItem();
            }
            if (tab(1, "Sound and mouse")) {
                changed |= soundAndMousePage(edited);
                ImGui::EndTabItem();
            }
            if (tab(2, "Controls")) {
                controlsPage(*input, *settings, state);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
        state.pageRequest.reset();
        ImGui::TextDisabled(input->usingGamepad()
                                ? "D-pad: move   A: choose   B: back   LB / RB: page   Start: close"
                                : "Arrows: move   Space: choose   Tab: next page   Escape: close");
        if (!state.message.empty()) {
            ImGui::Separator();
            ImGui::TextWrapped("%s", state.message.c_str());
        }
        ImGui::Text("Settings file: %s", settings->file().string().c_str());
        if (changed) {
            settings->change(edited);
        }
    }
    ImGui::End();
    if (!open) {
        settings->closeScreen();
    }
}

}  // namespace

void installSettingsScreen(World& world) {
    auto* ui = world.services().find<ui::UiSystem>();
    if (!ui) {
        Log::Warning("Settings screen: this world has no interface; it is not shown");
        return;
    }
    auto state = std::make_shared<ScreenState>();
    world.addHook(FramePhase::Input, [&world, state] {
        auto* settings = world.services().find<Settings>();
        auto* input = world.services().find<Input>();
        if (!settings || !input) {
            return;
        }
        if (state->waiting) {
            takeWaitingInput(*input, *settings, *state);
            return;  // the Escape that cancels a wait does not also close the screen
        }
        if (input->keyDownForScreen(KeyCode::Escape) ||
            input->padDownForScreen(GamepadButton::Start)) {
            settings->screenOpen() ? settings->closeScreen() : settings->openScreen();
            state->message.clear();
        }
        // The game sees nothing of what the screen reads while it shows (a menu's own button
        // may have opened it last frame, so this follows the screen every frame).
        input->holdForScreen(settings->screenOpen());
        if (!settings->screenOpen()) {
            return;
        }
        if (input->keyDownForScreen(KeyCode::Tab) ||
            input->padDownForScreen(GamepadButton::RightShoulder)) {
            state->pageRequest = (state->page + 1) % kPages;
        } else if (input->padDownForScreen(GamepadButton::LeftShoulder)) {
            state->pageRequest = (state->page + kPages - 1) % kPages;
        }
    });
    ui->addImGuiInput([&world, state] {
        const auto* settings = world.services().find<Settings>();
        if (const auto* input = world.services().find<Input>()) {
            feedNavigation(*input, settings && settings->screenOpen() && !state->waiting);
        }
    });
    ui->addWindowLayer([&world, ui, state] { drawScreen(world, *ui, *state); });
}

}  // namespace platform
