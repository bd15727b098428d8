/*
 * Creates, fills, reads back and frees the GL textures, framebuffers and mesh buffers of the
 * renderer. Creation takes the active context, makes it current and stores it weakly in the new
 * object; the destructors go through that link to delete the names in the right context. Mesh
 * buffers are cached on the mesh itself and compared by version, so an unchanged mesh costs only a
 * check per call. The functions change GL bindings as they work and do not restore what was bound
 * before.
 */
#include "platform/render/GlResources.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/render/SurfaceSampling.h"

namespace platform {
namespace {

// The interleaved vertex the lit shaders read (locations 0 to 3).
struct PackedVertex {
    // 36 bytes per vertex: 12 + 12 + 8 + 4. The size and offsets feed the attribute pointers in
    // meshBuffers, so a change here needs a matching change there and in the shaders' inputs.
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// Clamps to 0..1 first, since casting a float outside the byte's range is undefined, then rounds
// to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 2.0 becomes 255.
std::uint8_t toByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// Runs fn with the owning context current, or not at all once that context is gone. The lock keeps
// the context alive during fn, and it stays current afterwards, so a destructor may switch the
// current context.
template <class Fn>
void withOwner(const std::weak_ptr<GlContext>& owner, Fn&& fn) {
    if (auto ctx = owner.lock()) {
        ctx->makeCurrent();
        fn();
    }
}

// How surface textures are filtered on this process's driver.
const SurfaceSampling& driverSurfaceSampling() {
    // Worked out once, on the first call, which must come with a context current; uploadTexture
    // sees to that. Later contexts reuse the first one's answer.
    static const SurfaceSampling sampling = [] {
        // Stays 1, meaning no anisotropy, when neither extension is there; the limit may be
        // queried only where one of them is.
        GLfloat most = 1.0f;
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
            epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        }
        // glGetString returns null on error, which would be no valid string to pass on.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return surfaceSampling(most, isSoftwareRenderer(renderer ? renderer : ""));
    }();
    return sampling;
}

}  // namespace

GlTextureObject::~GlTextureObject() {
    withOwner(owner, [&] { glDeleteTextures(1, &name); });
}

// Returns null without an active context. The new texture stays bound to the active texture unit,
// and the unpack alignment stays at 1.
std::shared_ptr<GlTextureObject> uploadTexture(int width, int height, const std::uint8_t* rgba,
                                               TextureView view) {
    auto ctx = GlContext::active();
    if (!ctx) {
        return nullptr;
    }
    ctx->makeCurrent();
    auto texture = std::make_shared<GlTextureObject>();
    texture->owner = ctx;
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    // The pixels are tightly packed. An alignment of 8 left by other code would make GL read a
    // 3-pixel row of 12 bytes as 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go in top first, as every picture in GL memory is kept here (interface images
    // read v = 0 as the top); the mesh shader reads v = 1 as the top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Must follow the upload of level 0, from which the smaller levels are computed; the minifying
    // filter below samples them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Surfaces are seen at grazing angles, where mipmaps alone blur or break thin lines;
    // anisotropic filtering keeps them whole where the driver has it at a fair cost.
    if (view == TextureView::Surfaces) {
        // Values that equal GL's defaults (anisotropy 1, bias 0) are not set, so the anisotropy
        // parameter is not touched on a driver that lacks the extension.
        const SurfaceSampling& sampling = driverSurfaceSampling();
        if (sampling.anisotropy > 1.0f) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, sampling.anisotropy);
        }
        if (sampling.lodBias != 0.0f) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, sampling.lodBias);
        }
    }
    return texture;
}

// GL ignores the name 0, so one list serves plain targets (no colorBuffer), multisampled ones (no
// color) and targets whose creation stopped halfway.
GlRenderTarget::~GlRenderTarget() {
    withOwner(owner, [&] {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depth);
    });
}

