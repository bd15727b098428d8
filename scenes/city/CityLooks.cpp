/*
 * Makes the city's materials, window textures and small shared meshes in code, without loading
 * image or model files. Textures are painted into a byte buffer in layers, later ones covering
 * earlier ones, and then wrapped in materials. Meshes are put together from primitives in a
 * MeshBuilder, with the colour given per part so that differently coloured parts can share one
 * material. makeCityLooks gathers the results for the build steps, while shutter panels and ground
 * colours are asked for separately.
 */
#include "scenes/city/CityLooks.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Vector3;

// The window layouts below use fixed pixel positions chosen for 64, so changing this means
// redrawing them too.
constexpr int kTexture = 64;  // pixels along each side of a window cell

// Every byte starts at 255 and set() leaves the fourth one alone, so all pixels stay opaque.
struct Pixels {
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kTexture * kTexture * 4, 255);
    // Expects x and row from 0 to 63 and colour values from 0 to 255; fractions are cut off. Pixel
    // x 2 in row 1 starts at byte (64 + 2) * 4 = 264.
    void set(int x, int row, float r, float g, float b) {
        const auto i = static_cast<std::size_t>((row * kTexture + x) * 4);
        rgba[i] = static_cast<std::uint8_t>(r);
        rgba[i + 1] = static_cast<std::uint8_t>(g);
        rgba[i + 2] = static_cast<std::uint8_t>(b);
    }
};

// Light render with a faint grain; the wall colour comes from the vertices.
void fillWall(Pixels& p, platform::Random& grain, float level) {
    for (int row = 0; row < kTexture; ++row) {
        for (int x = 0; x < kTexture; ++x) {
            // One random number serves all three channels, which keeps the grain grey. The levels
            // used here, 232 and 224, leave room for the 7 either way within a byte.
            const float v = level + grain.Range(-7.0f, 7.0f);
            p.set(x, row, v, v, v);
        }
    }
}

// Dark glass, lighter toward the top where it reflects the sky. Rows count from the top.
void fillGlass(Pixels& p, int x0, int x1, int row0, int row1) {
    for (int row = row0; row < row1; ++row) {
        // t starts at 0 in the top row and stays just below 1. For rows 11 to 43 the last t is
        // 32/33, which takes the colour from 78, 96, 122 down to about 39, 53, 73. With no rows
        // the loop is skipped, so the division never meets zero.
        const float t = static_cast<float>(row - row0) / static_cast<float>(row1 - row0);
        for (int x = x0; x < x1; ++x) {
            p.set(x, row, 78.0f - 40.0f * t, 96.0f - 44.0f * t, 122.0f - 50.0f * t);
        }
    }
}

// Paints one window in layers: wall, frame, glass, sill, then glazing bar. The order matters,
// since each step overwrites the pixels under it.
std::shared_ptr<platform::Texture> punchedWindows() {
    Pixels p;
    platform::Random grain(7);
    fillWall(p, grain, 232.0f);
    for (int row = 8; row < 47; ++row) {
        for (int x = 16; x < 48; ++x) {
            p.set(x, row, 250, 248, 242);  // frame
        }
    }
    // Covers all but a three-pixel border of the frame block, for example columns 16 to 18 on the
    // left and 45 to 47 on the right.
    fillGlass(p, 19, 45, 11, 44);
    // Starts right under the frame and reaches two pixels past it on either side.
    for (int x = 14; x < 50; ++x) {
        for (int row = 47; row < 50; ++row) {
            p.set(x, row, 190, 186, 178);  // sill
        }
    }
    // Keeps to the glass rows and must follow fillGlass, which would paint over it.
    for (int row = 11; row < 44; ++row) {
        p.set(31, row, 240, 238, 232);  // glazing bar
        p.set(32, row, 240, 238, 232);
    }
    return platform::Texture::fromPixels("city windows", kTexture, kTexture, std::move(p.rgba));
}

std::shared_ptr<platform::Texture> glassBands() {
    Pixels p;
    platform::Random grain(11);
    fillWall(p, grain, 224.0f);
    // Runs the full width, so the band continues without a break where the texture repeats
    // sideways. Rows 0 to 5 and 48 to 63 stay wall.
    fillGlass(p, 0, kTexture, 6, 48);
    // Bars start at columns 0, 16, 32 and 48. As 16 divides 64, the spacing also holds across the
    // seam between repeats.
    for (int m = 0; m < kTexture; m += 16) {
        for (int row = 6; row < 48; ++row) {
            p.set(m, row, 170, 176, 184);  // mullions
            p.set(m + 1, row, 170, 176, 184);
        }
    }
    return platform::Texture::fromPixels("city glass bands", kTexture, kTexture, std::move(p.rgba));
}

// The base colour is white so that vertex colours come through unchanged. Without a texture
// argument, mainTexture stays null.
std::shared_ptr<platform::Material> material(std::string name,
                                             std::shared_ptr<platform::Texture> texture = {}) {
    auto m = platform::makeMaterial(platform::colors::white, std::move(name));
    m->mainTexture = std::move(texture);
    return m;
}

