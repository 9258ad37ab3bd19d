/*
 * Holds the mesh shader's GLSL and turns it into programs, one for each set of features, kept in
 * programs_ under Features::index. Build compiles the fullest and the plain program up front.
 * After that Use asks Find for the frame's program; Find compiles it on first request through
 * Compile and remembers failures in failed_. When Find has nothing to give, Use takes the plain
 * program, so Build must have succeeded before Use is called. Use also sets current_, which
 * uniforms() dereferences, so that in turn needs an earlier Use.
 */
#include "app/gl/GlMeshShader.h"

#include <epoxy/gl.h>

#include <utility>

#include "app/gl/GlSkyPainter.h"
#include "engine/log/Log.h"

namespace {

// GLSL wants the version ahead of all other code, so it is kept apart and Compile puts the defines
// after it.
const char* kVersion = "#version 330 core\n";

// Calls Sway without defining it, so kSwayFunction must be joined in front. The height given to
// Sway is the mesh's own y, before the model matrix, so scaling a mesh does not change its height
// there. The shadow lookup is lifted along the normal by half of uShadowNormalOffset where the
// surface faces the sun and by 1.5 times it where the light is edge-on or behind. Its result is
// not divided by w, so uShadowMatrix has to be affine, as an orthographic light's is. The 1e-12
// keeps a zero normal from dividing by zero.
const char* kVertexShader = R"(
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
out vec3 vWorldPosition;
#if SHADOWS
uniform vec3 uLightDirection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadowCoord;
#endif
void main() {
    vec3 world = Sway((uModel * vec4(aPosition, 1.0)).xyz, aPosition.y);
    vec4 view = uView * vec4(world, 1.0);
    gl_Position = uProjection * view;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vViewPosition = view.xyz;
    vWorldPosition = world;
#if SHADOWS
    // Looked up a little off the surface, further where the light grazes it, so a surface does
    // not shadow itself in stripes.
    vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
    float grazing = 1.0 - clamp(dot(n, -uLightDirection), 0.0, 1.0);
    vec3 lifted = world + n * (uShadowNormalOffset * (0.5 + grazing));
    vShadowCoord = (uShadowMatrix * vec4(lifted, 1.0)).xyz;
#endif
}
)";

// Colour is settled first, then the cut-off, light and fog. The decal changes only rgb, so the
// cut-off judges the alpha of colour and texture. Light directions point away from the light,
// hence the minus signs. Shadows fade over the last fifth of their distance: at 100 they are full
// up to 80 and gone at 100. A local light at half its range gives x = 1 - 0.25 = 0.75 and a
// falloff of 0.5625. Fog from 10 to 50 leaves half the colour at 30. Unlit surfaces skip light,
// weather and emission but still take fog.
const char* kFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
// Distance is taken per fragment: interpolated per-vertex distances are wrong on large triangles.
in vec3 vViewPosition;
in vec3 vWorldPosition;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uDecalMap;
uniform bool uHasMainTex;
uniform bool uHasDecal;
uniform bool uUnlit;
uniform float uAlphaCutoff;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
// Under the gradient sky the fog keeps its colour at the horizon and follows the sky above it,
// so what it hides melts into the sky behind it.
uniform bool uSkyFog;
uniform vec3 uSkyTopColor;
uniform vec3 uSkyHorizonColor;
out vec4 fragColor;

#if SHADOWS
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
uniform float uShadowDistance;

// How much of the sun reaches the fragment, 0..1: one filtered look (the hardware blends four
// texels' verdicts), or with soft shadows four looks around it for a wider edge; far away the
// shadows fade out before the map ends.
float SunVisibility(float distance) {
    if (vShadowCoord.z >= 1.0) {
        return 1.0;
    }
#if SOFT_SHADOWS
    vec2 t = uShadowTexel;
    float lit = (texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-t.x, -t.y), vShadowCoord.z)) +
                 texture(uShadowMap, vec3(vShadowCoord.xy + vec2(t.x, -t.y), vShadowCoord.z)) +
                 texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-t.x, t.y), vShadowCoord.z)) +
                 texture(uShadowMap, vec3(vShadowCoord.xy + vec2(t.x, t.y), vShadowCoord.z))) *
                0.25;
