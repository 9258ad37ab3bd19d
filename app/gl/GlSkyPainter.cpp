/*
 * Fills the background with one screen-covering triangle whose fragment shader turns each pixel
 * back into a world direction and colours it by its height and its nearness to the sun. Initialize
 * must succeed before Draw: it links the program, keeps the uniform locations and makes the empty
 * vertex array. Draw reads the sky colours from the render settings on every call, so a change
 * there shows in the next frame.
 */
#include "app/gl/GlSkyPainter.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderSettings.h"

namespace {

// Indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so the part inside -1..1 is
// the whole screen and no diagonal seam runs across it.
const char* kVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    // Three corners that cover the screen, at the far plane.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Has no version line of its own, since Initialize puts one in front, followed by SkyGradient,
// which must be defined before main calls it. The disc is full within about 1.3 degrees of the sun
// and gone beyond about 1.7.
const char* kFragmentShader = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform bool uSunDisc;
out vec4 fragColor;
void main() {
    // The view is turned only, so the near-plane point is the direction itself.
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 direction = normalize(near.xyz / near.w);
    vec3 rgb = mix(uHorizonColor, uTopColor, SkyGradient(direction.y));
    if (uSunDisc) {
        float towards = max(dot(direction, uTowardsSun), 0.0);
        vec3 sun = mix(vec3(1.0), uSunColor, 0.35);
        // A wide faint glow, a tighter bright one, and the disc with a soft rim.
        float glow = 0.22 * pow(towards, 10.0) + 0.45 * pow(towards, 160.0);
        float disc = smoothstep(0.99955, 0.99975, towards);
        rgb = mix(rgb + sun * glow, sun, disc);
    }
    fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace

// Gives 0 at the horizon and below it, 0.875 at a height of 0.5 and 1 straight up.
const char* const GlSkyPainter::kGradientFunction = R"(
// Most of the change in the lower sky: a real sky pales only near the horizon.
float SkyGradient(float up) {
    float below = 1.0 - clamp(up, 0.0, 1.0);
    return 1.0 - below * below * below;
}
)";

GlSkyPainter::~GlSkyPainter() {
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
    }
}

bool GlSkyPainter::Initialize(std::string* error) {
    const std::string fragment =
        std::string("#version 330 core\n") + kGradientFunction + kFragmentShader;
    if (!shader_.Build(kVertexShader, fragment.c_str(), error)) {
        *error = "sky " + *error;
        return false;
    }
    inverseViewProjection_ = shader_.Uniform("uInverseViewProjection");
    topColor_ = shader_.Uniform("uTopColor");
    horizonColor_ = shader_.Uniform("uHorizonColor");
    towardsSun_ = shader_.Uniform("uTowardsSun");
    sunColor_ = shader_.Uniform("uSunColor");
    sunDisc_ = shader_.Uniform("uSunDisc");
    // The corners come from the vertex index; core profile still wants a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlSkyPainter::Draw(const glm::mat4& view, const glm::mat4& projection,
                        const glm::vec3& towardsSun, const glm::vec3& sunColor) {
    // Dropping the camera's translation keeps the sky infinitely far away: walking never shifts
    // it, only turning does.
    const glm::mat4 turned = glm::mat4(glm::mat3(view));
    const glm::mat4 inverse = glm::inverse(projection * turned);
    const glm::vec3 top(engine::RenderSettings::skyTopColor);
    const glm::vec3 horizon(engine::RenderSettings::skyHorizonColor);
    // A zero vector has no direction to draw a disc around, so it switches the disc and its glow
    // off together.
    const bool disc = engine::RenderSettings::sunDisc && glm::dot(towardsSun, towardsSun) > 0.0f;
    shader_.Use();
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(topColor_, 1, glm::value_ptr(top));
    glUniform3fv(horizonColor_, 1, glm::value_ptr(horizon));
    glUniform3fv(towardsSun_, 1, glm::value_ptr(towardsSun));
    glUniform3fv(sunColor_, 1, glm::value_ptr(sunColor));
    glUniform1i(sunDisc_, disc ? 1 : 0);
    glDepthMask(GL_FALSE);
    // The triangle lies at depth 1, the value a depth buffer is cleared to by default, so a strict
    // less-than test would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    // The triangle winds the other way from our front faces.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    // Depth writes must come back on, because the mask also holds for glClear: the next depth
    // clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
}
