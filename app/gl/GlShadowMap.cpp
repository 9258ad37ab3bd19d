#include "app/gl/GlShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "app/gl/GlMeshShader.h"
#include "app/gl/GlResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewCuller.h"

namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    vec3 world = Sway((uModel * vec4(aPosition, 1.0)).xyz, aPosition.y);
    gl_Position = uLightViewProjection * vec4(world, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
void main() {}
)";

// Depth pushed back by the surface's slope as the light sees it, and by a few steps of the depth
// buffer: a surface compared with its own depth would shadow itself in stripes.
constexpr float kSlopeBias = 2.0f;
constexpr float kConstantBias = 4.0f;

// Lying flat on the ground: at most this tall, its top at most this high.
constexpr float kFlatHeight = 0.3f;
constexpr float kGroundTop = 0.5f;
// Too small to show: its box's half diagonal under this share of its distance (about 0.6
// degrees, some ten pixels of a 720-pixel picture).
constexpr float kSmallestAngle = 0.01f;

}  // namespace

GlShadowMap::~GlShadowMap() {
    Free();
}

bool GlShadowMap::Initialize(std::string* error) {
    const std::string vertex =
        std::string("#version 330 core\n") + GlMeshShader::kSwayFunction + kVertexShader;
    if (!shader_.Build(vertex.c_str(), kFragmentShader, error)) {
        *error = "shadow " + *error;
        return false;
    }
    model_ = shader_.Uniform("uModel");
    viewProjection_ = shader_.Uniform("uLightViewProjection");
    sway_ = shader_.Uniform("uSway");
    wind_ = shader_.Uniform("uWind");
    time_ = shader_.Uniform("uTime");
    return true;
}

void GlShadowMap::Free() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    size_ = 0;
}

bool GlShadowMap::Resize(int size) {
    size = std::max(0, size);
    if (size == size_) {
        return true;
    }
    // Asked every frame: trying a refused size again would rebuild the storage each time.
    if (size > 0 && size == refused_) {
        return false;
    }
    Free();
    refused_ = 0;
    if (size == 0) {
        return true;
    }
    const int asked = size;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    size = std::min(size, static_cast<int>(largest));
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear comparisons: the hardware blends four texels' verdicts into a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the map nothing is known to stand in the light: lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Free();
        refused_ = asked;
        return false;
    }
    size_ = size;
    return true;
}

bool GlShadowMap::WorthCasting(const engine::Bounds& world, const glm::vec3& eye) {
    if (world.size().y < kFlatHeight && world.max().y < kGroundTop) {
        return false;
    }
    return glm::length(world.extents) >= kSmallestAngle * glm::distance(world.center, eye);
}

int GlShadowMap::Render(const std::vector<engine::RenderQueue::Item>& casters,
                        const glm::mat4& lightViewProjection, const glm::vec3& eye, float time,
                        GlResources& resources) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides: a single-sided sign or roof casts whichever way it faces the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);

    shader_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    const glm::vec3 wind = engine::RenderSettings::wind;
    glUniform3fv(wind_, 1, glm::value_ptr(wind));
    glUniform1f(time_, time);
    float sway = 0.0f;
    glUniform1f(sway_, sway);
    int draws = 0;
    for (const engine::RenderQueue::Item& item : casters) {
        const engine::MeshRenderer& renderer = *item.renderer;
        const engine::Mesh& mesh = *renderer.mesh;
        if (!WorthCasting(engine::ViewCuller::ToWorld(mesh.bounds(), item.localToWorld), eye)) {
            continue;
        }
        glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
        glBindVertexArray(resources.Mesh(mesh).vao);
        // Neighbouring sub-meshes that bend alike go in one draw: depth needs no material.
        uint32_t start = 0;
        uint32_t count = 0;
        const auto flush = [&] {
            if (count > 0) {
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(start * sizeof(uint32_t)));
                ++draws;
            }
            count = 0;
        };
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const engine::Mesh::SubMesh part = mesh.GetSubMesh(s);
            const size_t slot = std::min(static_cast<size_t>(s), renderer.materials.size() - 1);
            const engine::Material* material = renderer.materials[slot].get();
            // Glass lets the light through.
            if (part.indexCount == 0 || material == nullptr || material->IsTransparent()) {
                continue;
            }
            if (material->sway != sway || part.indexStart != start + count) {
                flush();
                start = part.indexStart;
            }
            if (material->sway != sway) {
                sway = material->sway;
                glUniform1f(sway_, sway);
            }
            count += part.indexCount;
        }
        flush();
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return draws;
}
