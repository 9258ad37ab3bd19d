#pragma once

#include "engine/object/Component.h"

namespace Traffic {

// Keeps its object in the scene only with the given chance, drawn once before the first frame:
// props that vary from one visit to the next.
class RandomEnable : public engine::ComponentBase<RandomEnable> {
public:
    float chanceOnEnable = 0.5f;  // 0: never kept, 1 or more: always

    void Start() override;
};

}  // namespace Traffic
