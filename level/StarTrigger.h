#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class LevelHandler;

// A collectable marker of a level; entering it has no effect.
class StarTrigger : public engine::ComponentBase<StarTrigger> {
public:
    engine::Ref<LevelHandler> theLevelManager;

    void Start() override;
};