#else
    float lit = texture(uShadowMap, vShadowCoord);
#endif
    float fade = clamp((uShadowDistance - distance) / (0.2 * uShadowDistance), 0.0, 1.0);
    return mix(1.0, lit, fade);
}
#endif

#if LOCAL_LIGHTS
uniform int uLocalCount;
uniform vec3 uLocalPosition[MAX_LOCAL_LIGHTS];
uniform vec3 uLocalColor[MAX_LOCAL_LIGHTS];
uniform vec3 uLocalDirection[MAX_LOCAL_LIGHTS];
// Range, cosine where the cone ends, cosine where it is full, 1 for a spot.
uniform vec4 uLocalCone[MAX_LOCAL_LIGHTS];
#endif

#if WEATHER
uniform float uWetness;
uniform float uSnowCover;
uniform bool uSnowFree;
const vec3 kSnow = vec3(0.92, 0.94, 0.97);
#endif

#if EMISSION
uniform float uEmission;
uniform vec3 uEmissionColor;
uniform bool uHasEmissionMap;
uniform sampler2D uEmissionMap;
#endif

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
    float distance = length(vViewPosition);
    if (!uUnlit) {
        vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
        vec3 albedo = base.rgb;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        float sun = 1.0;
#if SHADOWS
        if (diffuse > 0.0) {
            sun = mix(1.0, SunVisibility(distance), uShadowStrength);
        }
#endif
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) +
                     uLightColor * (diffuse * sun);
#if WEATHER
        // Wet surfaces darken; snow whitens what faces up; standing water shines on what faces
        // up, unless snow hides it.
        float snow = uSnowFree ? 0.0 : uSnowCover * smoothstep(0.6, 0.85, n.y);
        albedo = mix(albedo * (1.0 - 0.35 * uWetness), kSnow, snow);
        float wet = uWetness * smoothstep(0.5, 0.9, n.y) * (1.0 - snow);
        vec3 toEye = (uCameraPosition - vWorldPosition) / max(distance, 1e-4);
        float shine = pow(max(dot(n, normalize(toEye - uLightDirection)), 0.0), 60.0);
        vec3 sheen = uLightColor * (shine * sun);
#endif
#if LOCAL_LIGHTS
        for (int i = 0; i < uLocalCount; ++i) {
            vec3 toLight = uLocalPosition[i] - vWorldPosition;
            float range = uLocalCone[i].x;
            float d2 = dot(toLight, toLight);
            vec3 l = toLight * inversesqrt(max(d2, 1e-8));
            // Smoothly down to nothing at the range.
            float x = max(1.0 - d2 / (range * range), 0.0);
            float falloff = x * x;
            if (uLocalCone[i].w > 0.5) {
                falloff *= smoothstep(uLocalCone[i].y, uLocalCone[i].z,
                                      dot(-l, uLocalDirection[i]));
            }
            light += uLocalColor[i] * (max(dot(n, l), 0.0) * falloff);
#if WEATHER
            sheen += uLocalColor[i] * (pow(max(dot(n, normalize(toEye + l)), 0.0), 40.0) * falloff);
#endif
        }
#endif
        rgb = albedo * light;
#if WEATHER
        rgb += sheen * (0.6 * wet);
#endif
#if EMISSION
        vec3 glow = uEmissionColor;
        if (uHasEmissionMap) {
            glow *= texture(uEmissionMap, vUv).rgb;
        }
        rgb += glow * uEmission;
#endif
    }
    if (uFog) {
        float visible = clamp((uFogEnd - distance) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        vec3 fog = uFogColor;
        if (uSkyFog) {
            float up = (vWorldPosition.y - uCameraPosition.y) / max(distance, 1e-4);
            fog += (uSkyTopColor - uSkyHorizonColor) * SkyGradient(up);
        }
        rgb = mix(fog, rgb, visible);
    }
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace

// The rock factor runs from 0.6 to 1.0. With a sway of 0.1, a height of 2 and a wind of 3 along x,
// a vertex moves between 0.36 and 0.6 along x. Its y is left alone, and points below the mesh's
// origin stay put because the height is clamped at zero. A pass that shares this text must also
// set the same three uniforms to the same values, or its shapes part from the drawn ones.
const char* const GlMeshShader::kSwayFunction = R"(
uniform float uSway;
uniform vec3 uWind;
uniform float uTime;
// Leans with the wind by the height above the mesh's origin, and rocks gently about that, each
// place out of step with the next.
vec3 Sway(vec3 world, float height) {
    if (uSway == 0.0) {
        return world;
    }
    float rock = 0.8 + 0.2 * sin(uTime * 1.7 + world.x * 0.31 + world.z * 0.23);
    world.xz += uWind.xz * (uSway * max(height, 0.0) * rock);
    return world;
}
)";

