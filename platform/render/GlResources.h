#pragma once

// Private to platform/render: the GL objects behind Mesh, Texture, RenderTexture and the
// renderer's own frame targets. Each holds its context weakly and frees its names only while
// that context lives (afterwards the driver has freed them with the context).

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/GlContext.h"

namespace platform {

class Mesh;

/// A 2D RGBA8 texture.
struct GlTextureObject {
    GLuint name = 0;                 ///< GL texture name
    std::weak_ptr<GlContext> owner;  ///< the context the name belongs to
    ~GlTextureObject();
};

/// How an uploaded texture is seen: on surfaces at any angle, or flat on the screen at its
/// own size (the interface's font atlas, whose single solid texel some drivers' anisotropic
/// filter smears into its neighbours).
enum class TextureView { Surfaces, ScreenAligned };

/// Uploads `width` × `height` RGBA pixels (rows from the top) with mipmaps and repeat wrap,
/// surfaces filtered as `surfaceSampling` (SurfaceSampling.h) says for the driver.
std::shared_ptr<GlTextureObject> uploadTexture(int width, int height, const std::uint8_t* rgba,
                                               TextureView view = TextureView::Surfaces);

/// A framebuffer with an RGBA8 colour texture and a 24-bit depth buffer, or, multisampled,
/// with colour and depth renderbuffers (drawn into, then resolved into a plain target).
struct GlRenderTarget {
    GLuint framebuffer = 0;          ///< GL framebuffer name
    GLuint color = 0;                ///< colour texture name (0 when multisampled)
    GLuint colorBuffer = 0;          ///< multisampled colour renderbuffer name (else 0)
    int samples = 0;                 ///< samples per pixel, 0 for a plain target
    GLuint depth = 0;                ///< depth renderbuffer name
    int width = 0;                   ///< pixels
    int height = 0;                  ///< pixels
    std::weak_ptr<GlContext> owner;  ///< the context the names belong to
    ~GlRenderTarget();
};

/// Allocates a render target; nullptr with the reason in `error` when the driver refuses.
std::shared_ptr<GlRenderTarget> createRenderTarget(int width, int height, std::string& error);

/// Allocates a multisampled target of `samples` samples per pixel (more than 1, at most
/// GL_MAX_SAMPLES); nullptr with the reason in `error` when the driver refuses.
std::shared_ptr<GlRenderTarget> createMultisampleTarget(int width, int height, int samples,
                                                        std::string& error);

/// Reads a target's pixels into `rgba`, rows from the top. `storedTopFirst` says whether
/// the target holds its top row first (render textures) or last (the screen's targets).
void readTarget(const GlRenderTarget& target, bool storedTopFirst, std::uint8_t* rgba);

/// A mesh's vertex and index buffers with their vertex layout.
struct GlMesh {
    GLuint vertexArray = 0;          ///< VAO
    GLuint vertexBuffer = 0;         ///< interleaved vertices
    GLuint indexBuffer = 0;          ///< 32-bit indices
    GLuint skinBuffer = 0;           ///< bone indices and weights of a skinned mesh, else 0
    GLsizei indexCount = 0;          ///< indices to draw
    std::uint64_t version = 0;       ///< mesh version uploaded
    std::weak_ptr<GlContext> owner;  ///< the context the names belong to
    ~GlMesh();
};

/// The mesh's buffers, uploaded or refreshed when its version moved; nullptr (logged once
/// per mesh version) for an inconsistent mesh.
GlMesh* meshBuffers(const Mesh& mesh);

}  // namespace platform