// `part` without its outermost flat face toward `side` (a cylinder's end disc, a box's end):
// for faces that sit inside another part or on the ground, where no camera sees them.
platform::Mesh withoutEnd(platform::Mesh part, const Vector3& side) {
    // Finds how far the part reaches toward `side`, which must have length 1 because the normal
    // test below compares a cosine.
    float end = -1e30f;
    for (const Vector3& v : part.vertices) {
        end = std::max(end, glm::dot(v, side));
    }
    // Position alone would not do: the rim of a cylinder's wall lies at the same height as its end
    // disc, and its normals, pointing sideways, are what save it.
    const auto onEnd = [&](std::uint32_t i) {
        return glm::dot(part.vertices[i], side) > end - 1e-4f &&
               glm::dot(part.normals[i], side) > 0.99f;
    };
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        const std::uint32_t* tri = &part.triangles[t];
        // A triangle goes only if all three corners are on the end face, so walls that merely
        // touch it are kept.
        if (!(onEnd(tri[0]) && onEnd(tri[1]) && onEnd(tri[2]))) {
            kept.insert(kept.end(), tri, tri + 3);
        }
    }
    // Vertices only the dropped face used go too: the software renderer shades every one.
    std::vector<std::int64_t> newIndex(part.vertices.size(), -1);
    platform::Mesh out;
    out.name = part.name;
    // Rewrites the kept indices in place, numbering vertices in order of first use: 4, 6, 7, 4, 7,
    // 5 becomes 0, 1, 2, 0, 2, 3. Normals are required, while texture coordinates and colours are
    // copied only if the part has them.
    for (std::uint32_t& i : kept) {
        if (newIndex[i] < 0) {
            newIndex[i] = static_cast<std::int64_t>(out.vertices.size());
            out.vertices.push_back(part.vertices[i]);
            out.normals.push_back(part.normals[i]);
            if (!part.uv.empty()) {
                out.uv.push_back(part.uv[i]);
            }
            if (!part.colors.empty()) {
                out.colors.push_back(part.colors[i]);
            }
        }
        i = static_cast<std::uint32_t>(newIndex[i]);
    }
    out.triangles = std::move(kept);
    out.markChanged();
    return out;
}

// The origin is at the foot of the pole and the arm reaches along +z. The 5.6 m height matches the
// collision box in infoOf, so change both together.
std::shared_ptr<platform::Mesh> lampMesh() {
    using platform::primitives::box;
    using platform::primitives::cylinder;
    const Color metal{0.26f, 0.28f, 0.30f, 1};
    const Vector3 up = platform::vec3::up;
    const Vector3 forward = platform::vec3::forward;
    platform::MeshBuilder b;
    // The pole stands in the base; the base stands on the pavement; the arm runs from inside
    // the pole into the head, and the lamp's glass is set into the head's underside. None of
    // those ends shows, so they are left out.
    b.add(withoutEnd(cylinder(0.09f, 5.6f, 8), -up), {0, 2.8f, 0}, platform::kIdentity,
          platform::vec3::one, metal);
    b.add(withoutEnd(cylinder(0.16f, 0.5f, 8), -up), {0, 0.25f, 0}, platform::kIdentity,
          platform::vec3::one, metal);
    // Centred at z 0.6, the arm runs from -0.05, within the pole's 0.09 radius, to 1.25, past the
    // head's near side at 0.9.
    b.add(withoutEnd(withoutEnd(box({0.08f, 0.08f, 1.3f}), forward), -forward), {0, 5.55f, 0.6f},
          platform::kIdentity, platform::vec3::one, metal);
    b.add(box({0.34f, 0.16f, 0.6f}), {0, 5.48f, 1.2f}, platform::kIdentity, platform::vec3::one,
          metal);
    // The glass spans heights 5.37 to 5.41 and the head begins at 5.40, so its top is sunk one
    // centimetre.
    b.add(withoutEnd(box({0.28f, 0.04f, 0.5f}), up), {0, 5.39f, 1.2f}, platform::kIdentity,
          platform::vec3::one, Color{1.0f, 0.95f, 0.75f, 1});
    return b.share("Street lamp");
}

std::shared_ptr<platform::Mesh> binMesh() {
    platform::MeshBuilder b;
    b.add(platform::primitives::cylinder(0.3f, 0.95f, 10), {0, 0.475f, 0}, platform::kIdentity,
          platform::vec3::one, Color{0.16f, 0.34f, 0.22f, 1});
    // The lid's underside is at 0.99 - 0.04 = 0.95, exactly the top of the body.
    b.add(platform::primitives::cylinder(0.33f, 0.08f, 10), {0, 0.99f, 0}, platform::kIdentity,
          platform::vec3::one, Color{0.12f, 0.14f, 0.13f, 1});
    return b.share("Litter bin");
}

