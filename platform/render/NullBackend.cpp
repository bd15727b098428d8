#include "platform/render/RenderBackend.h"

namespace platform {
namespace {

// Headless output: the renderer still culls and counts; nothing is drawn.
class NullBackend final : public RenderBackend {
  public:
    bool hasOutput() const override { return false; }
    void beginFrame(int, int, float, int) override {}
    std::size_t maxBoneMatrices() const override { return 0; }
    void renderShadows(const ShadowPass&) override {}
    void renderView(const ViewPass&) override {}
    void present() override {}
    bool readFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

}  // namespace

std::unique_ptr<RenderBackend> createNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace platform
