#include "engine/render/Material.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::string materialName, const glm::vec4& color)
    : name(std::move(materialName)) {
    colors_.emplace(kColor, color);
}

bool Material::IsTransparent() const {
    auto it = colors_.find(kColor);
    return it != colors_.end() && it->second.a < 0.999f;
}

bool Material::HasColor(std::string_view property) const {
    return colors_.contains(property);
}

glm::vec4 Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it == colors_.end()) {
        Log::Warning("Material '" + name + "' has no colour property '" + std::string(property) +
                     "'");
        return glm::vec4(0.0f);
    }
    return it->second;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
    if (property.empty()) {
        Log::Warning("Material '" + name + "': a colour property needs a name");
        return;
    }
    auto it = colors_.find(property);
    if (it != colors_.end()) {
        it->second = color;
    } else {
        colors_.emplace(std::string(property), color);
    }
}

bool Material::HasTexture(std::string_view property) const {
    return textures_.contains(property);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property.empty()) {
        Log::Warning("Material '" + name + "': a texture property needs a name");
        return;
    }
    auto it = textures_.find(property);
    if (texture == nullptr) {
        if (it != textures_.end()) {
            textures_.erase(it);
        }
        return;
    }
    if (it != textures_.end()) {
        it->second = std::move(texture);
    } else {
        textures_.emplace(std::string(property), std::move(texture));
    }
}

std::vector<std::string> Material::ColorPropertyNames() const {
    std::vector<std::string> result;
    for (const auto& [key, value] : colors_) {
        result.push_back(key);
    }
    return result;
}

std::vector<std::string> Material::TexturePropertyNames() const {
    std::vector<std::string> result;
    for (const auto& [key, value] : textures_) {
        result.push_back(key);
    }
    return result;
}

}  // namespace engine
