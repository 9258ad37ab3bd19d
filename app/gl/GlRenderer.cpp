/*
 * Renders one frame from the engine's main camera into whichever framebuffer is bound when Render
 * is called, then draws the overlay on top. DrawCamera fits the sun's shadows, builds the render
 * queue, fills the shadow map and draws opaque meshes, sky, texts, transparent meshes and
 * particles in that order. The order matters because depth writes and blending change between the
 * steps. View carries the matrices and the adjusted fog range through the frame, while material_
 * and frontFace_ mirror GL state to skip repeated calls and must be reset whenever other code
 * changes that state.
 */
#include "app/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/gl/GlDriver.h"
#include "app/gl/GlVertexLayout.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

// SetFrameUniforms uploads as many lights as were selected, so the shader's uniform arrays have to
// hold the largest selection.
static_assert(LocalLights::kMax <= GlMeshShader::kMaxLocalLights);

namespace {

// The camera's projection (glm::perspectiveLH_NO, as engine::Camera makes it) with the far plane
// at `farPlane` instead.
glm::mat4 WithFarPlane(glm::mat4 projection, float nearPlane, float farPlane) {
    // Only these two entries depend on the far plane, so field of view and aspect stay untouched.
    // With near 1 and far 3 they become 2 and -3: depth 1 maps to (2 - 3) / 1 = -1 and depth 3 to
    // (6 - 3) / 3 = 1.
    projection[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    projection[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return projection;
}

// Clip space (-1..1) to texture space (0..1), where the shadow map is looked up.
const glm::mat4 kClipToTexture =
    glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));

}  // namespace

// The overlay painter keeps a reference to resources_, so the overlay and the scene look up their
// textures in the same place.
GlRenderer::GlRenderer() : overlay_(resources_) {}

GlRenderer::~GlRenderer() {
    if (textVao_ != 0) {
        glDeleteVertexArrays(1, &textVao_);
    }
}

bool GlRenderer::Initialize(std::string* error) {
    // Stops at the first part that fails, leaving that part's reason in error.
    if (!meshShader_.Build(error) || !shadowMap_.Initialize(error) || !sky_.Initialize(error)) {
        return false;
    }
    // Asked once here; Render uses the answer in every frame to turn multisampling off.
    softwareDriver_ = GlDriver::IsSoftware();
    if (!particles_.Initialize(error)) {
        *error = "particle " + *error;
        return false;
    }
    if (!overlay_.Initialize(error)) {
        return false;
    }
    // Text quads use the mesh layout so they go through the same shader.
    glGenVertexArrays(1, &textVao_);
    textBuffer_.Create();
    glBindVertexArray(textVao_);
    // Bound before Apply, because the vertex array records the buffer its attributes are set from.
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_.id());
    GlVertexLayout::kMesh.Apply();
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The counters are gathered in frame_ and copied to lastFrame_ at the end, so lastFrame_ holds
    // the totals of a finished frame.
    frame_ = {};
    // Asked first: making the targets below binds framebuffers of their own.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    destination_ = static_cast<unsigned int>(bound);
    quality_ = engine::RenderQuality::Current();
    if (softwareDriver_) {
        // Shading every sample on the CPU more than doubled the frame at 4x.
        quality_.msaaSamples = 1;
    }
    // Resized before DrawCamera, because FitShadows fits the shadow frustum to the map's size.
    shadowMap_.Resize(quality_.shadowMapSize);

    engine::Camera* camera = engine::Camera::main();
    if (camera != nullptr) {
        DrawCamera(*camera, width, height);
    } else {
        // With no camera the frame is cleared to black and the overlay is still drawn.
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    overlay_.Begin(width, height);
    engine::Overlay::DrawAll(overlay_);
    overlay_.End();
    frame_.drawCalls += overlay_.drawCalls();
    // Comes after the overlay, which looks up textures in resources_ as well.
    resources_.EndFrame();
    lastFrame_ = frame_;
}

