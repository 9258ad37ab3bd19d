#include "customization/CarCustomization.h"

#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "core/UtilityFunctions.h"
#include "customization/CustomizeBehaviour.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/CarController.h"

namespace {

// A material slot this renderer can change without recolouring the template or the other buses
// that share it.
engine::Material* OwnMaterial(std::shared_ptr<engine::Material>& slot) {
    if (!slot) {
        return nullptr;
    }
    if (slot.use_count() > 1) {
        slot = std::make_shared<engine::Material>(*slot);
    }
    return slot.get();
}

// Puts a copy of `replacementTemplate` (an empty object when there is none) where `old` is, then
// removes `old`.
engine::GameObject* ReplaceObject(engine::GameObject& old,
                                  const engine::Ref<engine::GameObject>& replacementTemplate) {
    engine::Transform& oldTransform = old.transform();
    engine::GameObject* replacement =
        replacementTemplate ? engine::Instantiate(*replacementTemplate, oldTransform.parent())
                            : engine::GameObject::Create();
    engine::Transform& newTransform = replacement->transform();
    if (newTransform.parent() != oldTransform.parent()) {
        newTransform.SetParent(oldTransform.parent(), false);
    }
    newTransform.SetLocalPosition(oldTransform.localPosition());
    newTransform.SetLocalEulerAngles(oldTransform.localEulerAngles());
    newTransform.SetLocalScale(oldTransform.localScale());
    engine::Destroy(&old);
    return replacement;
}

}  // namespace

engine::GameObject* CarCustomization::QuickInstantiateCar() {
    return InstantiateCar(currentCarPaintIndex, currentDecalIndex, currentRoofAccesoryIndex,
                          currentWheelIndex, currentWheelColor, currentGlassIndex, currentNeonIndex,
                          currentLicensePlateText);
}

CarController* CarCustomization::QuickInstantiateCarController() {
    return InstantiateCarController(currentCarPaintIndex, currentDecalIndex,
                                    currentRoofAccesoryIndex, currentWheelIndex, currentWheelColor,
                                    currentGlassIndex, currentNeonIndex, currentLicensePlateText);
}

engine::GameObject* CarCustomization::InstantiateCar(int32_t selectedPaint, int32_t selectedDecal,
                                                     int32_t selectedRoofAccesory,
                                                     int32_t selectedWheel,
                                                     engine::Color wheelColor,
                                                     int32_t selectedGlass, int32_t selectedNeon,
                                                     const std::string& licensePlateText) {
    if (!carPrefab) {
        engine::Log::Error("Cannot create the bus \"" + nameOfTheCar + "\": it has no template");
        return nullptr;
    }
    engine::GameObject* car = engine::Instantiate(carPrefab->gameObject());
    currentBehaviour = UtilityFunctions::ForceSaveComponent<CustomizeBehaviour>(car);
    CustomizeCar(true, selectedPaint, selectedDecal, selectedRoofAccesory, selectedWheel,
                 wheelColor, selectedGlass, selectedNeon, licensePlateText);
    return car;
}

CarController* CarCustomization::InstantiateCarController(
    int32_t selectedPaint, int32_t selectedDecal, int32_t selectedRoofAccesory,
    int32_t selectedWheel, engine::Color wheelColor, int32_t selectedGlass, int32_t selectedNeon,
    const std::string& licensePlateText) {
    engine::GameObject* car =
        InstantiateCar(selectedPaint, selectedDecal, selectedRoofAccesory, selectedWheel,
                       wheelColor, selectedGlass, selectedNeon, licensePlateText);
    return car != nullptr ? car->GetComponent<CarController>() : nullptr;
}

void CarCustomization::CustomizeCar(bool reset, int32_t selectedPaint, int32_t selectedDecal,
                                    int32_t selectedRoofAccesory, int32_t selectedWheel,
                                    engine::Color wheelColor, int32_t /*selectedGlass*/,
                                    int32_t /*selectedNeon*/, const std::string& licensePlateText) {
    CustomizePaint(reset, selectedPaint);
    CustomizeDecal(reset, selectedDecal);
    CustomizeRoofAccesory(reset, selectedRoofAccesory);
    // The wheels are replaced before they are coloured, so the colour lands on the new ones.
    CustomizeWheels(reset, selectedWheel);
    CustomizeColorWheels(reset, wheelColor);
    CustomizeLicensePlate(reset, licensePlateText);
}

