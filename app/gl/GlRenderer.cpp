#include "app/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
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

bool IsTransparent(const engine::Material* material) {
    return material != nullptr && material->IsTransparent();
}

bool Drawable(const engine::MeshRenderer& r) {
    return r.mesh != nullptr && !r.mesh->positions.empty() && !r.materials.empty();
}

// One transparent material puts the whole renderer in the transparent pass.
bool AnyTransparent(const engine::MeshRenderer& r) {
    return std::any_of(r.materials.begin(), r.materials.end(),
                       [](const auto& m) { return IsTransparent(m.get()); });
}

struct MeshItem {
    engine::MeshRenderer* renderer;
    float distance;
};

// The enabled renderers of one pass; the transparent ones far to near, so nearer glass blends
// over what is behind it.
std::vector<MeshItem> VisibleMeshes(bool transparent, const glm::vec3& cameraPosition) {
    std::vector<MeshItem> items;
    for (engine::MeshRenderer* r : engine::MeshRenderer::Enabled()) {
        if (!Drawable(*r) || AnyTransparent(*r) != transparent) {
            continue;
        }
        items.push_back({r, glm::distance(r->transform().position(), cameraPosition)});
    }
    if (transparent) {
        std::sort(items.begin(), items.end(),
                  [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
    }
    return items;
}

}  // namespace

GlRenderer::GlRenderer() : overlay_(resources_) {}

GlRenderer::~GlRenderer() {
    if (textVao_ != 0) {
        glDeleteVertexArrays(1, &textVao_);
        glDeleteBuffers(1, &textBuffer_);
    }
}

bool GlRenderer::Initialize(std::string* error) {
    if (!meshShader_.Build(kVertexShader, kFragmentShader, error)) {
        *error = "mesh " + *error;
        return false;
    }
    if (!overlay_.Initialize(error)) {
        return false;
    }
    // Text quads use the mesh layout so they go through the same shader.
    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textBuffer_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    GlVertexLayout::kMesh.Apply();
    glBindVertexArray(0);
    return true;
}

void GlRenderer::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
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
    resources_.EndFrame();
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

    meshShader_.Use();
    const glm::mat4 view = camera.worldToCameraMatrix();
    glUniformMatrix4fv(meshShader_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(meshShader_.Uniform("uProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.projectionMatrix()));
    const engine::Light* light = engine::Light::main();
    const glm::vec3 lightDirection = light != nullptr ? light->direction() : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor =
        light != nullptr ? glm::vec3(light->color) * light->intensity : glm::vec3(0.0f);
    glUniform3fv(meshShader_.Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
    glUniform3fv(meshShader_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    const glm::vec3 ambient(engine::RenderSettings::ambientLight);
    glUniform3fv(meshShader_.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform1i(meshShader_.Uniform("uFog"), engine::RenderSettings::fog ? 1 : 0);
    const glm::vec3 fogColor(engine::RenderSettings::fogColor);
    glUniform3fv(meshShader_.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    glUniform1f(meshShader_.Uniform("uFogStart"), engine::RenderSettings::fogStartDistance);
    glUniform1f(meshShader_.Uniform("uFogEnd"), engine::RenderSettings::fogEndDistance);
    glUniform1i(meshShader_.Uniform("uMainTex"), 0);
    glUniform1i(meshShader_.Uniform("uDecalMap"), 1);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our front faces wind clockwise on screen (left-handed world, see engine/render/Mesh.h).
    glFrontFace(GL_CW);

    const glm::vec3 cameraPosition = camera.transform().position();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(false, cameraPosition);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawTexts();
    glDepthMask(GL_FALSE);
    DrawMeshes(true, cameraPosition);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawMeshes(bool transparent, const glm::vec3& cameraPosition) {
    const std::vector<MeshItem> items = VisibleMeshes(transparent, cameraPosition);
    glUniform1f(meshShader_.Uniform("uAlphaCutoff"), 0.0f);
    for (const MeshItem& item : items) {
        DrawMesh(*item.renderer);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
}

void GlRenderer::DrawMesh(const engine::MeshRenderer& renderer) {
    const engine::Mesh& mesh = *renderer.mesh;
    const glm::mat4 model = renderer.transform().localToWorldMatrix();
    SetModel(model);
    // A mirrored transform turns the triangles over.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    const GlResources::GpuMesh& gpu = resources_.Mesh(mesh);
    glBindVertexArray(gpu.vao);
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
    }
}

void GlRenderer::SetModel(const glm::mat4& model) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(meshShader_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(meshShader_.Uniform("uNormalMatrix"), 1, GL_FALSE,
                       glm::value_ptr(normalMatrix));
}

void GlRenderer::UseMaterial(const engine::Material& material) {
    const glm::vec4 color =
        material.HasColor(engine::Material::kColor) ? material.color() : glm::vec4(1.0f);
    glUniform4fv(meshShader_.Uniform("uColor"), 1, glm::value_ptr(color));
    glUniform1i(meshShader_.Uniform("uUnlit"), material.unlit ? 1 : 0);
    const auto mainTex = material.GetTexture(engine::Material::kMainTex);
    const auto decal = material.GetTexture(engine::Material::kDecalMap);
    glUniform1i(meshShader_.Uniform("uHasMainTex"), mainTex != nullptr ? 1 : 0);
    glUniform1i(meshShader_.Uniform("uHasDecal"), decal != nullptr ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(mainTex.get()));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureOrWhite(decal.get()));
    glActiveTexture(GL_TEXTURE0);
}

unsigned int GlRenderer::TextureOrWhite(const engine::Texture* texture) {
    return texture != nullptr ? resources_.Texture(*texture) : resources_.WhiteTexture();
}

void GlRenderer::DrawTexts() {
    const auto& texts = engine::TextMesh::Enabled();
    if (texts.empty()) {
        return;
    }
    auto font = engine::FontAtlas::Default();
    if (font == nullptr) {
        return;
    }
    glUniform1i(meshShader_.Uniform("uUnlit"), 1);
    glUniform1i(meshShader_.Uniform("uHasMainTex"), 1);
    glUniform1i(meshShader_.Uniform("uHasDecal"), 0);
    // Glyph quads are mostly empty; cut the empty parts so they hide nothing behind them.
    glUniform1f(meshShader_.Uniform("uAlphaCutoff"), 0.02f);
    const glm::vec4 white(1.0f);
    glUniform4fv(meshShader_.Uniform("uColor"), 1, glm::value_ptr(white));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(*font->texture()));
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
    std::vector<float> vertices;
    for (const engine::TextMesh* t : texts) {
        if (t->text.empty()) {
            continue;
        }
        glm::vec2 size(0.0f);
        const auto quads = font->Layout(t->text, t->characterSize, &size);
        const glm::vec2 origin = engine::TextAnchorOffset(t->anchor, size);
        SetModel(t->transform().localToWorldMatrix());
        vertices.clear();
        const glm::vec4 c = t->color;
        const auto corner = [&](float x, float y, float u, float v) {
            GlVertexLayout::AppendMesh(vertices, {x, y, 0.0f}, {0.0f, 0.0f, -1.0f}, {u, v}, c);
        };
        for (const auto& q : quads) {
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
        if (vertices.empty()) {
            continue;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(
            GL_TRIANGLES, 0,
            static_cast<GLsizei>(vertices.size() / GlVertexLayout::kMesh.floatsPerVertex()));
    }
    glBindVertexArray(0);
    glUniform1f(meshShader_.Uniform("uAlphaCutoff"), 0.0f);
}