bool GlMeshShader::Build(std::string* error) {
    // Every feature at once: if that compiles, so does each part of it. The plain program is
    // what any other falls back to.
    const Features all{.shadows = true,
                       .softShadows = true,
                       .localLights = true,
                       .weather = true,
                       .emission = true};
    // The full set has index 1 + 2 + 4 + 8 + 16 = 31, the last of the 32 slots, and the plain one
    // has index 0. A new feature needs its own bit in index() and twice as many slots.
    for (const Features features : {all, Features{}}) {
        auto variant = std::make_unique<Variant>();
        if (!Compile(features, *variant, error)) {
            return false;
        }
        // Stored only once it has compiled, so a filled slot holds a usable program.
        programs_[static_cast<size_t>(features.index())] = std::move(variant);
    }
    return true;
}

// Uniform values belong to a program in GL, not to the context, so after a change of features the
// caller must set the frame's and the material's values again for the program returned here.
const GlMeshShader::Uniforms& GlMeshShader::Use(const Features& features) {
    Variant* variant = Find(features);
    if (variant == nullptr) {
        // Build has already filled this slot, so the fallback finds a program and compiles
        // nothing.
        variant = Find(Features{});
    }
    variant->shader.Use();
    // The pointer stays good while other variants are added: each lives in its own allocation, and
    // Find never replaces a filled slot.
    current_ = &variant->uniforms;
    return *current_;
}

// A slot is in one of three states: filled, empty and not tried yet, or empty with failed_ set.
// Returns null only for a combination that would not compile, now or earlier. The first request
// for a combination compiles in the middle of the frame, which can take noticeable time.
GlMeshShader::Variant* GlMeshShader::Find(const Features& features) {
    const auto index = static_cast<size_t>(features.index());
    std::unique_ptr<Variant>& slot = programs_[index];
    // Without the failed_ test a broken combination would be compiled and logged again on every
    // Use.
    if (slot == nullptr && !failed_[index]) {
        auto variant = std::make_unique<Variant>();
        std::string error;
        if (Compile(features, *variant, &error)) {
            slot = std::move(variant);
        } else {
            failed_[index] = true;
            engine::Log::Error("GlMeshShader: " + error + " (drawing without those effects)");
        }
    }
    return slot.get();
}

