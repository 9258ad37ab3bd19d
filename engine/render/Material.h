#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// How a surface looks: named colour and texture properties the renderer reads. Renderers share
// materials through shared_ptr; copy one (`std::make_shared<Material>(*shared)`) to change a
// single object.
//
// Properties the renderer knows: "_Color" (tint, alpha below 1 blends), "_MainTex" (base
// texture, multiplied), "_DecalMap" (drawn over the base by its own alpha, same uvs),
// "_EmissionColor" and "_EmissionMap" (light of its own, multiplied together when both are set,
// scaled by RenderSettings::emission: lit windows and lamps at night).
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kDecalMap = "_DecalMap";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kEmissionMap = "_EmissionMap";

    explicit Material(std::string name = "Material", const glm::vec4& color = glm::vec4(1.0f));

    std::string name;
    // Drawn without light or fog (signs, screens, the sky).
    bool unlit = false;
    // Stays its own colour under snow (roads the traffic keeps clear, vehicles, people).
    bool snowFree = false;
    // Bends in RenderSettings::wind: each vertex moves by about sway x its height above the
    // mesh's origin (tree crowns, flags).
    float sway = 0.0f;

    // Its "_Color" alpha is below 1: drawn in the blended pass, after everything opaque, and
    // hides nothing behind it.
    bool IsTransparent() const;

    bool HasColor(std::string_view property) const;
    // The colour of `property`; a property never set logs a warning and reads as transparent
    // black.
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& color);

    bool HasTexture(std::string_view property) const;
    // The texture of `property`, or nullptr.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    // A null texture removes the property.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);

    // "_Color" and "_MainTex".
    glm::vec4 color() const { return GetColor(kColor); }
    void SetColor(const glm::vec4& value) { SetColor(kColor, value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture(kMainTex, std::move(texture));
    }

    std::vector<std::string> ColorPropertyNames() const;
    std::vector<std::string> TexturePropertyNames() const;

private:
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
