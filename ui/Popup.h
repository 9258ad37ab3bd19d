#pragma once

#include "core/TypeOfPopup.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace Bus_UI {

// One pop-up shown over the current panel. A pop-up without container never shows.
class Popup : public engine::ComponentBase<Popup> {
public:
    TypeOfPopup myType = TypeOfPopup::NONE;
    engine::Ref<engine::GameObject> container;
    // What Escape (or a controller's B) and Enter (or A) press while this pop-up is on top; an
    // empty close button closes the pop-up directly, an empty primary one means the close one.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> primaryButton;

    TypeOfPopup MyType() const { return myType; }
    bool IsVisable() const;

    // Both return whether they changed anything.
    bool Show();
    bool Hide();
};

}  // namespace Bus_UI
