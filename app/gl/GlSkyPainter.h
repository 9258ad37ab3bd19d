#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/gl/GlShader.h"

// The gradient sky of engine::RenderSettings: from the horizon colour to the top colour by how
// far up the view looks, with a soft sun disc and its glow where the sun is. One full-screen
// triangle at the far depth, drawn after the opaque meshes so it shades only what they left
// empty.
class GlSkyPainter {
public:
    GlSkyPainter() = default;
    ~GlSkyPainter();
    GlSkyPainter(const GlSkyPainter&) = delete;
    GlSkyPainter& operator=(const GlSkyPainter&) = delete;

    // How far from the horizon colour towards the top colour the sky is, 0..1, by the height of
    // a unit view direction: `float SkyGradient(float up)`. The fog follows it too.
    static const char* const kGradientFunction;

    // Needs a current context. On failure returns false with the reason in `error`.
    bool Initialize(std::string* error);
    // `view` and `projection` are the camera's; `towardsSun` points at the sun (a zero vector
    // for no sun); `sunColor` is its light. Tests depth against what is drawn, writes none.
    void Draw(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& towardsSun,
              const glm::vec3& sunColor);

private:
    GlShader shader_;
    int inverseViewProjection_ = -1, topColor_ = -1, horizonColor_ = -1;
    int towardsSun_ = -1, sunColor_ = -1, sunDisc_ = -1;
    unsigned int vao_ = 0;
};
