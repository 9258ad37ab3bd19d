#include "content/StopBuilder.h"
#include "content/SceneParts.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/City.h"
#include "content/CityTextures.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "level/HitTrigger.h"
#include "level/Level.h"
#include "level/ParkingSpotTrigger.h"

namespace {

const glm::vec4 kBay{0.98f, 0.80f, 0.10f, 1.0f};
const glm::vec4 kPole{0.80f, 0.80f, 0.82f, 1.0f};
const glm::vec4 kShelterRoof{0.20f, 0.42f, 0.70f, 1.0f};
const glm::vec4 kFascia{0.86f, 0.88f, 0.9f, 1.0f};
const glm::vec4 kFrame{0.28f, 0.3f, 0.33f, 1.0f};
const glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1.0f};
const glm::vec4 kGlass{0.70f, 0.85f, 0.95f, 0.55f};

// The pieces that never move are joined into a few meshes under one holder. It stands well
// behind the stop so every piece lies on the same side of the batcher's grid lines.
constexpr glm::vec3 kFurnitureOrigin{-20.0f, 0.0f, -20.0f};
constexpr glm::vec2 kFurnitureCell{100.0f, 100.0f};

// Materials shared by every stop, so each stop's furniture draws in a handful of calls.
const City::Surface& BayPaint() {
    static const City::Surface surface = [] {
        auto material = std::make_shared<engine::Material>("Bay Paint", kBay);
        material->SetMainTexture(CityTextures::Marking());
        material->snowFree = true;
        return City::Surface{material, CityTextures::kMarkingTile, true};
    }();
    return surface;
}

const City::Surface& StopSign() {
    static const City::Surface surface = [] {
        auto material = std::make_shared<engine::Material>("Stop Sign");
        material->SetMainTexture(CityTextures::StopSign());
        return City::Surface{material, {0.9f, 0.9f}, false};
    }();
    return surface;
}

// One board per title, shared by the stops of a level.
std::shared_ptr<engine::Material> Timetable(const std::string& title) {
    static std::map<std::string, std::shared_ptr<engine::Material>> boards;
    auto& board = boards[title];
    if (board == nullptr) {
        board = std::make_shared<engine::Material>("Timetable " + title);
        board->SetMainTexture(CityTextures::TimetableBoard(title));
    }
    return board;
}

// A backlit advert: it glows at night.
std::shared_ptr<engine::Material> Poster(int variant) {
    static std::map<int, std::shared_ptr<engine::Material>> posters;
    auto& poster = posters[variant];
    if (poster == nullptr) {
        poster = std::make_shared<engine::Material>("Poster");
        poster->SetMainTexture(CityTextures::Poster(variant));
        poster->SetTexture(engine::Material::kEmissionMap, CityTextures::Poster(variant));
    }
    return poster;
}

int PosterFor(const std::string& stop) {
    unsigned sum = 0;
    for (const char c : stop) {
        sum = sum * 31u + static_cast<unsigned char>(c);
    }
    return static_cast<int>(sum % static_cast<unsigned>(CityTextures::kPosterVariants));
}

// Boxes as one mesh with one sub-mesh: the shelter's panes, drawn together.
std::shared_ptr<engine::Mesh> Panes(std::initializer_list<std::pair<glm::vec3, glm::vec3>> boxes) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Shelter Glass";
    for (const auto& [centre, size] : boxes) {
        mesh->Append(*engine::MeshBuilder::Box(size), glm::translate(glm::mat4(1.0f), centre));
    }
    mesh->subMeshes.clear();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

