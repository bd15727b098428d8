/*
 * Checks how the number of multisampling samples is settled from the settings file and the kind of
 * renderer. One test sorts renderer strings into software and hardware. The others run through
 * samplesFor, which builds a fresh world with a window screen, installs the settings from a
 * temporary file and returns the sample count they left on the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"

namespace {

TEST(SoftwareRenderer, IsToldFromTheRendererStringsOfCpuRasterisers) {
    // The AMD string also contains LLVM and a version, so that word alone must not mark a renderer
    // as software. An empty string counts as hardware.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases) {
        EXPECT_EQ(platform::isSoftwareRenderer(renderer), software) << renderer;
    }
}

// The samples a window run asks the renderer for, from the settings file and the renderer.
class Multisampling : public ::testing::Test {
  protected:
    int samplesFor(const std::string& displaySection, bool softwareRenderer) {
        dir_ = std::filesystem::temp_directory_path() /
               ("kc-msaa-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(++runs_));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "settings.ini") << "[display]\n" << displaySection;
        platform::World world;
        world.services().emplace<platform::Input>();
        auto& screen = world.services().emplace<platform::Screen>();
        // Both flags must be set before the install, which settles the sample count: a headless
        // screen keeps its own display values, and automatic depends on the renderer.
        screen.headless = false;
        screen.softwareRenderer = softwareRenderer;
        platform::Settings::install(world, dir_ / "settings.ini");
        const int samples = screen.msaaSamples;
        std::filesystem::remove_all(dir_);
        return samples;
    }

    std::filesystem::path dir_;
    int runs_ = 0;
};

TEST_F(Multisampling, AutomaticIsFourOnAGraphicsCardAndOffOnASoftwareRenderer) {
    struct Case {
        const char* section;
        bool software;
        int samples;
    };
    // An absent key acts as auto: 4 samples on a card, 0 on a software renderer. A number in the
    // file is taken as it stands on either.
    const Case cases[] = {
        {"", false, 4},
        {"", true, 0},
        {"msaa = auto\n", true, 0},
        {"msaa = 4\n", true, 4},  // asked for by name: the player's choice stands
        {"msaa = 2\n", false, 2},
        {"msaa = 0\n", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(samplesFor(c.section, c.software), c.samples)
            << "[" << c.section << "] software " << c.software;
    }
}

}  // namespace
