#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlImGui.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderVariant.h"
#include "platform/render/ShadowRegion.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

constexpr int kShadowMapSize = 2048;

// Uniform locations of one lit program variant (−1 where the variant has none).
struct LitUniforms {
    GLint model, normalMatrix, viewProjection, lightViewProjection;
    GLint color, emissive;
    GLint sunDirection, sunColor, ambient, cameraPosition;
    GLint fogColor, fogDensity, fogStart, fogEnd;
    GLint shadowTexel, boneBase;
};

// A lit variant once built, with what it was last sent: uniforms stay with their program, so
// a variant's view uniforms are sent again only when a new view begins.
struct LitSlot {
    GlProgram* program = nullptr;
    LitUniforms u{};
    std::uint64_t viewSerial = 0;
    const Material* material = nullptr;
    GLint boneBase = -1;
};

// Variants of the shadow program: rigid meshes and skinned ones.
constexpr std::size_t kShadowRigid = 0;
constexpr std::size_t kShadowSkinned = 1;
// The sky program's variants by SKY_MODE.
constexpr int kSkyModes = 3;
// The particle program's variants by fog code.
constexpr int kFogCodes = 4;

// Texture unit of the bone palette buffer in the lit and shadow programs (0 holds the surface
// texture, 1 the shadow map).
constexpr GLint kPaletteUnit = 2;

// Uniform locations of the fog block shared by the lit and particle programs.
struct FogUniforms {
    GLint color, density, start, end;
};

void setFog(const FogUniforms& u, const SceneLighting& l) {
    glUniform3fv(u.color, 1, &l.fogColor[0]);
    glUniform1f(u.density, l.fogDensity);
    glUniform1f(u.start, l.fogStart);
    glUniform1f(u.end, l.fogEnd);
}

// Drawing into a render texture flips y, so its rows are stored top first like every other
// picture; the flip also turns the triangles' winding around.
const Matrix4 kFlipY{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f,
                     0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,  0.0f, 1.0f};

class GlBackend final : public RenderBackend {
  public:
    explicit GlBackend(std::shared_ptr<GlContext> context) : context_(std::move(context)) {}

    ~GlBackend() override {
        context_->makeCurrent();
        imgui_.reset();
        glDeleteVertexArrays(1, &particleArray_);
        glDeleteBuffers(1, &particleBuffer_);
        glDeleteBuffers(1, &particleIndices_);
        glDeleteVertexArrays(1, &emptyArray_);
        glDeleteTextures(1, &paletteTexture_);
        glDeleteBuffers(1, &paletteBuffer_);
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        glDeleteTextures(1, &shadowMap_);
        glDeleteFramebuffers(1, &cityShadowFramebuffer_);
        glDeleteTextures(1, &cityShadowMap_);
    }

    bool init(std::string& error) {
        context_->makeCurrent();
        // The fullest variant of each program is built now, so a driver that cannot compile
        // them stops the renderer at the start rather than losing draws later.
        LitVariant fullest;
        fullest.skinned = fullest.textured = fullest.shadowed = true;
        fullest.fogMode = 3;
        if (!litSlot(fullest) || !shadowProgram(kShadowSkinned) || !skyProgram(0) ||
            !particleProgram(3)) {
            error = "the lit, shadow, sky or particle program did not build";
            return false;
        }
        imgui_ = std::make_unique<GlImGui>();
        if (!imgui_->init(error)) {
            return false;
        }
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
        GLint texels = 0;
        glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
        maxPaletteTexels_ = static_cast<std::size_t>(std::max(texels, 0));
        // Every bone matrix of a frame in one buffer read as a texture, so a figure's palette
        // is sent once and serves the shadow pass and every camera.
        glGenBuffers(1, &paletteBuffer_);
        glBindBuffer(GL_TEXTURE_BUFFER, paletteBuffer_);
        glBufferData(GL_TEXTURE_BUFFER, sizeof(Matrix4), nullptr, GL_STREAM_DRAW);
        glGenTextures(1, &paletteTexture_);
        glBindTexture(GL_TEXTURE_BUFFER, paletteTexture_);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, paletteBuffer_);
        glBindTexture(GL_TEXTURE_BUFFER, 0);
        glBindBuffer(GL_TEXTURE_BUFFER, 0);

