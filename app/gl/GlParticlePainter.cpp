/*
 * Draws the particles of all enabled systems as camera-facing quads that the vertex shader builds
 * from one shared strip of four corners. Initialize makes the program, the corner buffer and the
 * vertex array once. Draw then copies the alive particles into one list, noting each system's
 * range as a run, uploads the list, sets the uniforms common to all systems and issues one
 * instanced draw per run. PointInstancesAt shifts the per-particle attributes to the run about to
 * be drawn, so it needs the vertex array bound.
 */
#include "app/gl/GlParticlePainter.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <span>
#include <type_traits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace {

using Particle = engine::ParticleSystem::Particle;
// The instance buffer holds the particles as they are.
static_assert(std::is_standard_layout_v<Particle> && sizeof(Particle) == 8 * sizeof(float));

// Corners of the quad, as a triangle strip: x across, y along (-1 tail, 1 head for streaks).
constexpr float kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

// Both shaders compare uShape with these numbers as literals, so a changed or added value has to
// be changed there too.
enum ShapeCode { kStreak = 0, kFlake = 1, kLeaf = 2 };

// Flake breaks out to the final return, which also catches a value outside the enumerators.
int ShapeCodeOf(engine::ParticleSystem::Shape shape) {
    switch (shape) {
        case engine::ParticleSystem::Shape::Streak:
            return kStreak;
        case engine::ParticleSystem::Shape::Leaf:
            return kLeaf;
        case engine::ParticleSystem::Shape::Flake:
            break;
    }
    return kFlake;
}

// Works in view space. A streak runs from the particle back along its velocity: at speed 10 with
// uStreakTime 0.05 the tail lies 0.5 behind. Widened trades size for opacity: half size 0.01 at
// depth 20 with uPixelSize 0.002 grows to 0.02 with coverage 0.5. Streaks use that factor once,
// being widened only across, while the other shapes square it, being widened both ways. The
// fallback side vector covers streaks with no length or pointing straight at the eye.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aPosition;
layout(location = 2) in vec3 aVelocity;
layout(location = 3) in float aSize;
layout(location = 4) in float aSpin;
uniform mat4 uView;
uniform mat4 uProjection;
uniform int uShape;
uniform float uStreakTime;
// The view-space width of one pixel at a distance of 1.
uniform float uPixelSize;
out vec2 vUv;
out float vCoverage;
out vec3 vViewPosition;
out vec3 vTint;

const vec3 kLeafTints[4] = vec3[4](vec3(0.85, 0.58, 0.14), vec3(0.74, 0.31, 0.08),
                                   vec3(0.48, 0.30, 0.13), vec3(0.55, 0.58, 0.18));

// A half size no thinner than half a pixel at `depth` (thinner ones flicker between pixels), and
// how much of the widened size the particle really covers, to fade it by.
vec2 Widened(float halfSize, float depth) {
    float widened = max(halfSize, 0.5 * uPixelSize * max(depth, 0.0));
    return vec2(widened, halfSize / max(widened, 1e-6));
}

void main() {
    vec3 centre = (uView * vec4(aPosition, 1.0)).xyz;
    vec3 position;
    vUv = aCorner;
    vTint = vec3(1.0);
    if (uShape == 0) {
        vec3 tail = (uView * vec4(aPosition - aVelocity * uStreakTime, 1.0)).xyz;
        vec3 point = mix(tail, centre, aCorner.y * 0.5 + 0.5);
        // Across both the streak and the line of sight, so the quad faces the camera.
        vec3 side = cross(centre - tail, point);
        float sideLength = length(side);
        side = sideLength > 1e-8 ? side / sideLength : vec3(1.0, 0.0, 0.0);
        vec2 w = Widened(aSize * 0.5, point.z);
        position = point + side * (aCorner.x * w.x);
        vCoverage = w.y;
    } else {
        vec2 w = Widened(aSize * 0.5, centre.z);
        vec2 corner = aCorner;
        if (uShape == 2) {
            // Turns in the view and flips over as it tumbles; each leaf keeps its own tint.
            corner.y *= 0.3 + 0.7 * abs(cos(aSpin * 1.7));
            float c = cos(aSpin);
            float s = sin(aSpin);
            corner = mat2(c, s, -s, c) * corner;
            uint hash = uint(gl_InstanceID) * 2654435761u;
            vTint = kLeafTints[int((hash >> 13u) & 3u)];
        }
        position = centre + vec3(corner * w.x, 0.0);
        vCoverage = w.y * w.y;
    }
    vViewPosition = position;
    gl_Position = uProjection * vec4(position, 1.0);
}
)";

