#include "tests/platform/render/RenderFixtures.h"

#include <SDL.h>
#include <stb_image.h>
#include <stdlib.h>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// Under X11, SDL keeps a D-Bus connection (for the screen saver) until SDL_Quit, which the
// test run never calls so that the GL driver stays loaded (see GlRenderWorld::SetUp); the
// leak checker is told to leave D-Bus's own buffers alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace render_test {

using namespace platform;

Picture::Pixel Picture::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Picture readPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (data) {
        picture.rgba.assign(data,
                            data + static_cast<std::size_t>(picture.width) * picture.height * 4);
        stbi_image_free(data);
    }
    return picture;
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kc-render-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

HeadlessRenderWorld::HeadlessRenderWorld() {
    screen = &world.services().emplace<Screen>();
}

void HeadlessRenderWorld::SetUp() {
    renderer = &Renderer::install(world);
}

Camera& HeadlessRenderWorld::addCamera(const Vector3& position, const Vector3& forward,
                                       const std::string& tag) {
    GameObject& object = world.CreateGameObject("Camera");
    object.setTag(tag);
    object.transform().SetPositionAndRotation(position, LookRotation(forward));
    return object.AddComponent<Camera>();
}

MeshRenderer& HeadlessRenderWorld::addBox(const Vector3& position, const Color& color,
                                          const Vector3& size) {
    GameObject& object = world.CreateGameObject("Box");
    object.transform().setPosition(position);
    return object.AddComponent<MeshRenderer>(shareMesh(primitives::box(size)), makeMaterial(color));
}

void GlRenderWorld::SetUp() {
    const char* driver = getenv("SDL_VIDEODRIVER") ? nullptr : "offscreen";
    // The test run keeps SDL's video and its GL library loaded from the first GL test to
    // the end, so the GL driver loads once rather than per test, and stays loaded until the
    // leak check at exit (unloading it orphans the driver's own allocations, which would be
    // reported as leaks).
    static const bool videoHeld = [driver] {
        if (driver) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        }
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)videoHeld;
    input = &world.services().emplace<Input>();
    world.addHook(FramePhase::Input, [this] { input->beginFrame(); });
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vSync = false;
    options.videoDriver = driver ? driver : "";
    window = Window::install(world, options);
    if (!window) {
        GTEST_SKIP() << "no OpenGL context on this machine: "
                     << (Log::lines().empty() ? std::string("?") : Log::lines().back().text);
    }
    renderer = &Renderer::install(world);
    ASSERT_TRUE(renderer->hasOutput());
}

Picture GlRenderWorld::renderPicture() {
    step();
    const std::string path = dir.file("frame.png");
    if (!renderer->captureScreenshot(path)) {
        return {};
    }
    return readPng(path);
}

}  // namespace render_test
