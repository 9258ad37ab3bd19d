#pragma once

#include "content/TexturePainter.h"

// The pictures on the city's walls, for CityTextures to keep: an upper storey's windows, the same
// windows lit at night, and a ground storey's shop.
class FacadePictures {
public:
    FacadePictures() = delete;

    // `storeys` storeys two windows across, by day or as their night glow; at night each storey
    // has its own windows lit.
    static TexturePainter Storeys(int variant, bool night, int storeys);
    // One storey; `litSeed` 0 lights the variant's own windows, another picks others.
    static TexturePainter Storey(int variant, bool night, uint32_t litSeed = 0);
    // A door, a shop window and an awning or sign band (CityTextures::kShopTile).
    static TexturePainter Shop(int variant);
};