GlRenderer::View GlRenderer::ViewOf(const engine::Camera& camera) const {
    View result;
    result.view = camera.worldToCameraMatrix();
    result.eye = camera.transform().position();
    result.projection = camera.projectionMatrix();
    // The near plane stays above 0 and the far plane slightly beyond it, so WithFarPlane never
    // divides by zero.
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    const float cameraFar = std::max(camera.farClipPlane, nearPlane * 1.001f);
    // A draw distance of 0 or less means no limit.
    const float drawDistance = quality_.drawDistance > 0.0f
                                   ? std::max(quality_.drawDistance, nearPlane * 1.001f)
                                   : std::numeric_limits<float>::max();
    result.farDistance = std::min(cameraFar, drawDistance);
    // The matrix is changed only when the draw distance is the shorter one: a camera far plane of
    // 1000 and a draw distance of 400 give a far plane of 400.
    if (result.farDistance < cameraFar) {
        result.projection = WithFarPlane(result.projection, nearPlane, result.farDistance);
    }
    result.fogStart = engine::RenderSettings::fogStartDistance;
    result.fogEnd = engine::RenderSettings::fogEndDistance;
    // Fog from 100 to 500 with a draw distance of 400 is scaled by 0.8 to run from 80 to 400.
    // Geometry is then fully fogged where the far plane cuts it off, instead of vanishing in plain
    // sight.
    if (result.fogEnd > drawDistance) {
        // The same fog, squeezed to end where drawing does.
        result.fogStart *= drawDistance / result.fogEnd;
        result.fogEnd = drawDistance;
    }
    return result;
}

bool GlRenderer::FitShadows(const engine::Camera& camera, const View& view,
                            const engine::Light* sun) {
    // Each of these would leave the shadow pass without effect. The comparisons are written as !(x
    // > 0) so that NaN is turned down too.
    if (sun == nullptr || !sun->shadows || !shadowMap_.ready() || !(sun->intensity > 0.0f) ||
        !(quality_.shadowDistance > 0.0f) || !(engine::RenderSettings::shadowStrength > 0.0f)) {
        return false;
    }
    ShadowFrustum::View part;
    part.position = view.eye;
    part.forward = camera.transform().forward();
    // Kept below 180 degrees, where the tangent of the half angle grows without bound.
    part.fieldOfView = glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f));
    part.aspect = camera.aspect();
    part.nearDistance = std::max(camera.nearClipPlane, 1e-4f);
    // The near part of the view that gets sun shadows.
    part.farDistance =
        std::max(std::min(quality_.shadowDistance, view.farDistance), part.nearDistance);
    // Kept for SetFrameUniforms, which tells the shader how far from the eye shadows reach.
    shadowDistance_ = part.farDistance;
    // Far enough towards the sun for the tallest building outside the view to cast into it.
    const glm::vec3 direction = sun->direction();
    // The lower the sun, the longer the shadows: a direction.y of -0.5 gives twice kTallestCaster.
    // The floor of 0.05 limits the factor to 20 and also covers a sun at or below the horizon, and
    // the clamp then bounds the result.
    const float reach =
        std::clamp(kTallestCaster / std::max(-direction.y, 0.05f), 20.0f, kShadowCasterReach);
    shadowFrustum_ = ShadowFrustum::Fit(part, direction, shadowMap_.size(), reach);
    // The distance of -1 is the value DrawCamera also passes when no limit shorter than the far
    // plane applies.
    shadowCuller_.Set(shadowFrustum_.viewProjection, view.eye, -1.0f);
    return true;
}

