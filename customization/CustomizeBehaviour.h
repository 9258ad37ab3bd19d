#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

// The parts of a bus that its options change. Sits on the root of every bus template, so each
// copy points at its own body, wheels, plates and roof slot.
class CustomizeBehaviour : public engine::ComponentBase<CustomizeBehaviour> {
public:
    engine::Ref<engine::MeshRenderer> body;
    // Entries are swapped for the new wheels whenever a wheel option is applied.
    std::vector<engine::Ref<engine::MeshRenderer>> wheels;
    int32_t bodyMaterialNumber = 1;  // the body material that takes paint and decal
    int32_t glassMaterialNumber = 1;
    std::vector<engine::Ref<engine::TextMesh>> licenseTexts;
    // The accessory shown now; in the template a placeholder that marks where it goes.
    engine::Ref<engine::GameObject> RoofAccesory;

    const engine::Ref<engine::MeshRenderer>& Body() const { return body; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& Wheels() const { return wheels; }
    int32_t BodyMaterialNumber() const { return bodyMaterialNumber; }
    int32_t GlassMaterialNumber() const { return glassMaterialNumber; }
    const std::vector<engine::Ref<engine::TextMesh>>& LicenseTexts() const { return licenseTexts; }
};
