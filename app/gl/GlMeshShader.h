#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/gl/GlShader.h"

// The forward shader every mesh and world text is drawn with: the sun with its shadow map,
// hemisphere ambient, the nearest point and spot lights, emission, wet and snowy surfaces, sway
// in the wind and linear fog (shaded like the sky above the horizon when the sky is drawn).
//
// Each combination of the frame-wide features is a program of its own, compiled the first time
// a frame asks for it: a feature that is off costs nothing, where a uniform switch would still
// cost its work on a software rasterizer, which shades both sides of every branch. Uniforms are
// looked up once per program.
class GlMeshShader {
public:
    // What the frame draws with.
    struct Features {
        bool shadows = false;
        // Four looks into the shadow map rather than one.
        bool softShadows = false;
        // Point and spot lights.
        bool localLights = false;
        // Wet or snowy surfaces.
        bool weather = false;
        // Materials' own light (night).
        bool emission = false;

        int index() const {
            return (shadows ? 1 : 0) | (localLights ? 2 : 0) | (weather ? 4 : 0) |
                   (emission ? 8 : 0) | (softShadows ? 16 : 0);
        }
    };

    struct Uniforms {
        int model = -1, view = -1, projection = -1, normalMatrix = -1;
        // Per material.
        int color = -1, mainTex = -1, decalMap = -1, emissionMap = -1;
        int hasMainTex = -1, hasDecal = -1, hasEmissionMap = -1, emissionColor = -1;
        int unlit = -1, snowFree = -1, sway = -1, alphaCutoff = -1;
        // Per frame.
        int lightDirection = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
        int cameraPosition = -1, time = -1, wind = -1;
        int emission = -1, wetness = -1, snowCover = -1;
        int shadowMap = -1, shadowMatrix = -1, shadowTexel = -1;
        int shadowStrength = -1, shadowDistance = -1, shadowNormalOffset = -1;
        int localCount = -1, localPosition = -1, localColor = -1, localDirection = -1;
        int localCone = -1;
        int fog = -1, fogColor = -1, fogStart = -1, fogEnd = -1;
        int skyFog = -1, skyTopColor = -1, skyHorizonColor = -1;
    };

    // Texture units of the shader's samplers.
    static constexpr int kMainTexUnit = 0;
    static constexpr int kDecalUnit = 1;
    static constexpr int kEmissionUnit = 2;
    static constexpr int kShadowUnit = 3;
    // The length of the local light arrays.
    static constexpr int kMaxLocalLights = 16;

    // How a swaying vertex moves, shared with the shadow pass so shadows bend with their trees:
    // `vec3 Sway(vec3 world, float height)` with uniforms uSway, uWind and uTime.
    static const char* const kSwayFunction;

    // Compiles the program with every feature, and the plain one. Needs a current context. On
    // failure returns false with the reason in `error`.
    bool Build(std::string* error);
    // Makes the program for `features` current and returns its uniforms. One that will not
    // compile (logged once) leaves the plain program drawing instead.
    const Uniforms& Use(const Features& features);
    // Those of the program made current last.
    const Uniforms& uniforms() const { return *current_; }

private:
    struct Variant {
        GlShader shader;
        Uniforms uniforms;
    };
    static constexpr size_t kVariants = 32;

    Variant* Find(const Features& features);
    static bool Compile(const Features& features, Variant& variant, std::string* error);

    std::array<std::unique_ptr<Variant>, kVariants> programs_;
    std::array<bool, kVariants> failed_{};
    const Uniforms* current_ = nullptr;
};
