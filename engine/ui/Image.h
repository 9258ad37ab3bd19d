#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite tinted by `color`; without a sprite, a rectangle of that colour.
class Image final : public ComponentBase<Image, Graphic> {
public:
    Sprite sprite;
};

}  // namespace engine
