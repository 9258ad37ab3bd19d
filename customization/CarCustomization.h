#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Material;
class Texture;
}  // namespace engine
class CarController;
class CustomizeBehaviour;

// One bus the player can own: its template, its price and its option lists, plus the options
// chosen for it. The choice lives on the asset, so what the garage picks survives scene changes.
// Not copyable: the current option records point into this asset's own lists.
class CarCustomization {
public:
    class CarPaintCustomization {
    public:
        int32_t paintCost = 0;
        engine::Color paintColor = engine::Color::White;
        engine::Color specularPaintColor = engine::Color::White;  // kept for the look; not applied
        bool Unlocked = false;

        int32_t PaintCost() const { return paintCost; }
        engine::Color PaintColor() const { return paintColor; }
        engine::Color SpecularPaintColor() const { return specularPaintColor; }
    };

    class DecalCustomization {
    public:
        int32_t decalCost = 0;
        std::shared_ptr<engine::Texture> decalTextures;
        bool Unlocked = false;

        int32_t DecalCost() const { return decalCost; }
        const std::shared_ptr<engine::Texture>& DecalTexture() const { return decalTextures; }
    };

    class RoofAccesoryCustomization {
    public:
        int32_t roofAccesoryCost = 0;
        engine::Ref<engine::GameObject> roofAccesoryObject;  // may be empty: nothing on the roof
        bool Unlocked = false;

        int32_t RoofAccesoryCost() const { return roofAccesoryCost; }
        const engine::Ref<engine::GameObject>& RoofAccesoryObject() const {
            return roofAccesoryObject;
        }
    };

    class WheelCustomization {
    public:
        int32_t wheelCost = 0;
        engine::Ref<engine::GameObject> wheelObject;  // template of one wheel; may be empty
        bool Unlocked = false;

        int32_t WheelCost() const { return wheelCost; }
        const engine::Ref<engine::GameObject>& WheelObject() const { return wheelObject; }
    };

    class GlassCustomization {
    public:
        int32_t glassCost = 0;
        std::shared_ptr<engine::Texture> glassTexture;
        bool Unlocked = false;

        int32_t GlassCost() const { return glassCost; }
        const std::shared_ptr<engine::Texture>& GlassTexture() const { return glassTexture; }
    };

    class NeonCustomization {
    public:
        int32_t neonCost = 0;
        std::shared_ptr<engine::Texture> neonTexture;
        bool Unlocked = false;

        int32_t NeonCost() const { return neonCost; }
        const std::shared_ptr<engine::Texture>& NeonTexture() const { return neonTexture; }
    };

    CarCustomization() = default;
    CarCustomization(const CarCustomization&) = delete;
    CarCustomization& operator=(const CarCustomization&) = delete;
    CarCustomization(CarCustomization&&) = default;
    CarCustomization& operator=(CarCustomization&&) = default;

    int32_t carCost = 0;
    // The bus template, through the controller on its root; the root also has a
    // CustomizeBehaviour.
    engine::Ref<CarController> carPrefab;
    std::string nameOfTheCar;
    bool Unlocked = false;
    bool UnlockableByLikingFacebook = false;
    int32_t licensePlateCost = 0;
    std::vector<CarPaintCustomization> carPaints;
    std::vector<DecalCustomization> decals;
    std::vector<RoofAccesoryCustomization> roofAccesories;
    std::vector<WheelCustomization> wheels;
    int32_t wheelColorCost = 0;
    std::vector<GlassCustomization> glasses;
    std::vector<NeonCustomization> neons;

    // The customise component of the bus created last; every option operation acts on it.
    engine::Ref<CustomizeBehaviour> currentBehaviour;
    std::string currentLicensePlateText;

    int32_t CarCost() const { return carCost; }
    const engine::Ref<CarController>& CarPrefab() const { return carPrefab; }
    const std::string& NameOfTheCar() const { return nameOfTheCar; }
    int32_t LicensePlateCost() const { return licensePlateCost; }
    const std::vector<CarPaintCustomization>& CarPaints() const { return carPaints; }
    const std::vector<DecalCustomization>& Decals() const { return decals; }
    const std::vector<RoofAccesoryCustomization>& RoofAccesories() const { return roofAccesories; }
    const std::vector<WheelCustomization>& Wheels() const { return wheels; }
    int32_t WheelColorCost() const { return wheelColorCost; }
    const std::vector<GlassCustomization>& Glasses() const { return glasses; }
    const std::vector<NeonCustomization>& Neons() const { return neons; }