// Builds one program from the shared sources and fills in its uniform locations. The variant is
// the caller's own fresh one, so on failure it can simply be dropped.
bool GlMeshShader::Compile(const Features& features, Variant& variant, std::string* error) {
    const auto flag = [](const char* name, bool on) {
        // Each name is defined either way, as 1 or 0, because the sources test its value with #if:
        // shadows off gives "#define SHADOWS 0".
        return std::string("#define ") + name + (on ? " 1\n" : " 0\n");
    };
    // Soft shadows are tested only inside SHADOWS blocks, so that flag alone changes nothing in
    // the drawing, though it still takes a slot of its own. The light array length comes from
    // kMaxLocalLights, which keeps the GLSL arrays and the C++ side the same size; uLocalCount
    // must not exceed it.
    const std::string defines =
        flag("SHADOWS", features.shadows) + flag("SOFT_SHADOWS", features.softShadows) +
        flag("LOCAL_LIGHTS", features.localLights) + flag("WEATHER", features.weather) +
        flag("EMISSION", features.emission) + "#define MAX_LOCAL_LIGHTS " +
        std::to_string(kMaxLocalLights) + "\n";
    // The order matters: version, defines, helper function, then the main source that calls the
    // helper. Both stages get the same defines, so vShadowCoord is either written and read or
    // absent from both.
    const std::string vertex = std::string(kVersion) + defines + kSwayFunction + kVertexShader;
    // The fog calls SkyGradient, which has to come from the sky painter's text; sharing it keeps
    // the fog's colours in step with the sky.
    const std::string fragment =
        std::string(kVersion) + defines + GlSkyPainter::kGradientFunction + kFragmentShader;
    GlShader& s = variant.shader;
    if (!s.Build(vertex.c_str(), fragment.c_str(), error)) {
        *error = "mesh " + *error;
        return false;
    }
    // A variant lacks the uniforms of the features it leaves out. GL reports such a location as -1
    // and ignores values set there, so callers need not ask which features are on. For the local
    // light arrays, the plain name gives the location of the first element.
    variant.uniforms = {.model = s.Uniform("uModel"),
                        .view = s.Uniform("uView"),
                        .projection = s.Uniform("uProjection"),
                        .normalMatrix = s.Uniform("uNormalMatrix"),
                        .color = s.Uniform("uColor"),
                        .mainTex = s.Uniform("uMainTex"),
                        .decalMap = s.Uniform("uDecalMap"),
                        .emissionMap = s.Uniform("uEmissionMap"),
                        .hasMainTex = s.Uniform("uHasMainTex"),
                        .hasDecal = s.Uniform("uHasDecal"),
                        .hasEmissionMap = s.Uniform("uHasEmissionMap"),
                        .emissionColor = s.Uniform("uEmissionColor"),
                        .unlit = s.Uniform("uUnlit"),
                        .snowFree = s.Uniform("uSnowFree"),
                        .sway = s.Uniform("uSway"),
                        .alphaCutoff = s.Uniform("uAlphaCutoff"),
                        .lightDirection = s.Uniform("uLightDirection"),
                        .lightColor = s.Uniform("uLightColor"),
                        .skyAmbient = s.Uniform("uSkyAmbient"),
                        .groundAmbient = s.Uniform("uGroundAmbient"),
                        .cameraPosition = s.Uniform("uCameraPosition"),
                        .time = s.Uniform("uTime"),
                        .wind = s.Uniform("uWind"),
                        .emission = s.Uniform("uEmission"),
                        .wetness = s.Uniform("uWetness"),
                        .snowCover = s.Uniform("uSnowCover"),
                        .shadowMap = s.Uniform("uShadowMap"),
                        .shadowMatrix = s.Uniform("uShadowMatrix"),
                        .shadowTexel = s.Uniform("uShadowTexel"),
                        .shadowStrength = s.Uniform("uShadowStrength"),
                        .shadowDistance = s.Uniform("uShadowDistance"),
                        .shadowNormalOffset = s.Uniform("uShadowNormalOffset"),
                        .localCount = s.Uniform("uLocalCount"),
                        .localPosition = s.Uniform("uLocalPosition"),
                        .localColor = s.Uniform("uLocalColor"),
                        .localDirection = s.Uniform("uLocalDirection"),
                        .localCone = s.Uniform("uLocalCone"),
                        .fog = s.Uniform("uFog"),
                        .fogColor = s.Uniform("uFogColor"),
                        .fogStart = s.Uniform("uFogStart"),
                        .fogEnd = s.Uniform("uFogEnd"),
                        .skyFog = s.Uniform("uSkyFog"),
                        .skyTopColor = s.Uniform("uSkyTopColor"),
                        .skyHorizonColor = s.Uniform("uSkyHorizonColor")};
    // The samplers' units never change; each type on a unit of its own, as GL requires.
    s.Use();
    // These calls write to the program in use, so they must follow s.Use().
    glUniform1i(variant.uniforms.mainTex, kMainTexUnit);
    glUniform1i(variant.uniforms.decalMap, kDecalUnit);
    glUniform1i(variant.uniforms.emissionMap, kEmissionUnit);
    // The shadow sampler is of another type than the 2D ones; two types on one unit would make GL
    // refuse the draw.
    glUniform1i(variant.uniforms.shadowMap, kShadowUnit);
    // Leaves no program bound, so compiling in mid-frame drops the one in use; Use binds its
    // choice straight afterwards.
    glUseProgram(0);
    return true;
}