void GlRenderer::DrawCamera(engine::Camera& camera, int width, int height) {
    // The camera learns the pixel size before ViewOf and FitShadows read its projection and
    // aspect.
    camera.SetPixelSize(width, height);
    const View view = ViewOf(camera);
    const engine::Light* sun = engine::Light::main();
    const bool shadows = FitShadows(camera, view, sun);

    engine::ViewCuller culler;
    const bool fog = engine::RenderSettings::fog;
    // Past the end of the fog everything has the fog's colour, so it can be culled: fog ending at
    // 300 with a far distance of 1000 gives 300. Without fog a limit is passed only if the draw
    // distance shortened the view.
    const float farthest =
        fog ? std::min(view.fogEnd, view.farDistance)
            : (view.farDistance < camera.farClipPlane ? view.farDistance : -1.0f);
    culler.Set(view.projection * view.view, view.eye, farthest);
    // Sorts the renderers into the lists used below. Without shadows the second culler is null.
    // The queue's culler is used again for local lights and texts, so Build has to run before
    // both.
    queue_.Build(culler, view.eye, shadows ? &shadowCuller_ : nullptr);
    frame_.culled += queue_.culled();
    // Culled renderers never reach DrawMesh, which would look their resources up, so these are
    // reported in use here.
    for (const engine::MeshRenderer* renderer : queue_.culledRenderers()) {
        KeepResources(*renderer);
    }
    if (shadows) {
        // Rendered before the view target is bound, as the shadow pass draws into a target of its
        // own. Its draw calls are counted both separately and in the frame's total.
        frame_.shadowDrawCalls = shadowMap_.Render(queue_.casters(), shadowFrustum_.viewProjection,
                                                   view.eye, engine::Time::time(), resources_);
        frame_.drawCalls += frame_.shadowDrawCalls;
    }
    localLights_.Select(engine::Light::Enabled(), view.eye, queue_.culler(),
                        quality_.maxLocalLights);

    const bool multisampled = BindViewTarget(width, height);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes off the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == engine::Camera::ClearFlags::SolidColor) {
        const glm::vec4 c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
    } else {
        // Nothing under the view to keep: what shows through is black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const bool sky =
        engine::RenderSettings::sky && camera.clearFlags == engine::Camera::ClearFlags::SolidColor;
    const GlMeshShader::Features features{.shadows = shadows,
                                          .softShadows = shadows && quality_.softShadows,
                                          .localLights = localLights_.count() > 0,
                                          .weather = engine::RenderSettings::wetness > 0.0f ||
                                                     engine::RenderSettings::snowCover > 0.0f,
                                          .emission = engine::RenderSettings::emission > 0.0f};
    // glUniform calls act on the program in use, so the variant is chosen before the frame's
    // uniforms are set.
    meshShader_.Use(features);
    SetFrameUniforms(view, sun, shadows, sky);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface exactly at the cleared depth of 1.0 is still drawn.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our front faces wind clockwise on screen (left-handed world, see engine/render/Mesh.h).
    glFrontFace(GL_CW);
    // Set together with a direct glFrontFace call, since the remembered value may not match the GL
    // state at the start of a frame. From here on changes go through SetFrontFace.
    frontFace_ = GL_CW;
    // The previous frame's overlay and particles bound other textures and programs, so the first
    // material has to send everything again.
    material_.valid = false;
    glUniform1f(meshShader_.uniforms().alphaCutoff, 0.0f);

    glDisable(GL_BLEND);
    DrawMeshes(queue_.opaque());
    if (sky) {
        DrawSky(view, sun);
        // The sky is drawn with another program. Uniform values belong to their program, so those
        // set before the sky are still there when the mesh shader returns.
        meshShader_.Use(features);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Texts come while depth writes are still on, so they hide transparent surfaces that lie
    // behind them.
    DrawTexts();
    // Transparent meshes are tested against depth but write none, so one does not cut away another
    // drawn after it.
    glDepthMask(GL_FALSE);
    DrawMeshes(queue_.transparent());
    glBindVertexArray(0);
    // Rain and snow last: blended over everything, hidden by what stands nearer.
    GlParticlePainter::FogParams particleFog = GlParticlePainter::FogParams::FromSettings();
    // The settings hold the unscaled range. The view's range is used instead, so particles fade
    // out at the same distance as the meshes.
    particleFog.start = view.fogStart;
    particleFog.end = view.fogEnd;
    particles_.Draw(camera, view.view, view.projection, particleFog);
    frame_.drawCalls += particles_.drawCalls();
    // The last transparent mesh may have been mirrored and left the winding reversed.
    SetFrontFace(false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The overlay binds its textures on the first unit.
    glActiveTexture(GL_TEXTURE0);
    // The samples are resolved once the whole scene is drawn and before Render starts on the
    // overlay.
    if (multisampled) {
        multisample_.ResolveInto(destination_);
    }
}

// Returns true when the multisampled target was bound, which obliges the caller to resolve it
// afterwards. With one sample, or if that target can't be had, drawing goes straight to the
// destination.
bool GlRenderer::BindViewTarget(int width, int height) {
    if (quality_.msaaSamples > 1) {
        if (checkedDestination_ != destination_) {
            // The resolve copies into the frame's own target, which wants the same channels.
            GLint alpha = 0;
            glGetFramebufferAttachmentParameteriv(
                GL_DRAW_FRAMEBUFFER, destination_ == 0 ? GL_BACK_LEFT : GL_COLOR_ATTACHMENT0,
                GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
            destinationAlpha_ = alpha > 0;
            checkedDestination_ = destination_;
        }
        if (multisample_.Ensure(width, height, quality_.msaaSamples, destinationAlpha_)) {
            multisample_.Bind();
            return true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination_);
    return false;
}

void GlRenderer::SetFrameUniforms(const View& view, const engine::Light* sun, bool shadows,
                                  bool sky) {
    const GlMeshShader::Uniforms& u = meshShader_.uniforms();
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.eye));
    // Without a sun the direction still points somewhere valid, straight down, and the black
    // colour removes its light.
    const glm::vec3 lightDirection = sun != nullptr ? sun->direction() : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor =
        sun != nullptr ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    const glm::vec3 skyAmbient(engine::RenderSettings::ambientLight);
    const glm::vec3 groundAmbient(engine::RenderSettings::groundAmbient);
    glUniform3fv(u.skyAmbient, 1, glm::value_ptr(skyAmbient));
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(groundAmbient));

    glUniform1f(u.time, engine::Time::time());
    const glm::vec3 wind = engine::RenderSettings::wind;
    glUniform3fv(u.wind, 1, glm::value_ptr(wind));
    glUniform1f(u.emission, std::max(engine::RenderSettings::emission, 0.0f));
    glUniform1f(u.wetness, std::clamp(engine::RenderSettings::wetness, 0.0f, 1.0f));
    glUniform1f(u.snowCover, std::clamp(engine::RenderSettings::snowCover, 0.0f, 1.0f));

    if (shadows) {
        // Applied from right to left: world to the light's clip space, then -1..1 to 0..1, so a
        // point in the middle of the map lands at 0.5.
        const glm::mat4 toMap = kClipToTexture * shadowFrustum_.viewProjection;
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(toMap));
        // The size of one texel in texture coordinates, such as 1/2048 for a map 2048 wide.
        const float texel = 1.0f / static_cast<float>(shadowMap_.size());
        glUniform2f(u.shadowTexel, texel, texel);
        glUniform1f(u.shadowStrength,
                    std::clamp(engine::RenderSettings::shadowStrength, 0.0f, 1.0f));
        glUniform1f(u.shadowDistance, shadowDistance_);
        glUniform1f(u.shadowNormalOffset, shadowFrustum_.texelSize);
        // The shadow map sits on a unit of its own, and unit 0 is made active again for the code
        // that follows.
        glActiveTexture(GL_TEXTURE0 + GlMeshShader::kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }

    const int lights = localLights_.count();
    glUniform1i(u.localCount, lights);
    // The arrays are uploaded from the address of their first element, which is read only when
    // there is a light.
    if (lights > 0) {
        glUniform3fv(u.localPosition, lights, glm::value_ptr(localLights_.positions()[0]));
        glUniform3fv(u.localColor, lights, glm::value_ptr(localLights_.colors()[0]));
        glUniform3fv(u.localDirection, lights, glm::value_ptr(localLights_.directions()[0]));
        glUniform4fv(u.localCone, lights, glm::value_ptr(localLights_.cones()[0]));
    }

    glUniform1i(u.fog, engine::RenderSettings::fog ? 1 : 0);
    const glm::vec3 fogColor(engine::RenderSettings::fogColor);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor));
    // Taken from the view rather than the settings, because ViewOf may have shortened the range to
    // the draw distance.
    glUniform1f(u.fogStart, view.fogStart);
    glUniform1f(u.fogEnd, view.fogEnd);
    glUniform1i(u.skyFog, sky ? 1 : 0);
    const glm::vec3 top(engine::RenderSettings::skyTopColor);
    const glm::vec3 horizon(engine::RenderSettings::skyHorizonColor);
    glUniform3fv(u.skyTopColor, 1, glm::value_ptr(top));
    glUniform3fv(u.skyHorizonColor, 1, glm::value_ptr(horizon));
}