namespace {

// A target of the active context, its GL objects still to be made; null without a context.
std::shared_ptr<GlRenderTarget> newTarget(int width, int height, std::string& error) {
    // The owner is set before any GL name exists, so an early return in the callers still frees
    // what was made up to then.
    auto ctx = GlContext::active();
    if (!ctx) {
        error = "no GL context";
        return nullptr;
    }
    ctx->makeCurrent();
    auto target = std::make_shared<GlRenderTarget>();
    target->owner = ctx;
    target->width = width;
    target->height = height;
    return target;
}

// Checks the bound framebuffer of `target` and unbinds it; null, with `error` naming `kind`
// and the size, when the driver will not draw into it.
std::shared_ptr<GlRenderTarget> completeFramebuffer(std::shared_ptr<GlRenderTarget> target,
                                                    const std::string& kind, std::string& error) {
    // The check reads the currently bound framebuffer, so it has to come before the unbinding.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = kind + " of " + std::to_string(target->width) + "x" +
                std::to_string(target->height) + " incomplete (status " + std::to_string(status) +
                ")";
        // target was moved in, so when the caller holds no other reference its destructor frees
        // the GL objects on this path.
        return nullptr;
    }
    return target;
}

}  // namespace

// Builds the colour texture and depth buffer first, then attaches both to a new framebuffer. The
// pixels start undefined, since no data is passed, so a target must be cleared or fully drawn
// before it is read.
std::shared_ptr<GlRenderTarget> createRenderTarget(int width, int height, std::string& error) {
    auto target = newTarget(width, height, error);
    if (!target) {
        return nullptr;
    }
    glGenTextures(1, &target->color);
    glBindTexture(GL_TEXTURE_2D, target->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has only level 0. GL's default minifying filter expects mipmaps and would leave
    // it incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
    return completeFramebuffer(std::move(target), "framebuffer", error);
}

// Colour goes into a renderbuffer, so a shader cannot sample it; the picture has to be resolved
// into a plain target first.
std::shared_ptr<GlRenderTarget> createMultisampleTarget(int width, int height, int samples,
                                                        std::string& error) {
    auto target = newTarget(width, height, error);
    if (!target) {
        return nullptr;
    }
    target->samples = samples;
    glGenRenderbuffers(1, &target->colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &target->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
    // Has to use the same sample count as the colour buffer, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target->colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
    return completeFramebuffer(std::move(target), std::to_string(samples) + "-sample framebuffer",
                               error);
}

// rgba must hold width × height × 4 bytes. The target's context must already be current, and the
// target must be a plain one, as glReadPixels refuses multisampled framebuffers. The read binding
// is 0 afterwards.
void readTarget(const GlRenderTarget& target, bool storedTopFirst, std::uint8_t* rgba) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(target.width) * 4;
    if (storedTopFirst) {
        // glReadPixels returns the lowest stored row first, which here is already the top of the
        // picture.
        glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        // The stored order is bottom first, so the rows go through a buffer and are written back
        // in reverse.
        std::vector<std::uint8_t> rows(row * static_cast<std::size_t>(target.height));
        glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        for (int y = 0; y < target.height; ++y) {
            // With a height of 3, stored row 0 lands in output row 2, row 1 stays in place and row
            // 2 becomes row 0.
            std::copy(rows.begin() + static_cast<std::ptrdiff_t>(y * row),
                      rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                      rgba + static_cast<std::size_t>(target.height - 1 - y) * row);
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

GlMesh::~GlMesh() {
    withOwner(owner, [&] {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        if (skinBuffer != 0) {
            glDeleteBuffers(1, &skinBuffer);
        }
    });
}

namespace {

// Bone indices and weights ride in a buffer of their own beside the shared vertex layout,
// only for meshes that have them; rigid meshes read the attributes' defaults (no bones).
void uploadSkin(const Mesh& mesh, GlMesh& gl) {
    // Attribute settings belong to the bound vertex array, so the mesh's own must be bound when
    // this is called, as it is in meshBuffers.
    if (mesh.skin.empty()) {
        // The mesh had a skin in an earlier version. The attributes are switched off before the
        // buffer goes, so later draws do not read from a deleted buffer.
        if (gl.skinBuffer != 0) {
            glDisableVertexAttribArray(4);
            glDisableVertexAttribArray(5);
            glDeleteBuffers(1, &gl.skinBuffer);
            gl.skinBuffer = 0;
        }
        return;
    }
    if (gl.skinBuffer == 0) {
        glGenBuffers(1, &gl.skinBuffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl.skinBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.skin.size() * sizeof(BoneWeights)),
                 mesh.skin.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(BoneWeights));
    glEnableVertexAttribArray(4);
    // Not normalised: bone index 7 arrives in the shader as 7.0, and the shader turns it back into
    // an integer.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BoneWeights, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BoneWeights, weights)));
}

}  // namespace

// The cache entry on the mesh owns the result, so the pointer holds only until the entry is
// replaced; callers should not keep it. A version change refills the same buffers, while a dead
// context or an empty marker leads to a new entry. Without an active context it returns nullptr
// and leaves the cache alone.
GlMesh* meshBuffers(const Mesh& mesh) {
    auto* cached = static_cast<GlMesh*>(mesh.gpuCache.get());
    if (cached && cached->version == mesh.version() && !cached->owner.expired()) {
        // An inconsistent mesh keeps an empty entry for its version, so it logs once.
        return cached->vertexArray != 0 ? cached : nullptr;
    }
    auto ctx = GlContext::active();
    if (!ctx) {
        return nullptr;
    }
    std::string why;
    if (!mesh.isValid(&why)) {
        Log::Error("Mesh not drawn: " + why);
        // The marker has vertexArray 0 and this version, which the check at the top recognises.
        // Storing it also drops the cache's hold on buffers from an earlier valid version.
        auto marker = std::make_shared<GlMesh>();
        marker->version = mesh.version();
        marker->owner = ctx;
        mesh.gpuCache = marker;
        return nullptr;
    }
    ctx->makeCurrent();
    // Names from a dead context mean nothing in this one, and a marker never had any, so both are
    // replaced.
    if (!cached || cached->owner.expired() || cached->vertexArray == 0) {
        auto created = std::make_shared<GlMesh>();
        created->owner = ctx;
        mesh.gpuCache = created;
        cached = created.get();
    }
    if (cached->vertexArray == 0) {
        glGenVertexArrays(1, &cached->vertexArray);
        glGenBuffers(1, &cached->vertexBuffer);
        glGenBuffers(1, &cached->indexBuffer);
        glBindVertexArray(cached->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, cached->vertexBuffer);
        // The vertex array remembers this binding, so it must be made while the array is bound.
        // The refresh path below relies on it and binds no index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cached->indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        // Normalised, so bytes 0..255 reach the shader as 0.0..1.0, undoing toByte.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    } else {
        glBindVertexArray(cached->vertexArray);
        // GL_ARRAY_BUFFER is not part of the vertex array's state, so it needs binding again for
        // the upload.
        glBindBuffer(GL_ARRAY_BUFFER, cached->vertexBuffer);
    }

    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& v = packed[i];
        const Vector3& p = mesh.vertices[i];
        const Vector3 n = mesh.normals.empty() ? Vector3(0.0f, 1.0f, 0.0f) : mesh.normals[i];
        const Vector2 uv = mesh.uv.empty() ? Vector2(0.0f) : mesh.uv[i];
        const Color c = mesh.colors.empty() ? Color{} : mesh.colors[i];
        v = {{p.x, p.y, p.z},
             {n.x, n.y, n.z},
             {uv.x, uv.y},
             {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
    }
    // Must come before uploadSkin, which may bind another buffer to GL_ARRAY_BUFFER.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    uploadSkin(mesh, *cached);
    // Unbound so that later index buffer bindings elsewhere cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    cached->indexCount = static_cast<GLsizei>(mesh.triangles.size());
    // Set only after the uploads, so the early return at the top matches buffers that have been
    // filled.
    cached->version = mesh.version();
    return cached;
}

}  // namespace platform
