#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Bus_UI {

// Shows and hides the frames-per-second overlay with F3; the overlay starts hidden. Lives on an
// object that stays active, since it must still hear F3 while the overlay is hidden.
class FPSToggle : public engine::ComponentBase<FPSToggle> {
public:
    engine::Ref<engine::GameObject> display;  // the overlay's object

    void Start() override;
    void Update() override;
};

}  // namespace Bus_UI