void GlRenderer::DrawSky(const View& view, const engine::Light* sun) {
    // The light's direction points away from the sun, so it is negated. Without a sun the vector
    // is zero and the colour white.
    const glm::vec3 towardsSun = sun != nullptr ? -sun->direction() : glm::vec3(0.0f);
    const glm::vec3 sunColor = sun != nullptr ? glm::vec3(sun->color) : glm::vec3(1.0f);
    sky_.Draw(view.view, view.projection, towardsSun, sunColor);
    ++frame_.drawCalls;
}

void GlRenderer::DrawMeshes(const std::vector<engine::RenderQueue::Item>& items) {
    for (const engine::RenderQueue::Item& item : items) {
        DrawMesh(item);
    }
}

// Draws one queue item, with the transform and winding set once and a material chosen per
// sub-mesh. It relies on the mesh shader being in use with its frame uniforms set.
void GlRenderer::DrawMesh(const engine::RenderQueue::Item& item) {
    const engine::MeshRenderer& renderer = *item.renderer;
    const engine::Mesh& mesh = *renderer.mesh;
    SetModel(item.localToWorld);
    // A mirrored transform turns the triangles over.
    SetFrontFace(glm::determinant(glm::mat3(item.localToWorld)) < 0.0f);
    // Bound every time: an upload unbinds the vertex array.
    glBindVertexArray(resources_.Mesh(mesh).vao);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const engine::Mesh::SubMesh part = mesh.GetSubMesh(s);
        if (part.indexCount == 0) {
            continue;
        }
        // Sub-meshes past the last material share the last one.
        const size_t index = std::min(static_cast<size_t>(s), renderer.materials.size() - 1);
        // With 2 materials, sub-mesh 5 uses index 1. A null material leaves its sub-mesh undrawn.
        const engine::Material* material = renderer.materials[index].get();
        if (material == nullptr) {
            continue;
        }
        UseMaterial(*material);
        // The last argument is a byte offset into the bound index buffer: an indexStart of 300
        // means 1200 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(part.indexStart * sizeof(uint32_t)));
        ++frame_.drawCalls;
    }
}