engine::Material* CarCustomization::BodyMaterial() const {
    CustomizeBehaviour* behaviour = currentBehaviour.Get();
    if (behaviour == nullptr || !behaviour->body) {
        return nullptr;
    }
    auto& materials = behaviour->body->materials;
    int32_t number = behaviour->bodyMaterialNumber;
    if (number < 0 || number >= static_cast<int32_t>(materials.size())) {
        return nullptr;
    }
    return OwnMaterial(materials[static_cast<size_t>(number)]);
}

void CarCustomization::CustomizePaint(bool reset, int32_t selectedPaint) {
    CarPaintCustomization* paint =
        Choose(carPaints, carPaintLength, selectedPaint, reset, currentCarPaint);
    if (paint == nullptr) {
        return;
    }
    engine::Material* material = BodyMaterial();
    if (material == nullptr) {
        return;
    }
    currentCarPaintIndex = selectedPaint;
    currentCarPaint = paint;
    material->SetColor(engine::Material::kColor, paint->paintColor.ToVec4());
}

void CarCustomization::CustomizeDecal(bool reset, int32_t selectedDecal) {
    DecalCustomization* decal = Choose(decals, decalsLength, selectedDecal, reset, currentDecal);
    if (decal == nullptr) {
        return;
    }
    engine::Material* material = BodyMaterial();
    if (material == nullptr) {
        return;
    }
    currentDecalIndex = selectedDecal;
    currentDecal = decal;
    material->SetTexture(engine::Material::kDecalMap, decal->decalTextures);
}

void CarCustomization::CustomizeRoofAccesory(bool reset, int32_t selectedRoofAccesory) {
    RoofAccesoryCustomization* accesory = Choose(roofAccesories, roofAccesoriesLength,
                                                 selectedRoofAccesory, reset, currentRoofAccesory);
    if (accesory == nullptr) {
        return;
    }
    currentRoofAccesoryIndex = selectedRoofAccesory;
    currentRoofAccesory = accesory;
    CustomizeBehaviour* behaviour = currentBehaviour.Get();
    if (behaviour == nullptr || !behaviour->RoofAccesory) {
        return;
    }
    behaviour->RoofAccesory = ReplaceObject(*behaviour->RoofAccesory, accesory->roofAccesoryObject);
}

void CarCustomization::CustomizeWheels(bool reset, int32_t selectedWheel) {
    WheelCustomization* wheel = Choose(wheels, wheelsLength, selectedWheel, reset, currentWheel);
    if (wheel == nullptr) {
        return;
    }
    currentWheelIndex = selectedWheel;
    currentWheel = wheel;
    CustomizeBehaviour* behaviour = currentBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    for (size_t k = behaviour->wheels.size(); k-- > 0;) {
        engine::Ref<engine::MeshRenderer>& entry = behaviour->wheels[k];
        if (!entry) {
            continue;
        }
        engine::GameObject* replacement = ReplaceObject(entry->gameObject(), wheel->wheelObject);
        entry = replacement->GetComponent<engine::MeshRenderer>();
    }
}

void CarCustomization::CustomizeColorWheels(bool reset, engine::Color wheelcolor) {
    if (!reset && wheelcolor == currentWheelColor) {
        return;
    }
    currentWheelColor = wheelcolor;
    CustomizeBehaviour* behaviour = currentBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    for (const engine::Ref<engine::MeshRenderer>& entry : behaviour->wheels) {
        if (!entry) {
            continue;
        }
        for (std::shared_ptr<engine::Material>& slot : entry->materials) {
            if (engine::Material* material = OwnMaterial(slot)) {
                material->SetColor(engine::Material::kColor, wheelcolor.ToVec4());
            }
        }
    }
}

void CarCustomization::CustomizeLicensePlate(bool reset, const std::string& licensePlateText) {
    if (!reset && licensePlateText == currentLicensePlateText) {
        return;
    }
    currentLicensePlateText = licensePlateText;
    CustomizeBehaviour* behaviour = currentBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    for (const engine::Ref<engine::TextMesh>& label : behaviour->licenseTexts) {
        if (label) {
            label->text = currentLicensePlateText;
        }
    }
}

