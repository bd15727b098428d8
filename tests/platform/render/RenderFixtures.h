#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "tests/support/WorldFixture.h"

namespace render_test {

/// An RGBA picture read back from a PNG, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Channel values at (x, y) from the top-left.
    struct Pixel {
        int r, g, b, a;
    };
    Pixel at(int x, int y) const;
};

/// Reads a PNG; an empty picture when it cannot.
Picture readPng(const std::string& path);

/// A fresh temporary directory per test, removed afterwards.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

/// A headless world with a screen and a renderer that draws nothing (the null output).
class HeadlessRenderWorld : public testing_support::WorldFixture {
  protected:
    HeadlessRenderWorld();
    void SetUp() override;

    /// A camera object at `position` looking along `forward`.
    platform::Camera& addCamera(const platform::Vector3& position,
                                const platform::Vector3& forward = platform::vec3::forward,
                                const std::string& tag = "MainCamera");
    /// A box renderer of `size` at `position` with a plain material of `color`.
    platform::MeshRenderer& addBox(const platform::Vector3& position,
                                   const platform::Color& color = platform::colors::red,
                                   const platform::Vector3& size = platform::vec3::one);

    platform::Screen* screen = nullptr;
    platform::Renderer* renderer = nullptr;
};

/// A world with a hidden window on SDL's offscreen driver (OpenGL over EGL, no display
/// needed; with SDL_VIDEODRIVER set, SDL's choice instead, so the tests also run under
/// xvfb-run) and a renderer drawing into it. Skips when no GL context can be made.
class GlRenderWorld : public HeadlessRenderWorld {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override;
    /// Renders one frame and reads the screenshot back.
    Picture renderPicture();

    platform::Input* input = nullptr;
    platform::Window* window = nullptr;
    TempDir dir;
};

}  // namespace render_test
