/*
 * Draws small textures in code for the outside of a bus and puts the destination text on its sign.
 * The two decals go through a local canvas that takes positions in the bus's metres and turns them
 * into pixels, so they follow each design's own size. The glass, neon and rubber textures are
 * filled directly and need no design. Sign materials are the one shared state: they are cached by
 * text, and showing a destination hands the cached material to the matching renderers.
 */
#include "content/BusTextures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/CityTextures.h"
#include "content/PictureCanvas.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

// The side of one bus as a canvas: a point given in the bus's metres (z along, y up) lands on
// the pixel its SideUv names.
class SideCanvas {
public:
    explicit SideCanvas(const BusDesign& bus)
        : bus_(bus), canvas_(Pixels(bus.length()), Pixels(bus.header - bus.bodyBottom)) {}

    // Scales by the canvas's real size, not by pixels per metre, so the rounding and the minimum
    // in Pixels cannot push a point off its place.
    glm::vec2 At(float z, float y) const {
        const glm::vec2 uv = bus_.SideUv(z, y);
        return {uv.x * static_cast<float>(canvas_.width()),
                uv.y * static_cast<float>(canvas_.height())};
    }
    float Width(float metres) const { return metres * BusTextures::kPixelsPerMetre; }

    // A band along the whole side between two heights.
    void Band(float bottom, float top, glm::vec4 ink) {
        canvas_.Paint(PictureCanvas::Box(At(bus_.tail, bottom), At(bus_.nose, top)), ink);
    }
    // Mixed units: `a` and `b` are pixels, as At returns them, while the thickness is in metres;
    // 0.14 becomes 4.48 pixels.
    void Line(glm::vec2 a, glm::vec2 b, float metres, glm::vec4 ink) {
        canvas_.Paint(PictureCanvas::Line(a, b, Width(metres)), ink);
    }
    std::shared_ptr<engine::Texture> Finish(const std::string& name) const {
        return canvas_.Finish(name);
    }

private:
    // Rounds to whole pixels, at least 8: 12 m gives 384, 0.1 m gives 8.
    static int Pixels(float metres) {
        return std::max(8, static_cast<int>(std::lround(metres * BusTextures::kPixelsPerMetre)));
    }

    // Held by reference, so the design must outlive the canvas.
    const BusDesign& bus_;
    PictureCanvas canvas_;
};

}  // namespace

std::shared_ptr<engine::Texture> BusTextures::StripeDecal(const BusDesign& bus) {
    SideCanvas side(bus);
    side.Band(bus.sill - 0.42f, bus.sill - 0.14f, bus.decalInk);
    side.Band(bus.bodyBottom + 0.1f, bus.bodyBottom + 0.18f, bus.decalInk);
    return side.Finish(bus.name + " Stripes");
}

std::shared_ptr<engine::Texture> BusTextures::ChevronDecal(const BusDesign& bus) {
    SideCanvas side(bus);
    side.Band(bus.bodyBottom + 0.1f, bus.bodyBottom + 0.16f, bus.decalInk);
    const float low = bus.bodyBottom + 0.3f;
    const float high = bus.sill - 0.15f;
    const float middle = (low + high) * 0.5f;
    const float depth = 0.35f;  // how far each chevron's point reaches forward
    const float spacing = 1.4f;
    // The test is on the tip, so no chevron reaches into the last 0.6 m before the nose. With the
    // tail at -6 and the nose at 6, `z` runs from -5.2 to 4.6: eight chevrons.
    for (float z = bus.tail + 0.8f; z + depth < bus.nose - 0.6f; z += spacing) {
        const glm::vec2 tip = side.At(z + depth, middle);
        side.Line(side.At(z, high), tip, 0.14f, bus.decalInk);
        side.Line(side.At(z, low), tip, 0.14f, bus.decalInk);
    }
    return side.Finish(bus.name + " Chevrons");
}

std::shared_ptr<engine::Texture> BusTextures::GlassTint(glm::vec4 tint) {
    auto texture = std::make_shared<engine::Texture>(4, 4, engine::Texture::Format::RGBA8, tint);
    texture->name = "Glass Tint";
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> BusTextures::NeonStrip(glm::vec3 color) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 16;
    auto texture = std::make_shared<engine::Texture>(kWidth, kHeight);
    texture->name = "Neon Strip";
    texture->wrapMode = engine::Texture::WrapMode::Clamp;
    for (int y = 0; y < kHeight; ++y) {
        const float across = (static_cast<float>(y) + 0.5f) / kHeight * 2.0f - 1.0f;
        // `across` runs from near -1 to near 1 over the rows, so the squared falloff gives about
        // 0.004 at the edge rows and 0.88 at the middle two. It sets the alpha and also whitens
        // the colour, by up to 44 percent.
        const float glow = std::pow(1.0f - std::abs(across), 2.0f);
        for (int x = 0; x < kWidth; ++x) {
            texture->SetPixel(x, y, glm::vec4(glm::mix(color, glm::vec3(1.0f), glow * 0.5f), glow));
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> BusTextures::Rubber() {
    auto texture = std::make_shared<engine::Texture>(4, 4, engine::Texture::Format::RGBA8,
                                                     glm::vec4(0.08f, 0.08f, 0.08f, 1.0f));
    texture->name = "Rubber";
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Material> BusTextures::DestinationSign(const std::string& text) {
    static std::map<std::string, std::shared_ptr<engine::Material>> signs;
    // A new text inserts a null entry, which the block below fills through this reference.
    auto& sign = signs[text];
    if (sign == nullptr) {
        sign = std::make_shared<engine::Material>("Destination " + text);
        sign->unlit = true;
        sign->snowFree = true;
        sign->SetMainTexture(CityTextures::DestinationSign(text));
    }
    return sign;
}

void BusTextures::ShowDestination(engine::GameObject& bus, const std::string& text) {
    const std::shared_ptr<engine::Material> sign = DestinationSign(text);
    bus.ForEachComponentInChildren<engine::MeshRenderer>(true, [&](engine::MeshRenderer& face) {
        if (face.gameObject().name == kDestinationSign) {
            // Swaps the material instead of editing it, since other faces with the same text may
            // share it.
            face.materials = {sign};
        }
        return true;
    });
}
