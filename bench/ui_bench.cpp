// Interface speed: the layout pass and pointer hit-testing over 300 widgets, as the UI
// service runs them every frame (target: at most 50 µs for both). The scene is 30 panels,
// each with a background image, three buttons with text labels, two icons and a slider:
// 300 widgets on 300 rectangles. The drawing benchmark shows what the Render phase adds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;
using namespace platform::ui;

constexpr int kPanels = 30;

RectTransform& rectUnder(World& world, Transform& parent, const std::string& name, Vector2 min,
                         Vector2 max, Vector2 size, Vector2 position) {
    auto& rect = world.CreateGameObject(name, &parent).AddComponent<RectTransform>();
    rect.setAnchors(min, max);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

// Builds the 300-widget interface and returns the number of widgets made.
int buildInterface(World& world) {
    GameObject& canvasObject = world.CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    int widgets = 0;
    for (int p = 0; p < kPanels; ++p) {
        const float x = static_cast<float>(p % 6) * 210.0f + 110.0f;
        const float y = static_cast<float>(p / 6) * 140.0f + 80.0f;
        RectTransform& panel =
            rectUnder(world, canvasObject.transform(), "panel" + std::to_string(p), {0, 0}, {0, 0},
                      {200, 130}, {x, y});
        panel.gameObject().AddComponent<Image>();
        ++widgets;
        for (int b = 0; b < 3; ++b) {
            RectTransform& button =
                rectUnder(world, panel.transform(), "btn" + std::to_string(p * 3 + b), {0, 1},
                          {0, 1}, {60, 30}, {35.0f + 65.0f * static_cast<float>(b), -20});
            button.gameObject().AddComponent<Image>();
            button.gameObject().AddComponent<Button>().onClick = [](const std::string&) {};
            RectTransform& label =
                rectUnder(world, button.transform(), "label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
            label.gameObject().AddComponent<Text>().text = "Button";
            widgets += 2;
        }
        for (int i = 0; i < 2; ++i) {
            rectUnder(world, panel.transform(), "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40},
                      {-30.0f + 60.0f * static_cast<float>(i), 0})
                .gameObject()
                .AddComponent<Image>();
            ++widgets;
        }
        RectTransform& bar =
            rectUnder(world, panel.transform(), "bar", {0, 0}, {1, 0}, {-20, 16}, {0, 20});
        bar.gameObject().AddComponent<Slider>().setValue(0.5f);
        ++widgets;
    }
    return widgets;
}

struct Setup {
    Setup() {
        world.services().emplace<Screen>();
        input = &world.services().emplace<Input>();
        ui = &UiSystem::install(world);
        widgets = buildInterface(world);
    }
    World world;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    int widgets = 0;
};

// Pointer positions over the panels, a mix of hits on buttons, icons, sliders and gaps.
const Vector2 kProbes[] = {{140, 600}, {700, 500}, {1200, 100}, {5, 5}};

void BM_LayoutAndHitTest(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.ui->layout();
        for (const Vector2& probe : kProbes) {
            benchmark::DoNotOptimize(s.ui->hitTest(probe));
        }
    }
    state.counters["widgets"] = s.widgets;
    state.counters["rects"] = static_cast<double>(s.ui->nodes().size());
}
BENCHMARK(BM_LayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// The UI's whole input hook: layout, hover and a held, moving mouse press on a slider.
void BM_InputPhase(benchmark::State& state) {
    Setup s;
    // Press the first panel's slider (screen y 685 is its middle), then drag along it.
    s.input->beginFrame();
    s.input->setPointer(100, 685);
    s.input->setPointerButton(0, true);
    s.ui->processInput();
    float x = 30.0f;
    for (auto _ : state) {
        s.input->beginFrame();
        x = x > 190.0f ? 30.0f : x + 1.0f;
        s.input->setPointer(x, 685);
        s.ui->processInput();
    }
    state.counters["widgets"] = s.widgets;
    state.counters["sliderValue"] =
        s.world.Find("bar") ? s.world.Find("bar")->GetComponent<Slider>()->value() : -1.0;
}
BENCHMARK(BM_InputPhase)->Unit(benchmark::kMicrosecond);

// For comparison: a whole frame of the world, drawing the widgets into ImGui's lists.
void BM_WholeFrameWithDrawing(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.world.frame(1.0 / 60.0);
    }
    state.counters["vertices"] = static_cast<double>(s.ui->lastFrameVertices());
}
BENCHMARK(BM_WholeFrameWithDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
