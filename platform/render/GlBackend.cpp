#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlImGui.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

constexpr int kShadowMapSize = 2048;

// Uniform locations of the lit program.
struct LitUniforms {
    GLint model, normalMatrix, viewProjection, lightViewProjection;
    GLint color, emissive, useTexture, unlit;
    GLint sunDirection, sunColor, ambient, cameraPosition;
    GLint fogMode, fogColor, fogDensity, fogStart, fogEnd;
    GLint shadows, shadowTexel, boneBase;
};

// Texture unit of the bone palette buffer in the lit and shadow programs (0 holds the surface
// texture, 1 the shadow map).
constexpr GLint kPaletteUnit = 2;

// Uniform locations of the fog block shared by the lit and particle programs.
struct FogUniforms {
    GLint mode, color, density, start, end;
};

int fogModeCode(const SceneLighting& l) {
    if (!l.fog) {
        return 0;
    }
    switch (l.fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

void setFog(const FogUniforms& u, const SceneLighting& l) {
    glUniform1i(u.mode, fogModeCode(l));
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
        if (!lit_.build("lit", shaders::kLitVertex, shaders::kLitFragment, error) ||
            !shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
            !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
            !particle_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                             error)) {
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
        const GlProgram& p = lit_;
        litU_ = {p.uniform("uModel"),          p.uniform("uNormalMatrix"),
                 p.uniform("uViewProjection"), p.uniform("uLightViewProjection"),
                 p.uniform("uColor"),          p.uniform("uEmissive"),
                 p.uniform("uUseTexture"),     p.uniform("uUnlit"),
                 p.uniform("uSunDirection"),   p.uniform("uSunColor"),
                 p.uniform("uAmbient"),        p.uniform("uCameraPosition"),
                 p.uniform("uFogMode"),        p.uniform("uFogColor"),
                 p.uniform("uFogDensity"),     p.uniform("uFogStart"),
                 p.uniform("uFogEnd"),         p.uniform("uShadows"),
                 p.uniform("uShadowTexel"),    p.uniform("uBoneBase")};
        // Samplers of different kinds must sit on different texture units.
        glUseProgram(lit_.id());
        glUniform1i(lit_.uniform("uTexture"), 0);
        glUniform1i(lit_.uniform("uShadowMap"), 1);
        glUniform1i(lit_.uniform("uBonePalette"), kPaletteUnit);
        glUseProgram(shadow_.id());
        glUniform1i(shadow_.uniform("uBonePalette"), kPaletteUnit);
        glUseProgram(sky_.id());
        glUniform1i(sky_.uniform("uTexture"), 0);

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
        if (!cityChanged && pass.casters.empty() && mapHoldsOnlyCity_) {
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
        glUseProgram(shadow_.id());
        glUniformMatrix4fv(shadow_.uniform("uLightViewProjection"), 1, GL_FALSE,
                           &pass.lightViewProjection[0][0]);
        if (cityChanged) {
            glBindFramebuffer(GL_FRAMEBUFFER, cityShadowFramebuffer_);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawCasters(pass.cityCasters);
            cityRevision_ = pass.cityRevision;
        }
        // The moving casters go over a fresh copy of the kept city depth.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, cityShadowFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
        glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize,
                          kShadowMapSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        sendPalettes(pass.bonePalettes);
        drawCasters(pass.casters);
        mapHoldsOnlyCity_ = pass.casters.empty();
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
    }

    // Draws shadow casters with the shadow program bound.
    void drawCasters(const std::vector<DrawItem>& casters) {
        const GLint model = shadow_.uniform("uModel");
        const GLint boneBase = shadow_.uniform("uBoneBase");
        GLint lastBase = -1;
        glUniform1i(boneBase, lastBase);
        for (const DrawItem& item : casters) {
            GlMesh* mesh = meshBuffers(*item.mesh);
            if (!mesh || mesh->indexCount == 0 || !hasBones(item)) {
                continue;
            }
            if (item.paletteOffset != lastBase) {
                lastBase = item.paletteOffset;
                glUniform1i(boneBase, lastBase);
            }
            glUniformMatrix4fv(model, 1, GL_FALSE, &item.model[0][0]);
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
        mapHoldsOnlyCity_ = false;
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
        // At the far plane, depth-tested: it fills what the opaque meshes left.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(sky_.id());
        glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                           &pass.inverseViewProjection[0][0]);
        glUniform1i(sky_.uniform("uMode"), mode);
        glUniform3fv(sky_.uniform("uTop"), 1, &sky.top[0]);
        glUniform3fv(sky_.uniform("uHorizon"), 1, &sky.horizon[0]);
        glUniform3fv(sky_.uniform("uGround"), 1, &sky.ground[0]);
        glUniform4f(sky_.uniform("uColor"), sky.color.r, sky.color.g, sky.color.b, sky.color.a);
        glUniform3fv(sky_.uniform("uSunDirection"), 1, &pass.lighting.sunDirection[0]);
        glUniform3fv(sky_.uniform("uSunColor"), 1, &pass.lighting.sunColor[0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(emptyArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    void setLitView(const ViewPass& pass, const Matrix4& viewProjection) {
        const SceneLighting& l = pass.lighting;
        glUseProgram(lit_.id());
        glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniformMatrix4fv(litU_.lightViewProjection, 1, GL_FALSE, &l.lightViewProjection[0][0]);
        glUniform3fv(litU_.sunDirection, 1, &l.sunDirection[0]);
        glUniform3fv(litU_.sunColor, 1, &l.sunColor[0]);
        glUniform3fv(litU_.ambient, 1, &l.ambient[0]);
        glUniform3fv(litU_.cameraPosition, 1, &pass.cameraPosition[0]);
        setFog({litU_.fogMode, litU_.fogColor, litU_.fogDensity, litU_.fogStart, litU_.fogEnd}, l);
        const bool shadows = l.shadows && shadowMap_ != 0;
        glUniform1i(litU_.shadows, shadows ? 1 : 0);
        glUniform1f(litU_.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);
        glActiveTexture(GL_TEXTURE0);
        lastMaterial_ = nullptr;
        lastBoneBase_ = -1;
        glUniform1i(litU_.boneBase, lastBoneBase_);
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
        if (item.paletteOffset != lastBoneBase_) {
            lastBoneBase_ = item.paletteOffset;
            glUniform1i(litU_.boneBase, lastBoneBase_);
        }
        if (item.material != lastMaterial_) {
            const Material& m = *item.material;
            glUniform4f(litU_.color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform3f(litU_.emissive, m.emissive.r, m.emissive.g, m.emissive.b);
            glUniform1i(litU_.unlit, m.unlit ? 1 : 0);
            const GLuint texture = m.mainTexture ? m.mainTexture->glName() : 0;
            glUniform1i(litU_.useTexture, texture != 0 ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, texture);
            lastMaterial_ = item.material;
        }
        const glm::mat3 linear(item.model);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(litU_.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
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
        glUseProgram(particle_.id());
        glUniformMatrix4fv(particle_.uniform("uViewProjection"), 1, GL_FALSE,
                           &viewProjection[0][0]);
        glUniform3fv(particle_.uniform("uCameraPosition"), 1, &pass.cameraPosition[0]);
        setFog({particle_.uniform("uFogMode"), particle_.uniform("uFogColor"),
                particle_.uniform("uFogDensity"), particle_.uniform("uFogStart"),
                particle_.uniform("uFogEnd")},
               pass.lighting);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBindVertexArray(particleArray_);
        const GLint additive = particle_.uniform("uAdditive");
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
    GlProgram lit_;
    GlProgram shadow_;
    GlProgram sky_;
    GlProgram particle_;
    LitUniforms litU_{};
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
    bool mapHoldsOnlyCity_ = false;   // `shadowMap_` equals the kept city depth
    bool shadowsFailed_ = false;      // the driver refused the shadow targets
    GLuint emptyArray_ = 0;
    GLuint particleArray_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint particleIndices_ = 0;
    std::size_t indexedSprites_ = 0;
    const Material* lastMaterial_ = nullptr;
    GLint lastBoneBase_ = -1;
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