void GlRenderer::SetModel(const glm::mat4& model) {
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // multiplies a normal's x by 0.5. The shader gets it ready made, which saves an inverse per
    // vertex.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const GlMeshShader::Uniforms& u = meshShader_.uniforms();
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

void GlRenderer::SetFrontFace(bool mirrored) {
    const int face = mirrored ? GL_CCW : GL_CW;
    if (face != frontFace_) {
        glFrontFace(static_cast<GLenum>(face));
        frontFace_ = face;
    }
}

// Sends only what differs from the last material, as recorded in material_. Code that sets these
// uniforms or texture units by itself must clear material_.valid, or the next material may wrongly
// skip them.
void GlRenderer::UseMaterial(const engine::Material& material) {
    const GlMeshShader::Uniforms& u = meshShader_.uniforms();
    MaterialState& last = material_;
    // A material without a colour is drawn with white, which leaves its texture unchanged.
    const glm::vec4 color =
        material.HasColor(engine::Material::kColor) ? material.color() : glm::vec4(1.0f);
    if (!last.valid || color != last.color) {
        glUniform4fv(u.color, 1, glm::value_ptr(color));
        last.color = color;
    }
    if (!last.valid || material.unlit != last.unlit) {
        glUniform1i(u.unlit, material.unlit ? 1 : 0);
        last.unlit = material.unlit;
    }
    if (!last.valid || material.snowFree != last.snowFree) {
        glUniform1i(u.snowFree, material.snowFree ? 1 : 0);
        last.snowFree = material.snowFree;
    }
    if (!last.valid || material.sway != last.sway) {
        glUniform1f(u.sway, material.sway);
        last.sway = material.sway;
    }
    const auto mainTex = material.GetTexture(engine::Material::kMainTex);
    const auto decal = material.GetTexture(engine::Material::kDecalMap);
    const auto emissionMap = material.GetTexture(engine::Material::kEmissionMap);
    // A map alone glows in its own colours; a colour alone evenly; both multiply.
    const glm::vec3 emission = material.HasColor(engine::Material::kEmissionColor)
                                   ? glm::vec3(material.GetColor(engine::Material::kEmissionColor))
                                   : glm::vec3(emissionMap != nullptr ? 1.0f : 0.0f);
    if (!last.valid || emission != last.emission) {
        glUniform3fv(u.emissionColor, 1, glm::value_ptr(emission));
        last.emission = emission;
    }
    // A texture can change its contents while its address stays the same. Comparing revisions as
    // well sends such a texture through resources_ again, and 0 stands for no texture.
    const uint64_t mainRevision = mainTex != nullptr ? mainTex->revision() : 0;
    const uint64_t decalRevision = decal != nullptr ? decal->revision() : 0;
    const uint64_t emissionRevision = emissionMap != nullptr ? emissionMap->revision() : 0;
    if (last.valid && mainTex.get() == last.mainTex && decal.get() == last.decal &&
        emissionMap.get() == last.emissionMap && mainRevision == last.mainRevision &&
        decalRevision == last.decalRevision && emissionRevision == last.emissionRevision) {
        return;
    }
    glUniform1i(u.hasMainTex, mainTex != nullptr ? 1 : 0);
    glUniform1i(u.hasDecal, decal != nullptr ? 1 : 0);
    glUniform1i(u.hasEmissionMap, emissionMap != nullptr ? 1 : 0);
    // Each texture is looked up (and uploaded, which binds it) on the unit it is drawn from.
    glActiveTexture(GL_TEXTURE0 + GlMeshShader::kEmissionUnit);
    // A unit without a map gets the white texture, so each sampler has a real texture bound while
    // the flags above tell the shader which maps count.
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(emissionMap.get()));
    glActiveTexture(GL_TEXTURE0 + GlMeshShader::kDecalUnit);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(decal.get()));
    glActiveTexture(GL_TEXTURE0 + GlMeshShader::kMainTexUnit);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(mainTex.get()));
    // These pointers are kept for comparison only and are never followed.
    last.mainTex = mainTex.get();
    last.decal = decal.get();
    last.emissionMap = emissionMap.get();
    last.mainRevision = mainRevision;
    last.decalRevision = decalRevision;
    last.emissionRevision = emissionRevision;
    // Reached whenever the record was invalid, since the early return above requires a valid one.
    // By then all the fields have been filled in.
    last.valid = true;
}