    // Counted on first use; the lists never change while the game runs.
    int32_t CarPaintLength() const { return CachedCount(carPaintLength, carPaints); }
    int32_t DecalsLength() const { return CachedCount(decalsLength, decals); }
    int32_t RoofAccesoriesLength() const {
        return CachedCount(roofAccesoriesLength, roofAccesories);
    }
    int32_t WheelsLength() const { return CachedCount(wheelsLength, wheels); }
    int32_t GlassesLength() const { return CachedCount(glassesLength, glasses); }
    int32_t NeonsLength() const { return CachedCount(neonsLength, neons); }

    int32_t CurrentCarPaintIndex() const { return currentCarPaintIndex; }
    void SetCurrentCarPaintIndex(int32_t value) { currentCarPaintIndex = value; }
    int32_t CurrentDecalIndex() const { return currentDecalIndex; }
    void SetCurrentDecalIndex(int32_t value) { currentDecalIndex = value; }
    int32_t CurrentRoofAccesoryIndex() const { return currentRoofAccesoryIndex; }
    void SetCurrentRoofAccesoryIndex(int32_t value) { currentRoofAccesoryIndex = value; }
    int32_t CurrentWheelIndex() const { return currentWheelIndex; }
    void SetCurrentWheelIndex(int32_t value) { currentWheelIndex = value; }
    int32_t CurrentGlassIndex() const { return currentGlassIndex; }
    void SetCurrentGlassIndex(int32_t value) { currentGlassIndex = value; }
    int32_t CurrentNeonIndex() const { return currentNeonIndex; }
    void SetCurrentNeonIndex(int32_t value) { currentNeonIndex = value; }

    // The record last applied from each list, or nullptr.
    CarPaintCustomization* CurrentCarPaint() const { return currentCarPaint; }
    void SetCurrentCarPaint(CarPaintCustomization* value) { currentCarPaint = value; }
    DecalCustomization* CurrentDecal() const { return currentDecal; }
    void SetCurrentDecal(DecalCustomization* value) { currentDecal = value; }
    RoofAccesoryCustomization* CurrentRoofAccesory() const { return currentRoofAccesory; }
    void SetCurrentRoofAccesory(RoofAccesoryCustomization* value) { currentRoofAccesory = value; }
    WheelCustomization* CurrentWheel() const { return currentWheel; }
    void SetCurrentWheel(WheelCustomization* value) { currentWheel = value; }
    GlassCustomization* CurrentGlass() const { return currentGlass; }
    void SetCurrentGlass(GlassCustomization* value) { currentGlass = value; }
    NeonCustomization* CurrentNeon() const { return currentNeon; }
    void SetCurrentNeon(NeonCustomization* value) { currentNeon = value; }

    engine::Color CurrentWheelColor() const { return currentWheelColor; }
    void SetCurrentWheelColor(engine::Color value) { currentWheelColor = value; }

    // The bus with the current selection; the level drives it.
    engine::GameObject* QuickInstantiateCar();
    // The same, returning the new bus's controller; the garage shows it.
    CarController* QuickInstantiateCarController();
    // A new bus with an explicit selection; nullptr when the asset has no template.
    engine::GameObject* InstantiateCar(int32_t selectedPaint, int32_t selectedDecal,
                                       int32_t selectedRoofAccesory, int32_t selectedWheel,
                                       engine::Color wheelColor, int32_t selectedGlass,
                                       int32_t selectedNeon, const std::string& licensePlateText);
    CarController* InstantiateCarController(int32_t selectedPaint, int32_t selectedDecal,
                                            int32_t selectedRoofAccesory, int32_t selectedWheel,
                                            engine::Color wheelColor, int32_t selectedGlass,
                                            int32_t selectedNeon,
                                            const std::string& licensePlateText);

