#include "app/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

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

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vViewPosition;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    gl_Position = uProjection * view;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vViewPosition = view.xyz;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
// Distance is taken per fragment: interpolated per-vertex distances are wrong on large triangles.
in vec3 vViewPosition;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uDecalMap;
uniform bool uHasMainTex;
uniform bool uHasDecal;
uniform bool uUnlit;
uniform float uAlphaCutoff;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uHasMainTex) {
        base *= texture(uMainTex, vUv);
    }
    if (uHasDecal) {
        vec4 decal = texture(uDecalMap, vUv);
        base.rgb = mix(base.rgb, decal.rgb, decal.a);
    }
    if (base.a < uAlphaCutoff) {
        discard;
    }
    vec3 rgb = base.rgb;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    if (uFog) {
        float visible = clamp((uFogEnd - length(vViewPosition)) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, visible);
    }
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace

GlRenderer::GlRenderer() : overlay_(resources_) {}

GlRenderer::~GlRenderer() {
    if (textVao_ != 0) {
        glDeleteVertexArrays(1, &textVao_);
    }
}

bool GlRenderer::Initialize(std::string* error) {
    if (!meshShader_.Build(kVertexShader, kFragmentShader, error)) {
        *error = "mesh " + *error;
        return false;
    }
    GlShader& s = meshShader_;
    uniforms_ = {.model = s.Uniform("uModel"),
                 .view = s.Uniform("uView"),
                 .projection = s.Uniform("uProjection"),
                 .normalMatrix = s.Uniform("uNormalMatrix"),
                 .color = s.Uniform("uColor"),
                 .mainTex = s.Uniform("uMainTex"),
                 .decalMap = s.Uniform("uDecalMap"),
                 .hasMainTex = s.Uniform("uHasMainTex"),
                 .hasDecal = s.Uniform("uHasDecal"),
                 .unlit = s.Uniform("uUnlit"),
                 .alphaCutoff = s.Uniform("uAlphaCutoff"),
                 .lightDirection = s.Uniform("uLightDirection"),
                 .lightColor = s.Uniform("uLightColor"),
                 .ambient = s.Uniform("uAmbient"),
                 .fog = s.Uniform("uFog"),
                 .fogColor = s.Uniform("uFogColor"),
                 .fogStart = s.Uniform("uFogStart"),
                 .fogEnd = s.Uniform("uFogEnd")};
    if (!overlay_.Initialize(error)) {
        return false;
    }
    // Text quads use the mesh layout so they go through the same shader.
    glGenVertexArrays(1, &textVao_);
    textBuffer_.Create();
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_.id());
    GlVertexLayout::kMesh.Apply();
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    frame_ = {};
    glViewport(0, 0, width, height);
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || camera->clearFlags != engine::Camera::ClearFlags::SolidColor) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (camera != nullptr) {
        DrawCamera(*camera, width, height);
    }
    overlay_.Begin(width, height);
    engine::Overlay::DrawAll(overlay_);
    overlay_.End();
    frame_.drawCalls += overlay_.drawCalls();
    resources_.EndFrame();
    lastFrame_ = frame_;
}

