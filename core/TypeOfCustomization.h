#pragma once

#include <cstdint>

// The customisation categories of the garage.
enum class TypeOfCustomization : int32_t {
    None = 0,
    Driver = 1,
    Car = 2,
    Paint = 3,
    Decal = 4,
    RoofAccesory = 5,
    Wheels = 6,
    Wheels_Color = 7,
    Glass = 8,
    Neon = 9,
    LicensePlate = 10,
    LicenPlateText = 11,
};

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(TypeOfCustomization value) {
    switch (value) {
        case TypeOfCustomization::None:
            return "None";
        case TypeOfCustomization::Driver:
            return "Driver";
        case TypeOfCustomization::Car:
            return "Car";
        case TypeOfCustomization::Paint:
            return "Paint";
        case TypeOfCustomization::Decal:
            return "Decal";
        case TypeOfCustomization::RoofAccesory:
            return "RoofAccesory";
        case TypeOfCustomization::Wheels:
            return "Wheels";
        case TypeOfCustomization::Wheels_Color:
            return "Wheels_Color";
        case TypeOfCustomization::Glass:
            return "Glass";
        case TypeOfCustomization::Neon:
            return "Neon";
        case TypeOfCustomization::LicensePlate:
            return "LicensePlate";
        case TypeOfCustomization::LicenPlateText:
            return "LicenPlateText";
    }
    return "?";
}