void CarCustomization::SetToCurrentCustomization() {
    CustomizePaint(true, currentCarPaintIndex);
    CustomizeDecal(true, currentDecalIndex);
    CustomizeRoofAccesory(true, currentRoofAccesoryIndex);
    CustomizeWheels(true, currentWheelIndex);
}

void CarCustomization::Reset() {
    if (CustomizeBehaviour* behaviour = currentBehaviour.Get()) {
        engine::Destroy(&behaviour->gameObject());
    }
    currentBehaviour = nullptr;
    currentCarPaint = nullptr;
    currentDecal = nullptr;
    currentRoofAccesory = nullptr;
    currentWheel = nullptr;
    currentGlass = nullptr;
    currentNeon = nullptr;
    currentLicensePlateText.clear();
    currentWheelColor = engine::Color::White;
}

std::string CarCustomization::GetSaveString() const {
    if (!Unlocked) {
        return "";
    }
    return GetLicensePlateSaveString() + "|" + GetPaintSaveString() + "|" + GetDecalSaveString() +
           "|" + GetRoofAccesorySaveString() + "|" + GetWheelSaveString() + "|" +
           GetWheelColorSaveString() + "|" + GetGlassSaveString() + "|" + GetNeonSaveString();
}

void CarCustomization::SetDataAccordingToSaveString(std::string_view saveString) {
    if (saveString.empty()) {
        return;
    }
    Unlocked = true;
    std::vector<std::string_view> fields = TextSplit::Split(saveString, '|');
    if (fields.size() != 8) {
        engine::Log::Error("String Array was not 7, save string is: " + std::string(saveString));
        return;
    }
    SetLicensePlateSaveData(fields[0]);
    SetPaintSaveData(fields[1]);
    SetDecalSaveData(fields[2]);
    SetRoofAccesorySaveData(fields[3]);
    SetWheelSaveData(fields[4]);
    SetWheelColorSaveData(fields[5]);
    SetGlassSaveData(fields[6]);
    SetNeonSaveData(fields[7]);
}

// Only paints can be bought, so only they are saved; the other pieces stay empty.
std::string CarCustomization::GetLicensePlateSaveString() const {
    return "";
}

std::string CarCustomization::GetPaintSaveString() const {
    if (CarPaintLength() == 0) {
        return "";
    }
    std::string result = std::to_string(currentCarPaintIndex);
    for (const CarPaintCustomization& paint : carPaints) {
        result += ">";
        result += boolToString(paint.Unlocked);
    }
    return result;
}

std::string CarCustomization::GetDecalSaveString() const {
    return "";
}
std::string CarCustomization::GetRoofAccesorySaveString() const {
    return "";
}
std::string CarCustomization::GetWheelSaveString() const {
    return "";
}
std::string CarCustomization::GetWheelColorSaveString() const {
    return "";
}
std::string CarCustomization::GetGlassSaveString() const {
    return "";
}
std::string CarCustomization::GetNeonSaveString() const {
    return "";
}

void CarCustomization::SetLicensePlateSaveData(std::string_view /*saveString*/) {}

void CarCustomization::SetPaintSaveData(std::string_view saveString) {
    std::vector<std::string_view> fields = TextSplit::Split(saveString, '>');
    if (fields.empty()) {
        engine::Log::Error("String Array was not higher than 0, save string is: " +
                           std::string(saveString));
        return;
    }
    // The paint itself is applied when the bus is next created.
    currentCarPaintIndex = IntegerParser::ParseOr(fields[0], 0);
    int32_t paintCount = CarPaintLength();
    for (size_t k = 1; k < fields.size() && static_cast<int32_t>(k) <= paintCount; ++k) {
        carPaints[k - 1].Unlocked = stringToBool(fields[k]);
    }
}

void CarCustomization::SetDecalSaveData(std::string_view /*saveString*/) {}
void CarCustomization::SetRoofAccesorySaveData(std::string_view /*saveString*/) {}
void CarCustomization::SetWheelSaveData(std::string_view /*saveString*/) {}
void CarCustomization::SetWheelColorSaveData(std::string_view /*saveString*/) {}
void CarCustomization::SetGlassSaveData(std::string_view /*saveString*/) {}
void CarCustomization::SetNeonSaveData(std::string_view /*saveString*/) {}

std::string CarCustomization::boolToString(bool theBool) {
    return theBool ? "1" : "0";
}

bool CarCustomization::stringToBool(std::string_view theString) {
    return IntegerParser::TryParse(theString) == 1;
}