void GlRenderer::DrawCamera(engine::Camera& camera, int width, int height) {
    camera.SetPixelSize(width, height);
    if (camera.clearFlags == engine::Camera::ClearFlags::SolidColor) {
        const glm::vec4 c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    queue_.Build(camera);
    frame_.culled += queue_.culled();
    for (const engine::MeshRenderer* renderer : queue_.culledRenderers()) {
        KeepResources(*renderer);
    }

    meshShader_.Use();
    SetFrameUniforms(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our front faces wind clockwise on screen (left-handed world, see engine/render/Mesh.h).
    glFrontFace(GL_CW);
    frontFace_ = GL_CW;
    material_.valid = false;
    glUniform1f(uniforms_.alphaCutoff, 0.0f);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(queue_.opaque());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawTexts();
    glDepthMask(GL_FALSE);
    DrawMeshes(queue_.transparent());
    glBindVertexArray(0);
    SetFrontFace(false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::SetFrameUniforms(engine::Camera& camera) {
    const glm::mat4 view = camera.worldToCameraMatrix();
    glUniformMatrix4fv(uniforms_.view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(uniforms_.projection, 1, GL_FALSE,
                       glm::value_ptr(camera.projectionMatrix()));
    const engine::Light* light = engine::Light::main();
    const glm::vec3 lightDirection = light != nullptr ? light->direction() : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor =
        light != nullptr ? glm::vec3(light->color) * light->intensity : glm::vec3(0.0f);
    glUniform3fv(uniforms_.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(uniforms_.lightColor, 1, glm::value_ptr(lightColor));
    const glm::vec3 ambient(engine::RenderSettings::ambientLight);
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(ambient));
    glUniform1i(uniforms_.fog, engine::RenderSettings::fog ? 1 : 0);
    const glm::vec3 fogColor(engine::RenderSettings::fogColor);
    glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(fogColor));
    glUniform1f(uniforms_.fogStart, engine::RenderSettings::fogStartDistance);
    glUniform1f(uniforms_.fogEnd, engine::RenderSettings::fogEndDistance);
    glUniform1i(uniforms_.mainTex, 0);
    glUniform1i(uniforms_.decalMap, 1);
}

void GlRenderer::DrawMeshes(const std::vector<engine::RenderQueue::Item>& items) {
    for (const engine::RenderQueue::Item& item : items) {
        DrawMesh(item);
    }
}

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
        const engine::Material* material = renderer.materials[index].get();
        if (material == nullptr) {
            continue;
        }
        UseMaterial(*material);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(part.indexStart * sizeof(uint32_t)));
        ++frame_.drawCalls;
    }
}

void GlRenderer::SetModel(const glm::mat4& model) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

void GlRenderer::SetFrontFace(bool mirrored) {
    const int face = mirrored ? GL_CCW : GL_CW;
    if (face != frontFace_) {
        glFrontFace(static_cast<GLenum>(face));
        frontFace_ = face;
    }
}

void GlRenderer::UseMaterial(const engine::Material& material) {
    MaterialState& last = material_;
    const glm::vec4 color =
        material.HasColor(engine::Material::kColor) ? material.color() : glm::vec4(1.0f);
    if (!last.valid || color != last.color) {
        glUniform4fv(uniforms_.color, 1, glm::value_ptr(color));
        last.color = color;
    }
    if (!last.valid || material.unlit != last.unlit) {
        glUniform1i(uniforms_.unlit, material.unlit ? 1 : 0);
        last.unlit = material.unlit;
    }
    const auto mainTex = material.GetTexture(engine::Material::kMainTex);
    const auto decal = material.GetTexture(engine::Material::kDecalMap);
    const uint64_t mainRevision = mainTex != nullptr ? mainTex->revision() : 0;
    const uint64_t decalRevision = decal != nullptr ? decal->revision() : 0;
    if (last.valid && mainTex.get() == last.mainTex && decal.get() == last.decal &&
        mainRevision == last.mainRevision && decalRevision == last.decalRevision) {
        return;
    }
    glUniform1i(uniforms_.hasMainTex, mainTex != nullptr ? 1 : 0);
    glUniform1i(uniforms_.hasDecal, decal != nullptr ? 1 : 0);
    // Each texture is looked up (and uploaded, which binds it) on the unit it is drawn from.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(decal.get()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(mainTex.get()));
    last.mainTex = mainTex.get();
    last.decal = decal.get();
    last.mainRevision = mainRevision;
    last.decalRevision = decalRevision;
    last.valid = true;
}

void GlRenderer::KeepResources(const engine::MeshRenderer& renderer) {
    resources_.Keep(*renderer.mesh);
    for (const auto& material : renderer.materials) {
        if (material == nullptr) {
            continue;
        }
        for (const std::string_view property :
             {engine::Material::kMainTex, engine::Material::kDecalMap}) {
            if (const auto texture = material->GetTexture(property)) {
                resources_.Keep(*texture);
            }
        }
    }
}

unsigned int GlRenderer::TextureOrWhite(const engine::Texture* texture) {
    return texture != nullptr ? resources_.Texture(*texture) : resources_.WhiteTexture();
}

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
    glUniform1i(uniforms_.unlit, 1);
    glUniform1i(uniforms_.hasMainTex, 1);
    glUniform1i(uniforms_.hasDecal, 0);
    // Glyph quads are mostly empty; cut the empty parts so they hide nothing behind them.
    glUniform1f(uniforms_.alphaCutoff, 0.02f);
    const glm::vec4 white(1.0f);
    glUniform4fv(uniforms_.color, 1, glm::value_ptr(white));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(*font->texture()));
    glBindVertexArray(textVao_);
    textBuffer_.Write(textVertices_.data(), textVertices_.size() * sizeof(float));
    SetFrontFace(false);
    for (const TextRun& run : textRuns_) {
        SetModel(run.model);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        ++frame_.drawCalls;
    }
    glBindVertexArray(0);
    glUniform1f(uniforms_.alphaCutoff, 0.0f);
    // The text state replaced what the last material set.
    material_.valid = false;
}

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
        if (glyphs_.empty()) {
            continue;
        }
        const glm::vec2 origin = engine::TextAnchorOffset(t->anchor, size);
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
        if (!queue_.culler().Visible(engine::ViewCuller::ToWorld(local, run.model))) {
            ++frame_.culled;
            continue;
        }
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
        run.vertexCount =
            static_cast<int>(textVertices_.size()) / floatsPerVertex - run.firstVertex;
        textRuns_.push_back(run);
    }
}
