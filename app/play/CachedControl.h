#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/UiSystem.h"

// A button or hold control found by its object's name, for a caller that asks every frame. It is
// looked for once and held until the UI's enabled controls change (a panel switch, a scene load,
// a control shown or hidden, one destroyed); every answer is the one UiSystem::FindButton or
// UiSystem::FindHoldButton would give, without a search.
template <class Control>
class CachedControl {
    static_assert(std::is_same_v<Control, engine::Button> ||
                  std::is_same_v<Control, engine::HoldButton>);

public:
    explicit CachedControl(std::string_view name) : name_(name) {}

    const std::string& name() const { return name_; }
    // Looks for another name from the next Get (the level buttons).
    void Rename(std::string_view name) {
        if (name_ != name) {
            name_ = name;
            resolved_ = false;
        }
    }

    // The top-most offered control of this name: a button that can be clicked, a hold control
    // that is on; nullptr if none.
    Control* Get() {
        if (!resolved_ || version_ != engine::UiSystem::ControlsVersion() ||
            (matches_ == 1 && (!only_ || only_->gameObject().name != name_))) {
            Resolve();
        }
        if (matches_ == 0) {
            return nullptr;
        }
        if (matches_ > 1) {
            return Find();  // which of several is on top can change
        }
        Control* control = only_.Get();
        return Offered(*control) ? control : nullptr;
    }

private:
    void Resolve() {
        resolved_ = true;
        version_ = engine::UiSystem::ControlsVersion();
        matches_ = 0;
        only_ = nullptr;
        for (Control* control : Enabled()) {
            if (control->gameObject().name == name_) {
                ++matches_;
                only_ = control;
            }
        }
    }

    static const std::vector<Control*>& Enabled() {
        if constexpr (std::is_same_v<Control, engine::Button>) {
            return engine::UiSystem::EnabledButtons();
        } else {
            return engine::UiSystem::EnabledHoldButtons();
        }
    }

    Control* Find() const {
        if constexpr (std::is_same_v<Control, engine::Button>) {
            return engine::UiSystem::FindButton(name_);
        } else {
            return engine::UiSystem::FindHoldButton(name_);
        }
    }

    static bool Offered(const Control& control) {
        if constexpr (std::is_same_v<Control, engine::Button>) {
            if (!control.IsInteractable()) {
                return false;
            }
        } else if (!control.isActiveAndEnabled()) {
            return false;
        }
        return engine::UiSystem::IsInUi(control.gameObject());
    }

    std::string name_;
    engine::Ref<Control> only_;  // the one enabled control of this name, if there is one
    int matches_ = 0;            // the enabled controls of this name
    uint64_t version_ = 0;
    bool resolved_ = false;
};
