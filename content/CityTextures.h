#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}

// The city's textures, drawn in code the first time each is asked for and kept in memory for the
// rest of the run. Tiled ones repeat every `k...Tile` scene units (see MeshBuilder::TiledBox).
class CityTextures {
public:
    static constexpr int kFacadeVariants = 6;
    static constexpr int kShopVariants = 4;
    static constexpr int kRoofVariants = 3;
    static constexpr int kPosterVariants = 3;
    // Upper storeys: two windows across, kFacadeStoreys storeys up per repeat (so the lit windows
    // at night do not repeat storey by storey).
    static constexpr float kStoreyHeight = 3.2f;
    static constexpr int kFacadeStoreys = 4;
    static constexpr glm::vec2 kFacadeTile{6.0f, kStoreyHeight* kFacadeStoreys};
    // Ground storey: a door and a shop window across, the storey's height up.
    static constexpr glm::vec2 kShopTile{6.0f, 4.0f};
    static constexpr glm::vec2 kAsphaltTile{8.0f, 8.0f};
    static constexpr glm::vec2 kPavementTile{2.0f, 2.0f};
    static constexpr glm::vec2 kGrassTile{6.0f, 6.0f};
    static constexpr glm::vec2 kRoofTile{4.0f, 4.0f};
    // One kerb stone: its joints lie on the tile's left and bottom edges.
    static constexpr glm::vec2 kKerbTile{1.0f, 1.0f};
    static constexpr glm::vec2 kMarkingTile{2.0f, 2.0f};
    static constexpr glm::vec2 kBallastTile{2.0f, 2.0f};

    // Wall with rows of windows, white-ish so the building's colour tints it; `variant` in
    // 0..kFacadeVariants-1 (wraps) changes the windows' shape, frames and sills.
    static std::shared_ptr<engine::Texture> Facade(int variant);
    // The same windows' glow at night (black walls, warm windows, some left dark), for
    // "_EmissionMap".
    static std::shared_ptr<engine::Texture> FacadeLights(int variant);
    // A ground storey: door, shop window and awning or sign band, varied per variant.
    static std::shared_ptr<engine::Texture> ShopFront(int variant);
    // Gravel on tar (variant 0), rows of tiles (1) or slates (2), pale for the roof's colour to
    // tint.
    static std::shared_ptr<engine::Texture> Roof(int variant);
    static std::shared_ptr<engine::Texture> Asphalt();
    static std::shared_ptr<engine::Texture> Pavement();
    static std::shared_ptr<engine::Texture> Kerb();
    static std::shared_ptr<engine::Texture> Grass();
    // Road paint, worn thin in places by the tyres.
    static std::shared_ptr<engine::Texture> Marking();
    // The railway's stones.
    static std::shared_ptr<engine::Texture> Ballast();
    // An advert for a stop's shelter, portrait; `variant` wraps.
    static std::shared_ptr<engine::Texture> Poster(int variant);
    // The plate on a stop's pole.
    static std::shared_ptr<engine::Texture> StopSign();
    // Board at a stop with the timetable and the level's name at the top.
    static std::shared_ptr<engine::Texture> TimetableBoard(const std::string& title);
    // The bus's destination sign: amber letters on black.
    static std::shared_ptr<engine::Texture> DestinationSign(const std::string& text);
};