StopBuilder::Built StopBuilder::Build(engine::GameObject& parent, const CityLayout& city,
                                      const CityLayout::Stop& authored) {
    engine::Scene& scene = *parent.scene();
    engine::GameObject* root =
        SceneParts::Child(parent, "Stop " + authored.name, authored.position);
    root->transform().SetLocalEulerAngles({0.0f, authored.heading, 0.0f});
    auto* stop = root->AddComponent<ParkingSpotTrigger>();
    stop->CarShouldBeFacingTheSameDirection = true;

    // Front and rear halves of the bay: a 12 m bus standing in it fills both.
    const struct {
        const char* name;
        HitTrigger::HitSpot spot;
        float z;
    } areas[] = {{"Area Front", HitTrigger::HitSpot::HitSpot1, 3.5f},
                 {"Area Rear", HitTrigger::HitSpot::HitSpot2, -3.5f}};
    for (const auto& a : areas) {
        engine::GameObject* area = SceneParts::Child(*root, a.name, {0.0f, 1.5f, a.z});
        auto* box = area->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {3.0f, 3.0f, 4.0f};
        auto* trigger = area->AddComponent<HitTrigger>();
        trigger->myParkingSpotTrigger = stop;
        trigger->myHitSpot = a.spot;
    }

    // Where the passengers wait: on the pavement to the right of the bay.
    const float toPavement = city.KerbDistance() + 2.0f;
    engine::GameObject* waiting =
        SceneParts::Child(*root, "Waiting Area", {toPavement, 0.65f, 0.0f});
    auto* waitingBox = waiting->AddComponent<engine::BoxCollider>();
    waitingBox->isTrigger = true;
    waitingBox->size = {1.6f, 1.0f, 6.0f};

    engine::GameObject* furniture = SceneParts::Child(*root, "Stop Furniture", kFurnitureOrigin);
    auto plain = [&](const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color,
                     bool solid) {
        return City::Block(furniture, scene, name, centre - kFurnitureOrigin, size, color, solid);
    };
    auto textured = [&](const char* name, glm::vec3 centre, glm::vec3 size,
                        const City::Surface& surface) {
        return City::Block(furniture, scene, name, centre - kFurnitureOrigin, size, surface, false);
    };

    // The bay's yellow outline on the road.
    textured("Bay Left", {-1.7f, 0.02f, 0.0f}, {0.2f, 0.01f, 14.0f}, BayPaint());
    textured("Bay Right", {1.7f, 0.02f, 0.0f}, {0.2f, 0.01f, 14.0f}, BayPaint());
    textured("Bay Front", {0.0f, 0.02f, 7.0f}, {3.6f, 0.01f, 0.2f}, BayPaint());
    textured("Bay Rear", {0.0f, 0.02f, -7.0f}, {3.6f, 0.01f, 0.2f}, BayPaint());

    // The sign on its pole, and the timetable on the pole facing the road.
    const float kerb = city.KerbDistance();
    plain("Stop Pole", {kerb + 0.6f, 1.7f, 6.0f}, {0.12f, 3.1f, 0.12f}, kPole, true);
    textured("Stop Sign", {kerb + 0.6f, 3.1f, 6.0f}, {0.08f, 0.9f, 0.9f}, StopSign());
    const Level* level = parent.GetComponent<Level>();
    const std::string& title =
        level != nullptr && !level->nameOfLevel.empty() ? level->nameOfLevel : authored.name;
    const glm::vec3 board{0.03f, 0.8f, 0.56f};
    plain("Timetable Frame", {kerb + 0.51f, 1.65f, 6.0f}, board + glm::vec3(0.0f, 0.06f, 0.06f),
          kFrame, false);
    textured("Timetable", {kerb + 0.5f, 1.65f, 6.0f}, board,
             {Timetable(title), {board.z, board.y}, false});
    engine::GameObject* label = SceneParts::Child(*root, "Stop Name", {kerb + 0.6f, 3.75f, 6.0f});
    label->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = authored.name;
    text->characterSize = 0.45f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};

    // The shelter: a roof held from posts behind the glass, a bench inside and an advert at the
    // rear end, clear of where the passengers wait.
    plain("Shelter Roof", {kerb + 2.3f, 2.66f, -1.0f}, {2.3f, 0.12f, 5.2f}, kShelterRoof, false);
    plain("Shelter Fascia", {kerb + 1.17f, 2.62f, -1.0f}, {0.06f, 0.2f, 5.2f}, kFascia, false);
    for (float z : {-3.4f, -1.0f, 1.4f}) {
        plain("Shelter Post", {kerb + 3.42f, 1.38f, z}, {0.08f, 2.46f, 0.08f}, kFrame, false);
    }
    plain("Bench Seat", {kerb + 2.95f, 0.47f, -1.3f}, {0.42f, 0.06f, 2.2f}, kWood, false);
    plain("Bench Back", {kerb + 3.14f, 0.76f, -1.3f}, {0.05f, 0.3f, 2.2f}, kWood, false);
    for (float z : {-2.2f, -0.4f}) {
        plain("Bench Leg", {kerb + 2.95f, 0.3f, z}, {0.06f, 0.3f, 0.36f}, kFrame, false);
    }
    plain("Advert Frame", {kerb + 2.8f, 1.3f, -3.45f}, {1.0f, 2.0f, 0.1f}, kFrame, false);
    const glm::vec3 poster{0.86f, 1.72f, 0.12f};
    textured("Advert", {kerb + 2.8f, 1.33f, -3.45f}, poster,
             {Poster(PosterFor(authored.name)), {poster.x, poster.y}, false});
    engine::StaticBatcher::Combine(*furniture, kFurnitureCell);

    // The glass: the back pane (the shelter's wall, solid) and a short wing at the front end.
    engine::GameObject* glass = City::Block(
        root, scene, "Shelter Back", {kerb + 3.3f, 1.45f, -1.0f}, {0.1f, 2.3f, 5.0f}, kGlass, true);
    glass->GetComponent<engine::MeshRenderer>()->mesh = Panes(
        {{{0.0f, 0.0f, 0.0f}, {0.04f, 2.2f, 4.9f}}, {{-0.26f, 0.0f, 2.43f}, {0.48f, 2.2f, 0.04f}}});
    return {stop, waitingBox};
}