// Reports the mesh and the three kinds of map that UseMaterial would bind, without drawing
// anything. A texture kind added there belongs in this list too.
void GlRenderer::KeepResources(const engine::MeshRenderer& renderer) {
    resources_.Keep(*renderer.mesh);
    for (const auto& material : renderer.materials) {
        if (material == nullptr) {
            continue;
        }
        for (const std::string_view property :
             {engine::Material::kMainTex, engine::Material::kDecalMap,
              engine::Material::kEmissionMap}) {
            if (const auto texture = material->GetTexture(property)) {
                resources_.Keep(*texture);
            }
        }
    }
}

unsigned int GlRenderer::TextureOrWhite(const engine::Texture* texture) {
    return texture != nullptr ? resources_.Texture(*texture) : resources_.WhiteTexture();
}

// Draws all visible texts from one vertex buffer with the mesh shader, one draw call per text
// because each has its own model matrix. Needs the mesh shader in use and the queue built for this
// frame.
void GlRenderer::DrawTexts() {
    if (engine::TextMesh::Enabled().empty()) {
        return;
    }
    auto font = engine::FontAtlas::Default();
    if (font == nullptr) {
        return;
    }
    GatherTexts(*font);
    if (textRuns_.empty()) {
        return;
    }
    const GlMeshShader::Uniforms& u = meshShader_.uniforms();
    glUniform1i(u.unlit, 1);
    glUniform1i(u.hasMainTex, 1);
    glUniform1i(u.hasDecal, 0);
    glUniform1f(u.sway, 0.0f);
    // Glyph quads are mostly empty; cut the empty parts so they hide nothing behind them.
    glUniform1f(u.alphaCutoff, 0.02f);
    const glm::vec4 white(1.0f);
    // White here, because the colour of each text is stored in its vertices.
    glUniform4fv(u.color, 1, glm::value_ptr(white));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(*font->texture()));
    glBindVertexArray(textVao_);
    textBuffer_.Write(textVertices_.data(), textVertices_.size() * sizeof(float));
    // The last opaque mesh may have been mirrored, while the glyph quads are wound clockwise.
    SetFrontFace(false);
    for (const TextRun& run : textRuns_) {
        SetModel(run.model);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        ++frame_.drawCalls;
    }
    glBindVertexArray(0);
    // Back to the value DrawCamera set, since the transparent meshes that follow share this
    // program.
    glUniform1f(u.alphaCutoff, 0.0f);
    // The text state replaced what the last material set.
    material_.valid = false;
}

