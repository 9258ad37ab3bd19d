#pragma once

#include "core/TypeOfCustomization.h"
#include "core/events/EventClass.h"
#include "core/events/UIEvent.h"

// Chooses the customisation category the garage shows.
class SelectTypeOfCustomization
    : public Quorvane::Events::EventClass<SelectTypeOfCustomization, Quorvane::Events::UIEvent> {
public:
    explicit SelectTypeOfCustomization(TypeOfCustomization theTypeOfCustomizationSelected)
        : TheTypeOfCustomizationSelected(theTypeOfCustomizationSelected) {}

    TypeOfCustomization TheTypeOfCustomizationSelected = TypeOfCustomization::None;
};