    // Applies the options to the bus created last. Glass and neon are taken but not shown.
    void CustomizeCar(bool reset, int32_t selectedPaint, int32_t selectedDecal,
                      int32_t selectedRoofAccesory, int32_t selectedWheel, engine::Color wheelColor,
                      int32_t selectedGlass, int32_t selectedNeon,
                      const std::string& licensePlateText);
    // Each applies one option; with reset false the option already current is left alone.
    void CustomizePaint(bool reset, int32_t selectedPaint);
    void CustomizeDecal(bool reset, int32_t selectedDecal);
    void CustomizeRoofAccesory(bool reset, int32_t selectedRoofAccesory);
    void CustomizeWheels(bool reset, int32_t selectedWheel);
    void CustomizeColorWheels(bool reset, engine::Color wheelcolor);
    void CustomizeLicensePlate(bool reset, const std::string& licensePlateText);
    // Paint, decal, roof accessory and wheels again from their current indices.
    void SetToCurrentCustomization();
    // Removes the bus created last and forgets the applied records; the indices stay.
    void Reset();

    // This bus's piece of the customisation string: "" while locked, else
    // "<plate>|<paint>|<decal>|<roof>|<wheel>|<wheel colour>|<glass>|<neon>".
    std::string GetSaveString() const;
    void SetDataAccordingToSaveString(std::string_view saveString);

    std::string GetLicensePlateSaveString() const;
    // "<current index>" then ">1" or ">0" per paint, for example "2>1>0>1".
    std::string GetPaintSaveString() const;
    std::string GetDecalSaveString() const;
    std::string GetRoofAccesorySaveString() const;
    std::string GetWheelSaveString() const;
    std::string GetWheelColorSaveString() const;
    std::string GetGlassSaveString() const;
    std::string GetNeonSaveString() const;
    void SetLicensePlateSaveData(std::string_view saveString);
    void SetPaintSaveData(std::string_view saveString);
    void SetDecalSaveData(std::string_view saveString);
    void SetRoofAccesorySaveData(std::string_view saveString);
    void SetWheelSaveData(std::string_view saveString);
    void SetWheelColorSaveData(std::string_view saveString);
    void SetGlassSaveData(std::string_view saveString);
    void SetNeonSaveData(std::string_view saveString);

    static std::string boolToString(bool theBool);
    // True only for text that reads as the integer 1.
    static bool stringToBool(std::string_view theString);

private:
    template <class List>
    static int32_t CachedCount(int32_t& cache, const List& list) {
        if (cache < 0) {
            cache = static_cast<int32_t>(list.size());
        }
        return cache;
    }

    // The option that `selected` names when applying it would change something; nullptr when it
    // is outside the list (its count cached in `count`), or is `current` already and not `reset`.
    template <class Option>
    static Option* Choose(std::vector<Option>& options, int32_t& count, int32_t selected,
                          bool reset, const Option* current) {
        if (selected < 0 || selected >= CachedCount(count, options)) {
            return nullptr;
        }
        Option* option = &options[static_cast<size_t>(selected)];
        return !reset && option == current ? nullptr : option;
    }

    // The body material that takes paint and decal, made this bus's own; nullptr when the bus
    // or the material is missing.
    engine::Material* BodyMaterial() const;

    mutable int32_t carPaintLength = -5;
    mutable int32_t decalsLength = -5;
    mutable int32_t roofAccesoriesLength = -5;
    mutable int32_t wheelsLength = -5;
    mutable int32_t glassesLength = -5;
    mutable int32_t neonsLength = -5;

    int32_t currentCarPaintIndex = 0;
    int32_t currentDecalIndex = 0;
    int32_t currentRoofAccesoryIndex = 0;
    int32_t currentWheelIndex = 0;
    int32_t currentGlassIndex = 0;
    int32_t currentNeonIndex = 0;

    CarPaintCustomization* currentCarPaint = nullptr;
    DecalCustomization* currentDecal = nullptr;
    RoofAccesoryCustomization* currentRoofAccesory = nullptr;
    WheelCustomization* currentWheel = nullptr;
    GlassCustomization* currentGlass = nullptr;
    NeonCustomization* currentNeon = nullptr;

    engine::Color currentWheelColor = engine::Color::Clear;
};