// Shapes the alpha from the quad's corner coordinates, so no texture is needed. Along the middle
// of a streak it rises from 0.25 at the tail to 1 at the head. The lens fade is 0 up to distance
// 0.8, 0.5 at 1.65 and 1 from 2.5. Dimming comes before the fog, which keeps the fog colour itself
// undimmed; with fog from 50 to 150, a particle at 100 is half fog.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in float vCoverage;
in vec3 vViewPosition;
in vec3 vTint;
uniform int uShape;
uniform vec4 uColor;
uniform vec3 uDim;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec3 rgb = uColor.rgb * vTint;
    float alpha;
    if (uShape == 0) {
        // Soft across, fading towards the tail.
        alpha = (1.0 - vUv.x * vUv.x) * (0.25 + 0.75 * (vUv.y * 0.5 + 0.5));
    } else if (uShape == 1) {
        alpha = 1.0 - smoothstep(0.25, 1.0, length(vUv));
    } else {
        // Pointed at both ends, with a darker midrib.
        float halfWidth = 0.6 * (1.0 - vUv.x * vUv.x);
        float edge = abs(vUv.y) / max(halfWidth, 1e-4);
        alpha = 1.0 - smoothstep(0.75, 1.0, edge);
        rgb *= 0.75 + 0.25 * smoothstep(0.0, 0.3, edge);
    }
    // A drop right at the lens would smear across the screen: the nearest fade out.
    alpha *= uColor.a * vCoverage * smoothstep(0.8, 2.5, length(vViewPosition));
    if (alpha < 0.004) {
        discard;
    }
    rgb *= uDim;
    if (uFog) {
        float visible = clamp((uFogEnd - length(vViewPosition)) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, visible);
    }
    fragColor = vec4(rgb, alpha);
}
)";

}  // namespace

GlParticlePainter::FogParams GlParticlePainter::FogParams::FromSettings() {
    using engine::RenderSettings;
    return {.enabled = RenderSettings::fog,
            .color = glm::vec3(RenderSettings::fogColor),
            .start = RenderSettings::fogStartDistance,
            .end = RenderSettings::fogEndDistance};
}

GlParticlePainter::~GlParticlePainter() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
    }
    if (corners_ != 0) {
        glDeleteBuffers(1, &corners_);
    }
}

bool GlParticlePainter::Initialize(std::string* error) {
    if (!shader_.Build(kVertexShader, kFragmentShader, error)) {
        *error = "particle " + *error;
        return false;
    }
    GlShader& s = shader_;
    // Locations stay fixed once a program is linked, so they are looked up by name once here and
    // not in every Draw.
    uniforms_ = {.view = s.Uniform("uView"),
                 .projection = s.Uniform("uProjection"),
                 .shape = s.Uniform("uShape"),
                 .streakTime = s.Uniform("uStreakTime"),
                 .pixelSize = s.Uniform("uPixelSize"),
                 .color = s.Uniform("uColor"),
                 .dim = s.Uniform("uDim"),
                 .fog = s.Uniform("uFog"),
                 .fogColor = s.Uniform("uFogColor"),
                 .fogStart = s.Uniform("uFogStart"),
                 .fogEnd = s.Uniform("uFogEnd")};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    instances_.Create();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // A divisor of 1 moves these attributes on once per instance. Location 0 keeps the default of
    // 0 and so steps through the four corners for every particle.
    for (GLuint location = 1; location <= 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // The instance attributes are pointed at the buffer per system, in Draw.
    glBindVertexArray(0);
    return true;
}

// Attribute pointers carry the start of the run because OpenGL 3.3 has no instanced draw with a
// base instance. A particle is 32 bytes, so with first = 100 every pointer starts 3200 bytes in,
// plus the member's own offset. The enabled flags and divisors set in Initialize stay as they are.
void GlParticlePainter::PointInstancesAt(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    const auto at = [first](size_t member) {
        return reinterpret_cast<const void*>(first * sizeof(Particle) + member);
    };
    constexpr GLsizei stride = sizeof(Particle);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Particle, position)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Particle, velocity)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Particle, size)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Particle, spin)));
}

