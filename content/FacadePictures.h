#pragma once

#include "content/TexturePainter.h"

// The pictures on the city's walls, for CityTextures to keep: an upper storey's windows, the same
// windows lit at night, and a ground storey's shop.
class FacadePictures {
public:
    FacadePictures() = delete;

    // One storey two windows across (CityTextures::kFacadeTile), by day or as its night glow.
    static TexturePainter Storey(int variant, bool night);
    // A door, a shop window and an awning or sign band (CityTextures::kShopTile).
    static TexturePainter Shop(int variant);
};