        // The sky's triangle comes from the vertex index alone, but core GL wants a VAO bound.
        glGenVertexArrays(1, &emptyArray_);

        glGenVertexArrays(1, &particleArray_);
        glGenBuffers(1, &particleBuffer_);
        glGenBuffers(1, &particleIndices_);
        glBindVertexArray(particleArray_);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
        const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
        glBindVertexArray(0);
        return true;
    }

    bool hasOutput() const override { return true; }

    std::size_t maxBoneMatrices() const override { return maxPaletteTexels_ / 4; }

    void beginFrame(int screenWidth, int screenHeight, float resolutionScale,
                    int msaaSamples) override {
        context_->makeCurrent();
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
        ensureTarget(final_, screenWidth, screenHeight);
        const int sceneWidth =
            std::max(1, static_cast<int>(std::lround(screenWidth * resolutionScale)));
        const int sceneHeight =
            std::max(1, static_cast<int>(std::lround(screenHeight * resolutionScale)));
        if (sceneWidth == screenWidth && sceneHeight == screenHeight) {
            scene_ = final_;
        } else {
            if (scene_ == final_) {
                scene_.reset();
            }
            ensureTarget(scene_, sceneWidth, sceneHeight);
        }
        ensureMultisampleTarget(msaaSamples);
        // Parts of the screen no camera covers show black.
        for (const auto& target : {multisample_, scene_, final_}) {
            if (target) {
                glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
        }
        frameOpen_ = final_ != nullptr;
        palettesSent_ = 0;
    }

    void renderShadows(const ShadowPass& pass) override {
        if (!frameOpen_ || !ensureShadowMap()) {
            return;
        }
        const bool cityChanged = pass.cityRevision != cityRevision_;
        if (!cityChanged && pass.casters.empty() && movedOver_.empty()) {
            return;
        }
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        // Both faces cast, so thin and open shapes still shadow; a slope offset against acne.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        for (const std::size_t variant : {kShadowRigid, kShadowSkinned}) {
            if (const GlProgram* program = shadowProgram(variant)) {
                glUseProgram(program->id());
                glUniformMatrix4fv(program->uniform("uLightViewProjection"), 1, GL_FALSE,
                                   &pass.lightViewProjection[0][0]);
            }
        }
        if (cityChanged) {
            glBindFramebuffer(GL_FRAMEBUFFER, cityShadowFramebuffer_);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawCasters(pass.cityCasters);
            cityRevision_ = pass.cityRevision;
            movedOver_ = {0, 0, kShadowMapSize, kShadowMapSize};
        }
        // The moving casters go over the kept city depth: it is copied back only where the
        // last frame's casters drew (all of the map after the city was drawn anew), and they
        // draw only inside their own box's texels, so every other texel still holds the city.
        if (!movedOver_.empty()) {
            const TexelRect& r = movedOver_;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, cityShadowFramebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
            glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        movedOver_ = shadowTexels(pass.castersBounds, pass.lightViewProjection, kShadowMapSize);
        if (!movedOver_.empty()) {
            const TexelRect& r = movedOver_;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            glEnable(GL_SCISSOR_TEST);
            sendPalettes(pass.bonePalettes);
            drawCasters(pass.casters);
            glDisable(GL_SCISSOR_TEST);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
    }

    // Draws shadow casters, each with the shadow variant of its kind (rigid or skinned).
    void drawCasters(const std::vector<DrawItem>& casters) {
        const GlProgram* bound = nullptr;
        GLint model = -1;
        GLint boneBase = -1;
        for (const DrawItem& item : casters) {
            GlMesh* mesh = meshBuffers(*item.mesh);
            if (!mesh || mesh->indexCount == 0 || !hasBones(item)) {
                continue;
            }
            const bool skinned = item.paletteOffset >= 0;
            const GlProgram* program = shadowProgram(skinned ? kShadowSkinned : kShadowRigid);
            if (!program) {
                continue;
            }
            if (program != bound) {
                bound = program;
                glUseProgram(program->id());
                model = program->uniform("uModel");
                boneBase = program->uniform("uBoneBase");
            }
            if (skinned) {
                glUniform1i(boneBase, item.paletteOffset);
            } else {
                glUniformMatrix4fv(model, 1, GL_FALSE, &item.model[0][0]);
            }
            glBindVertexArray(mesh->vertexArray);
            glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }

    void renderView(const ViewPass& pass) override {
        if (!frameOpen_) {
            return;
        }
        // Where the camera draws: its render texture, or the scene target at its scale (its
        // multisampled twin when anti-aliasing is on).
        const GlRenderTarget* target = multisample_ ? multisample_.get() : scene_.get();
        PixelRect area = pass.viewport;
        const bool intoTexture = pass.target != nullptr;
        if (intoTexture) {
            RenderTexture* texture = pass.target;
            if (!texture->Create()) {
                return;
            }
            target = static_cast<const GlRenderTarget*>(texture->gpuTarget().get());
            area.y = static_cast<float>(target->height) - (area.y + area.height);
        } else {
            const float sx = static_cast<float>(scene_->width) / static_cast<float>(screenWidth_);
            const float sy = static_cast<float>(scene_->height) / static_cast<float>(screenHeight_);
            area = {area.x * sx, area.y * sy, area.width * sx, area.height * sy};
        }
        const auto x = static_cast<GLint>(std::lround(area.x));
        const auto y = static_cast<GLint>(std::lround(area.y));
        const auto w = static_cast<GLsizei>(std::lround(area.width));
        const auto h = static_cast<GLsizei>(std::lround(area.height));
        if (w <= 0 || h <= 0) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const Matrix4 viewProjection =
            intoTexture ? kFlipY * pass.viewProjection : pass.viewProjection;

        switch (pass.clearFlags) {
            case CameraClearFlags::Skybox:
                // The sky is drawn after the opaque meshes, where they left the far depth.
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(pass.background.r, pass.background.g, pass.background.b,
                             pass.background.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        frontFace_ = intoTexture ? GL_CCW : GL_CW;
        glFrontFace(frontFace_);
        glDisable(GL_BLEND);
        setLitView(pass, viewProjection);
        sendPalettes(pass.bonePalettes);
        for (const DrawItem& item : pass.opaque) {
            drawLit(item);
        }
        if (pass.clearFlags == CameraClearFlags::Skybox) {
            // Behind everything: only the pixels no mesh covered pay for the sky's clouds.
            drawSky(pass);
            glEnable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);
            setLitView(pass, viewProjection);
        }
        if (!pass.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const DrawItem& item : pass.transparent) {
                drawLit(item);
            }
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        drawParticles(pass, viewProjection);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    void present() override {
        if (!frameOpen_) {
            return;
        }
        frameOpen_ = false;
        if (multisample_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_->framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_->framebuffer);
            glBlitFramebuffer(0, 0, multisample_->width, multisample_->height, 0, 0, scene_->width,
                              scene_->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (scene_ != final_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_->framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final_->framebuffer);
            glBlitFramebuffer(0, 0, scene_->width, scene_->height, 0, 0, final_->width,
                              final_->height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, final_->framebuffer);
        imgui_->render(final_->width, final_->height);

        // The finished frame stays in its own target for screenshots; the window gets a copy.
        int windowWidth = 0;
        int windowHeight = 0;
        context_->drawableSize(windowWidth, windowHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, final_->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, final_->width, final_->height, 0, 0, windowWidth, windowHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        context_->swap();
        shown_ = true;
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR && !loggedGlError_) {
            loggedGlError_ = true;  // once: it would repeat every frame
            Log::Error("OpenGL reported error " + std::to_string(error) + " during a frame");
        }
    }

    // Returns false before the first present and leaves the arguments alone. Call it after
    // present: beginFrame clears final_, which then holds an unfinished picture until the next
    // present.
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        if (!shown_ || !final_) {
            return false;
        }
        context_->makeCurrent();
        width = final_->width;
        height = final_->height;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        readTarget(*final_, false, rgba.data());
        return true;
    }

  private:
    // Keeps a target that already has the right size and otherwise replaces it. A failure leaves
    // the pointer null, so the next beginFrame tries again.
    void ensureTarget(std::shared_ptr<GlRenderTarget>& target, int width, int height) {
        if (target && target->width == width && target->height == height) {
            return;
        }
        std::string error;
        target = createRenderTarget(width, height, error);
        if (!target) {
            Log::Error("Renderer: frame target not created: " + error);
        }
    }

    // The multisampled twin of the scene target, rebuilt when the size or the samples asked
    // for change; the GPU's limit caps the samples, and a driver that refuses leaves the scene
    // drawn without (each logged once per change).
    void ensureMultisampleTarget(int asked) {
        const int samples = std::min(asked, maxSamples_);
        if (samples <= 1 || !scene_) {
            if (multisample_ || asked != multisampleAsked_) {
                Log::Info(asked > 1 ? "Renderer: anti-aliasing off (" + std::to_string(asked) +
                                          " samples asked, the GPU offers " +
                                          std::to_string(maxSamples_) + ")"
                                    : std::string("Renderer: anti-aliasing off"));
            }
            multisample_.reset();
            multisampleAsked_ = asked;
            return;
        }
        if (asked == multisampleAsked_ && multisampleWidth_ == scene_->width &&
            multisampleHeight_ == scene_->height) {
            return;
        }
        multisampleAsked_ = asked;
        multisampleWidth_ = scene_->width;
        multisampleHeight_ = scene_->height;
        const bool wasOn = multisample_ != nullptr;
        const int samplesBefore = wasOn ? multisample_->samples : 0;
        multisample_.reset();
        std::string error;
        multisample_ = createMultisampleTarget(scene_->width, scene_->height, samples, error);
        if (!multisample_) {
            Log::Error("Renderer: anti-aliasing off: " + error);
        } else if (!wasOn || samplesBefore != samples) {
            Log::Info("Renderer: anti-aliasing " + std::to_string(samples) + "x multisampling" +
                      (samples < asked
                           ? " (" + std::to_string(asked) + " asked, the most the GPU offers)"
                           : std::string()));
        }
    }

    bool ensureShadowMap() {
        if (shadowFramebuffer_ || shadowsFailed_) {
            return !shadowsFailed_;
        }
        if (!makeDepthTarget(cityShadowMap_, cityShadowFramebuffer_, false) ||
            !makeDepthTarget(shadowMap_, shadowFramebuffer_, true)) {
            Log::Error("Renderer: shadow map framebuffer incomplete; shadows off");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &shadowFramebuffer_);
            glDeleteTextures(1, &shadowMap_);
            shadowMap_ = 0;
            shadowsFailed_ = true;
            return false;
        }
        cityRevision_ = 0;
        movedOver_ = {0, 0, kShadowMapSize, kShadowMapSize};
        return true;
    }

    // A square depth texture of the shadow map's size and its framebuffer; `sampled`: read
    // with depth comparison by the lit shader.
    static bool makeDepthTarget(GLuint& texture, GLuint& framebuffer, bool sampled) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        const GLint filter = sampled ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (sampled) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void drawSky(const ViewPass& pass) {
        const SkySetup& sky = pass.sky;
        GLuint texture = 0;
        int mode = 0;
        if (!sky.gradient) {
            texture = sky.texture ? sky.texture->glName() : 0;
            mode = texture != 0 ? 2 : 1;
        }
        const GlProgram* program = skyProgram(mode);
        if (!program) {
            return;
        }
        const GlProgram& p = *program;
        // At the far plane, depth-tested: it fills what the opaque meshes left.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(p.id());
        glUniformMatrix4fv(p.uniform("uInverseViewProjection"), 1, GL_FALSE,
                           &pass.inverseViewProjection[0][0]);
        glUniform3fv(p.uniform("uTop"), 1, &sky.top[0]);
        glUniform3fv(p.uniform("uHorizon"), 1, &sky.horizon[0]);
        glUniform3fv(p.uniform("uGround"), 1, &sky.ground[0]);
        glUniform4f(p.uniform("uColor"), sky.color.r, sky.color.g, sky.color.b, sky.color.a);
        glUniform3fv(p.uniform("uSunDirection"), 1, &pass.lighting.sunDirection[0]);
        glUniform3fv(p.uniform("uSunColor"), 1, &pass.lighting.sunColor[0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(emptyArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    // Begins the lit draws of a view: each variant gets the view's uniforms when it first
    // draws in it.
    void setLitView(const ViewPass& pass, const Matrix4& viewProjection) {
        litPass_ = &pass;
        litViewProjection_ = viewProjection;
        litShadows_ = pass.lighting.shadows && shadowMap_ != 0;
        litFog_ = fogCode(pass.lighting.fog, pass.lighting.fogMode);
        ++viewSerial_;
        boundLit_ = nullptr;
        texturedMaterial_ = nullptr;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, litShadows_ ? shadowMap_ : 0);
        glActiveTexture(GL_TEXTURE0);
    }

    // The lit variant `v`, built on first use with its samplers on their units; nullptr when
    // it does not build.
    LitSlot* litSlot(const LitVariant& v) {
        LitSlot& slot = litSlots_[static_cast<std::size_t>(v.index())];
        if (slot.program) {
            return &slot;
        }
        bool built = false;
        GlProgram* program =
            litPrograms_.get(static_cast<std::size_t>(v.index()), v.defines(), &built);
        if (!program) {
            return nullptr;
        }
        const GlProgram& p = *program;
        slot.program = program;
        slot.u = {p.uniform("uModel"),          p.uniform("uNormalMatrix"),
                  p.uniform("uViewProjection"), p.uniform("uLightViewProjection"),
                  p.uniform("uColor"),          p.uniform("uEmissive"),
                  p.uniform("uSunDirection"),   p.uniform("uSunColor"),
                  p.uniform("uAmbient"),        p.uniform("uCameraPosition"),
                  p.uniform("uFogColor"),       p.uniform("uFogDensity"),
                  p.uniform("uFogStart"),       p.uniform("uFogEnd"),
                  p.uniform("uShadowTexel"),    p.uniform("uBoneBase")};
        // Samplers of different kinds must sit on different texture units.
        glUseProgram(p.id());
        glUniform1i(p.uniform("uTexture"), 0);
        glUniform1i(p.uniform("uShadowMap"), 1);
        glUniform1i(p.uniform("uBonePalette"), kPaletteUnit);
        boundLit_ = nullptr;
        return &slot;
    }

    // Binds the lit variant `v` for a draw of the current view, its view uniforms sent first
    // when this view has not used it yet.
    LitSlot* useLit(const LitVariant& v) {
        LitSlot* slot = litSlot(v);
        if (!slot) {
            return nullptr;
        }
        if (slot != boundLit_) {
            glUseProgram(slot->program->id());
            boundLit_ = slot;
        }
        if (slot->viewSerial != viewSerial_) {
            slot->viewSerial = viewSerial_;
            slot->material = nullptr;
            slot->boneBase = -1;
            const LitUniforms& u = slot->u;
            const SceneLighting& l = litPass_->lighting;
            glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &litViewProjection_[0][0]);
            glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, &l.lightViewProjection[0][0]);
            glUniform3fv(u.sunDirection, 1, &l.sunDirection[0]);
            glUniform3fv(u.sunColor, 1, &l.sunColor[0]);
            glUniform3fv(u.ambient, 1, &l.ambient[0]);
            glUniform3fv(u.cameraPosition, 1, &litPass_->cameraPosition[0]);
            setFog({u.fogColor, u.fogDensity, u.fogStart, u.fogEnd}, l);
            glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
        }
        return slot;
    }

    GlProgram* shadowProgram(std::size_t variant) {
        bool built = false;
        GlProgram* program = shadowPrograms_.get(
            variant, variant == kShadowSkinned ? "#define SKINNED\n" : "", &built);
        if (built) {
            glUseProgram(program->id());
            glUniform1i(program->uniform("uBonePalette"), kPaletteUnit);
        }
        return program;
    }

    GlProgram* skyProgram(int mode) {
        bool built = false;
        GlProgram* program =
            skyPrograms_.get(static_cast<std::size_t>(mode),
                             "#define SKY_MODE " + std::to_string(mode) + "\n", &built);
        if (built) {
            glUseProgram(program->id());
            glUniform1i(program->uniform("uTexture"), 0);
        }
        return program;
    }

    GlProgram* particleProgram(int fog) {
        return particlePrograms_.get(static_cast<std::size_t>(fog),
                                     "#define FOG_MODE " + std::to_string(fog) + "\n");
    }

    // A skinned mesh whose bones were not gathered this frame would be drawn unbent at the
    // origin: such an item is left out.
    static bool hasBones(const DrawItem& item) {
        return item.paletteOffset >= 0 || item.mesh->skin.empty();
    }

    // Sends the bone matrices gathered since the last pass of this frame (the list only grows
    // within a frame) and binds them for the programs.
    void sendPalettes(const std::vector<Matrix4>* palettes) {
        if (palettes && palettes->size() > palettesSent_) {
            glBindBuffer(GL_TEXTURE_BUFFER, paletteBuffer_);
            glBufferData(GL_TEXTURE_BUFFER,
                         static_cast<GLsizeiptr>(palettes->size() * sizeof(Matrix4)),
                         palettes->data(), GL_STREAM_DRAW);
            glBindBuffer(GL_TEXTURE_BUFFER, 0);
            palettesSent_ = palettes->size();
        }
        glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
        glBindTexture(GL_TEXTURE_BUFFER, paletteTexture_);
        glActiveTexture(GL_TEXTURE0);
    }

    void drawLit(const DrawItem& item) {
        GlMesh* mesh = meshBuffers(*item.mesh);
        if (!mesh || mesh->indexCount == 0 || !hasBones(item)) {
            return;
        }
        const Material& m = *item.material;
        const GLuint texture = m.mainTexture ? m.mainTexture->glName() : 0;
        const bool skinned = item.paletteOffset >= 0;
        const LitVariant variant = litVariantFor(m, texture != 0, skinned, litShadows_, litFog_);
        LitSlot* slot = useLit(variant);
        if (!slot) {
            return;
        }
        const LitUniforms& u = slot->u;
        if (skinned && item.paletteOffset != slot->boneBase) {
            slot->boneBase = item.paletteOffset;
            glUniform1i(u.boneBase, slot->boneBase);
        }
        if (item.material != slot->material) {
            glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform3f(u.emissive, m.emissive.r, m.emissive.g, m.emissive.b);
            slot->material = item.material;
        }
        if (item.material != texturedMaterial_) {
            glBindTexture(GL_TEXTURE_2D, texture);
            texturedMaterial_ = item.material;
        }
        const glm::mat3 linear(item.model);
        if (!skinned) {
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
            if (variant.lit) {
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
                glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            }
        }
        // A mirroring transform reverses the winding of its triangles.
        const bool mirrored = glm::determinant(linear) < 0.0f;
        if (mirrored) {
            glFrontFace(frontFace_ == GL_CW ? GL_CCW : GL_CW);
        }
        glBindVertexArray(mesh->vertexArray);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        if (mirrored) {
            glFrontFace(frontFace_);
        }
    }

    void drawParticles(const ViewPass& pass, const Matrix4& viewProjection) {
        if (pass.alphaParticles.empty() && pass.additiveParticles.empty()) {
            return;
        }
        const GlProgram* program =
            particleProgram(fogCode(pass.lighting.fog, pass.lighting.fogMode));
        if (!program) {
            return;
        }
        const GlProgram& p = *program;
        glUseProgram(p.id());
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(p.uniform("uCameraPosition"), 1, &pass.cameraPosition[0]);
        setFog({p.uniform("uFogColor"), p.uniform("uFogDensity"), p.uniform("uFogStart"),
                p.uniform("uFogEnd")},
               pass.lighting);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBindVertexArray(particleArray_);
        const GLint additive = p.uniform("uAdditive");
        if (!pass.alphaParticles.empty()) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glUniform1i(additive, 0);
            drawSprites(pass.alphaParticles);
        }
        if (!pass.additiveParticles.empty()) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glUniform1i(additive, 1);
            drawSprites(pass.additiveParticles);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Expects four vertices per sprite, in order around the quad. Sprite 1 starts at vertex 4 and
    // gets indices 4, 5, 6 and 4, 6, 7. The pattern does not depend on the vertex data, so it is
    // uploaded again only when more sprites arrive than it covers.
    void drawSprites(const std::vector<ParticleVertex>& vertices) {
        const std::size_t sprites = vertices.size() / 4;
        if (sprites > indexedSprites_) {
            // Two triangles per sprite; the index list only ever grows.
            std::vector<std::uint32_t> indices;
            indices.reserve(sprites * 6);
            for (std::uint32_t s = 0; s < sprites; ++s) {
                const std::uint32_t b = s * 4;
                indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_DYNAMIC_DRAW);
            indexedSprites_ = sprites;
        }
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sprites * 6), GL_UNSIGNED_INT, nullptr);
    }

    std::shared_ptr<GlContext> context_;  // first: outlives every GL object below
    GlProgramVariants litPrograms_{"lit", shaders::kLitVertex, shaders::kLitFragment,
                                   LitVariant::kCount};
    GlProgramVariants shadowPrograms_{"shadow", shaders::kShadowVertex, shaders::kShadowFragment,
                                      2};
    GlProgramVariants skyPrograms_{"sky", shaders::kSkyVertex, shaders::kSkyFragment, kSkyModes};
    GlProgramVariants particlePrograms_{"particle", shaders::kParticleVertex,
                                        shaders::kParticleFragment, kFogCodes};
    std::array<LitSlot, LitVariant::kCount> litSlots_{};
    // The view the lit draws belong to (set by `setLitView`).
    const ViewPass* litPass_ = nullptr;
    Matrix4 litViewProjection_{1.0f};
    bool litShadows_ = false;
    int litFog_ = 0;
    std::uint64_t viewSerial_ = 0;
    LitSlot* boundLit_ = nullptr;
    const Material* texturedMaterial_ = nullptr;  // whose texture unit 0 holds in this view
    std::unique_ptr<GlImGui> imgui_;
    std::shared_ptr<GlRenderTarget> final_;        // the finished frame at screen size
    std::shared_ptr<GlRenderTarget> scene_;        // the 3D scene at its scale (final_ at 1)
    std::shared_ptr<GlRenderTarget> multisample_;  // scene_'s multisampled twin, or none
    GLint maxSamples_ = 0;
    int multisampleAsked_ = 0;  // what the target above was last built for
    int multisampleWidth_ = 0;
    int multisampleHeight_ = 0;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowMap_ = 0;
    // The still city's depth, kept between frames and copied into `shadowMap_` before the
    // moving casters are drawn over it.
    GLuint cityShadowFramebuffer_ = 0;
    GLuint cityShadowMap_ = 0;
    std::uint64_t cityRevision_ = 0;  // of the city depth kept
    TexelRect movedOver_;             // where `shadowMap_` differs from the kept city depth
    bool shadowsFailed_ = false;      // the driver refused the shadow targets
    GLuint emptyArray_ = 0;
    GLuint particleArray_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint particleIndices_ = 0;
    std::size_t indexedSprites_ = 0;
    GLuint paletteBuffer_ = 0;
    GLuint paletteTexture_ = 0;
    std::size_t palettesSent_ = 0;  // bone matrices of this frame already in the buffer
    std::size_t maxPaletteTexels_ = 0;
    GLenum frontFace_ = GL_CW;
    int screenWidth_ = 1;
    int screenHeight_ = 1;
    bool frameOpen_ = false;
    bool shown_ = false;
    bool loggedGlError_ = false;
};

}  // namespace

// Returns nullptr after logging the reason when init fails; the partly built backend is destroyed
// on that path.
std::unique_ptr<RenderBackend> createGlBackend(std::shared_ptr<GlContext> context) {
    auto backend = std::make_unique<GlBackend>(std::move(context));
    std::string error;
    if (!backend->init(error)) {
        Log::Error("Renderer: " + error);
        return nullptr;
    }
    return backend;
}

}  // namespace platform
