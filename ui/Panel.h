#pragma once

#include "core/TypeOfPanel.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Bus_UI {

// One screen of a scene. The switcher shows it by activating its container; several panels may
// share a type and then show together.
class Panel : public engine::ComponentBase<Panel> {
public:
    TypeOfPanel myType = TypeOfPanel::NONE;
    // The object whose own active flag makes the panel visible.
    engine::Ref<engine::GameObject> container;

    TypeOfPanel MyType() const { return myType; }
    bool IsVisable() const;

    // Both return whether they changed anything, so the switcher can stay silent otherwise.
    virtual bool Show();
    virtual bool Hide();

    // Asks for the rewarded video that pays gold.
    void addmoney();
};

}  // namespace Bus_UI
