#pragma once

#include "core/TypeOfPopup.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Bus_UI {

// One pop-up shown over the current panel. A pop-up without container never shows.
class Popup : public engine::ComponentBase<Popup> {
public:
    TypeOfPopup myType = TypeOfPopup::NONE;
    engine::Ref<engine::GameObject> container;

    TypeOfPopup MyType() const { return myType; }
    bool IsVisable() const;

    // Both return whether they changed anything.
    bool Show();
    bool Hide();
};

}  // namespace Bus_UI