std::shared_ptr<platform::Mesh> hydrantMesh() {
    const Color red{0.80f, 0.12f, 0.08f, 1};
    platform::MeshBuilder b;
    b.add(platform::primitives::cylinder(0.14f, 0.6f, 8), {0, 0.3f, 0}, platform::kIdentity,
          platform::vec3::one, red);
    // The ball's centre is just above the barrel's top at 0.6, so its lower part is buried and the
    // upper part forms a dome up to 0.77.
    b.add(platform::primitives::sphere(0.15f, 8, 5), {0, 0.62f, 0}, platform::kIdentity,
          platform::vec3::one, red);
    b.add(platform::primitives::box({0.44f, 0.1f, 0.1f}), {0, 0.42f, 0}, platform::kIdentity,
          platform::vec3::one, Color{0.70f, 0.70f, 0.68f, 1});
    return b.share("Hydrant");
}

std::shared_ptr<platform::Mesh> healthBagMesh() {
    const Color white{0.96f, 0.96f, 0.96f, 1};
    platform::MeshBuilder b;
    b.add(platform::primitives::box({0.62f, 0.42f, 0.3f}), {0, 0.21f, 0}, platform::kIdentity,
          platform::vec3::one, Color{0.82f, 0.08f, 0.08f, 1});
    // Two crossed strips on the front and back. Each is centred 5 mm outside the bag's face at
    // 0.15, so it stands out 1.5 cm and avoids sharing a plane with the cloth.
    for (const float side : {-1.0f, 1.0f}) {
        b.add(platform::primitives::box({0.28f, 0.08f, 0.02f}), {0, 0.23f, side * 0.155f},
              platform::kIdentity, platform::vec3::one, white);
        b.add(platform::primitives::box({0.08f, 0.28f, 0.02f}), {0, 0.23f, side * 0.155f},
              platform::kIdentity, platform::vec3::one, white);
    }
    b.add(platform::primitives::box({0.3f, 0.06f, 0.06f}), {0, 0.47f, 0}, platform::kIdentity,
          platform::vec3::one, Color{0.2f, 0.2f, 0.2f, 1});
    return b.share("Health bag");
}

}  // namespace

// Runs all the generators again on every call, so make the looks once and share them. Materials
// are placed by their Look value; a new Look needs an entry here and a higher kLookCount.
CityLooks makeCityLooks() {
    CityLooks looks;
    looks.materials[static_cast<std::size_t>(Look::Ground)] = material("ground");
    looks.materials[static_cast<std::size_t>(Look::Solid)] = material("solid");
    looks.materials[static_cast<std::size_t>(Look::Residential)] =
        material("residential walls", punchedWindows());
    looks.materials[static_cast<std::size_t>(Look::Office)] =
        material("office walls", glassBands());
    // Used by buildProps for both renderers of a prop, so it looks the same standing and moving.
    looks.painted = material("city props");
    looks.water = platform::makeMaterial({0.16f, 0.36f, 0.46f, 0.82f}, "water");
    looks.lamp = lampMesh();
    looks.bin = binMesh();
    looks.hydrant = hydrantMesh();
    looks.healthBag = healthBagMesh();
    return looks;
}

// The origin is in the middle of the top edge and the panel hangs down to -height, with its width
// along z and its thickness along x.
std::shared_ptr<platform::Mesh> shutterPanelMesh(float width, float height) {
    const Color steel{0.66f, 0.68f, 0.70f, 1};
    const Color groove{0.50f, 0.52f, 0.55f, 1};
    platform::MeshBuilder b;
    b.add(platform::primitives::box({0.06f, height, width}), {0, -height * 0.5f, 0},
          platform::kIdentity, platform::vec3::one, steel);
    // Slats: thin ridges on both faces every 25 cm.
    for (float y = 0.2f; y < height; y += 0.25f) {
        // Ridges are 0.09 deep against the panel's 0.06, so they stand out 1.5 cm on each face. A
        // height of 1 m gets four, at 0.2, 0.45, 0.7 and 0.95; one of 0.2 m or less gets none.
        b.add(platform::primitives::box({0.09f, 0.03f, width}), {0, -y, 0}, platform::kIdentity,
              platform::vec3::one, groove);
    }
    return b.share("Roller shutter");
}

Color surfaceColor(Surface surface) {
    switch (surface) {
        case Surface::Asphalt:
            return {0.21f, 0.22f, 0.24f, 1};
        case Surface::Pavement:
            return {0.64f, 0.63f, 0.60f, 1};
        case Surface::Lot:
            return {0.47f, 0.45f, 0.42f, 1};
        case Surface::Grass:
            return {0.32f, 0.52f, 0.24f, 1};
        case Surface::Paving:
            return {0.69f, 0.65f, 0.59f, 1};
        case Surface::Quay:
            return {0.56f, 0.53f, 0.49f, 1};
        case Surface::Wall:
            return {0.60f, 0.54f, 0.47f, 1};
        case Surface::Basin:
            return {0.18f, 0.24f, 0.22f, 1};
    }
    // Reached only by a value that has no case above.
    return platform::colors::gray;
}

}  // namespace scenes