void GlParticlePainter::Draw(const engine::Camera& camera, const glm::mat4& view,
                             const glm::mat4& projection, const FogParams& fog) {
    drawCalls_ = 0;
    particles_.clear();
    runs_.clear();
    for (const engine::ParticleSystem* system : engine::ParticleSystem::Enabled()) {
        const std::span<const Particle> alive = system->Particles();
        if (alive.empty()) {
            continue;
        }
        // The start is read before the particles are appended: systems with 300 and 50 alive give
        // the runs 0 to 300 and 300 to 350.
        runs_.push_back({.system = system, .first = particles_.size(), .count = alive.size()});
        particles_.insert(particles_.end(), alive.begin(), alive.end());
    }
    if (runs_.empty()) {
        return;
    }

    // Saved so that the end of the method can put them back. The early return above comes before
    // any state is changed.
    const GLboolean blended = glIsEnabled(GL_BLEND);
    const GLboolean culled = glIsEnabled(GL_CULL_FACE);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but write none, since a nearly clear quad
    // would otherwise cut out the particles drawn behind it later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Streaks and leaves turn either face to the camera.
    glDisable(GL_CULL_FACE);

    shader_.Use();
    glUniformMatrix4fv(uniforms_.view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(uniforms_.projection, 1, GL_FALSE, glm::value_ptr(projection));
    const float pixels = static_cast<float>(camera.pixelHeight() > 0 ? camera.pixelHeight() : 1);
    const float focal = projection[1][1] != 0.0f ? projection[1][1] : 1.0f;
    // projection[1][1] is the cotangent of half the vertical field of view. At 90 degrees it is 1,
    // so the view is 2 units high at distance 1, and 1000 pixels make each 0.002.
    glUniform1f(uniforms_.pixelSize, 2.0f / (focal * pixels));
    // Dimmer at night, but never gone: lamps, windows and headlights still catch the flakes.
    const glm::vec3 dim =
        glm::clamp(glm::vec3(engine::RenderSettings::ambientLight) * 2.0f + 0.35f, 0.0f, 1.0f);
    // An ambient channel of 0 gives 0.35, 0.1 gives 0.55, and from 0.325 upwards it stays at 1.
    glUniform3fv(uniforms_.dim, 1, glm::value_ptr(dim));
    glUniform1i(uniforms_.fog, fog.enabled ? 1 : 0);
    glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(fog.color));
    glUniform1f(uniforms_.fogStart, fog.start);
    glUniform1f(uniforms_.fogEnd, fog.end);

    glBindVertexArray(vao_);
    instances_.Write(particles_.data(), particles_.size() * sizeof(Particle));
    for (const Run& run : runs_) {
        const engine::ParticleSystem& system = *run.system;
        glUniform1i(uniforms_.shape, ShapeCodeOf(system.shape));
        glUniform1f(uniforms_.streakTime, system.streakTime);
        glUniform4fv(uniforms_.color, 1, glm::value_ptr(system.color));
        PointInstancesAt(run.first);
        // Four strip vertices per instance. Systems are blended in the order Enabled lists them,
        // with no sorting by distance.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);

    glDepthMask(depthWrites);
    if (blended == GL_FALSE) {
        glDisable(GL_BLEND);
    }
    if (culled == GL_TRUE) {
        glEnable(GL_CULL_FACE);
    }
}