// Lays out each enabled text, skips those out of view and appends the rest to textVertices_, with
// one run per text. Vertices stay in the text's local space, and run.model places them in the
// world.
void GlRenderer::GatherTexts(const engine::FontAtlas& font) {
    textVertices_.clear();
    textRuns_.clear();
    const int floatsPerVertex = GlVertexLayout::kMesh.floatsPerVertex();
    for (const engine::TextMesh* t : engine::TextMesh::Enabled()) {
        if (t->text.empty()) {
            continue;
        }
        glm::vec2 size(0.0f);
        font.Layout(t->text, t->characterSize, glyphs_, &size);
        // With no glyphs the bounds below would keep their inverted starting values.
        if (glyphs_.empty()) {
            continue;
        }
        const glm::vec2 origin = engine::TextAnchorOffset(t->anchor, size);
        // Starts at the opposite extremes, so the first glyph replaces both.
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (const auto& q : glyphs_) {
            low = glm::min(low, q.min + origin);
            high = glm::max(high, q.max + origin);
        }
        TextRun run;
        run.model = t->transform().localToWorldMatrix();
        const engine::Bounds local =
            engine::Bounds::FromMinMax(glm::vec3(low, 0.0f), glm::vec3(high, 0.0f));
        // Tested before any vertices are added, so a culled text costs no buffer space.
        if (!queue_.culler().Visible(engine::ViewCuller::ToWorld(local, run.model))) {
            ++frame_.culled;
            continue;
        }
        // Counted in vertices, not floats. If the texts before this one hold 10 glyphs, it starts
        // at 10 * 6 = 60.
        run.firstVertex = static_cast<int>(textVertices_.size()) / floatsPerVertex;
        const glm::vec4 c = t->color;
        const auto corner = [&](float x, float y, float u, float v) {
            GlVertexLayout::AppendMesh(textVertices_, {x, y, 0.0f}, {0.0f, 0.0f, -1.0f}, {u, v}, c);
        };
        for (const auto& q : glyphs_) {
            const glm::vec2 lo = q.min + origin;
            const glm::vec2 hi = q.max + origin;
            // Clockwise seen from -Z, the side the text faces.
            corner(lo.x, lo.y, q.uvMin.x, q.uvMin.y);
            corner(hi.x, hi.y, q.uvMax.x, q.uvMax.y);
            corner(hi.x, lo.y, q.uvMax.x, q.uvMin.y);
            corner(lo.x, lo.y, q.uvMin.x, q.uvMin.y);
            corner(lo.x, hi.y, q.uvMin.x, q.uvMax.y);
            corner(hi.x, hi.y, q.uvMax.x, q.uvMax.y);
        }
        // What was added since firstVertex: 5 glyphs after those 60 vertices give 90 - 60 = 30.
        run.vertexCount =
            static_cast<int>(textVertices_.size()) / floatsPerVertex - run.firstVertex;
        textRuns_.push_back(run);
    }
}
