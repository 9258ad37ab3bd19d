#include "content/PeopleFactory.h"

#include <string>

#include "content/City.h"
#include "content/SceneParts.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/object/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "level/Passenger.h"
#include "traffic/AnimatedPerson.h"
#include "traffic/Pedestrian.h"
#include "traffic/TrafficClass.h"

namespace {

using Clip = engine::AnimationClip;
using Property = engine::AnimationClip::Property;

engine::GameObject* Part(engine::GameObject& parent, const char* name,
                         std::shared_ptr<engine::Mesh> mesh, glm::vec4 color, glm::vec3 local) {
    engine::GameObject* part = SceneParts::Child(parent, name, local);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
    return part;
}

// The clips share their names between people, so one set serves every figure.
struct Clips {
    std::shared_ptr<Clip> idle, walk, sitDown, sit, walkPanic, run;
};

// A stride: the legs swing `swing` degrees either way over `length` seconds and the body bobs
// `bob` twice a stride. The body never leans: the walk and idle clips would not straighten it.
std::shared_ptr<Clip> Stride(const char* name, float length, float swing, float bob) {
    auto clip = std::make_shared<Clip>(name, length, Clip::WrapMode::Once);
    for (const char* leg : {"Left Leg", "Right Leg"}) {
        const float sign = leg[0] == 'L' ? 1.0f : -1.0f;
        clip->AddKey(leg, Property::LocalEulerAngles, 0.0f, {swing * sign, 0.0f, 0.0f});
        clip->AddKey(leg, Property::LocalEulerAngles, length / 2.0f, {-swing * sign, 0.0f, 0.0f});
        clip->AddKey(leg, Property::LocalEulerAngles, length, {swing * sign, 0.0f, 0.0f});
    }
    for (int k = 0; k <= 4; ++k) {
        const float t = length * static_cast<float>(k) / 4.0f;
        clip->AddKey("Body", Property::LocalPosition, t, {0.0f, k % 2 == 1 ? bob : 0.0f, 0.0f});
    }
    return clip;
}

const Clips& PeopleClips() {
    static const Clips clips = [] {
        Clips c;
        c.idle = std::make_shared<Clip>("Idle", 2.0f, Clip::WrapMode::Once);
        c.idle->AddKey("Body", Property::LocalPosition, 0.0f, {0.0f, 0.0f, 0.0f});
        c.idle->AddKey("Body", Property::LocalPosition, 1.0f, {0.0f, 0.02f, 0.0f});
        c.idle->AddKey("Body", Property::LocalPosition, 2.0f, {0.0f, 0.0f, 0.0f});

        c.walk = std::make_shared<Clip>("Walk", 0.8f, Clip::WrapMode::Once);
        for (const char* leg : {"Left Leg", "Right Leg"}) {
            const float sign = leg[0] == 'L' ? 1.0f : -1.0f;
            c.walk->AddKey(leg, Property::LocalEulerAngles, 0.0f, {25.0f * sign, 0.0f, 0.0f});
            c.walk->AddKey(leg, Property::LocalEulerAngles, 0.4f, {-25.0f * sign, 0.0f, 0.0f});
            c.walk->AddKey(leg, Property::LocalEulerAngles, 0.8f, {25.0f * sign, 0.0f, 0.0f});
        }
        c.walk->AddKey("Body", Property::LocalPosition, 0.0f, {0.0f, 0.0f, 0.0f});
        c.walk->AddKey("Body", Property::LocalPosition, 0.2f, {0.0f, 0.04f, 0.0f});
        c.walk->AddKey("Body", Property::LocalPosition, 0.4f, {0.0f, 0.0f, 0.0f});
        c.walk->AddKey("Body", Property::LocalPosition, 0.6f, {0.0f, 0.04f, 0.0f});
        c.walk->AddKey("Body", Property::LocalPosition, 0.8f, {0.0f, 0.0f, 0.0f});

        // Panic quickens the step; running lengthens it. Only the traffic's pedestrians use these.
        c.walkPanic = Stride("WalkPanic", 0.5f, 32.0f, 0.05f);
        c.run = Stride("Run", 0.4f, 45.0f, 0.09f);

        // Sitting down bends the legs forward and lowers the body; sitting holds that pose.
        const glm::vec3 bent(-85.0f, 0.0f, 0.0f);
        const glm::vec3 lowered(0.0f, -0.45f, 0.0f);
        c.sitDown = std::make_shared<Clip>("SitDown", 0.6f, Clip::WrapMode::Once);
        c.sit = std::make_shared<Clip>("Sit", 1.0f, Clip::WrapMode::Once);
        for (const char* leg : {"Left Leg", "Right Leg"}) {
            c.sitDown->AddKey(leg, Property::LocalEulerAngles, 0.0f, glm::vec3(0.0f));
            c.sitDown->AddKey(leg, Property::LocalEulerAngles, c.sitDown->length, bent);
            c.sit->AddKey(leg, Property::LocalEulerAngles, 0.0f, bent);
            c.sit->AddKey(leg, Property::LocalEulerAngles, c.sit->length, bent);
        }
        c.sitDown->AddKey("Body", Property::LocalPosition, 0.0f, glm::vec3(0.0f));
        c.sitDown->AddKey("Body", Property::LocalPosition, c.sitDown->length, lowered);
        c.sit->AddKey("Body", Property::LocalPosition, 0.0f, lowered);
        c.sit->AddKey("Body", Property::LocalPosition, c.sit->length, lowered);
        return c;
    }();
    return clips;
}

void GiveClips(Traffic::AnimatedPerson& person) {
    const Clips& clips = PeopleClips();
    person.idleAnimations = {clips.idle};
    person.walkAnimations = {clips.walk};
    person.sitDownAnimations = {clips.sitDown};
    person.sitAnimations = {clips.sit};
}

}  // namespace

engine::GameObject* PeopleFactory::Figure(const char* name, glm::vec4 shirt, glm::vec4 trousers,
                                          glm::vec4 skin, float height) {
    engine::GameObject* root = engine::CreateTemplate(name);
    engine::GameObject* body = engine::GameObject::Create("Body", *root->scene());
    body->transform().SetParent(&root->transform(), false);
    const float torso = height * 0.38f;
    const float legs = height * 0.47f;
    Part(*body, "Torso", engine::MeshBuilder::Capsule(0.2f, torso, 10, 4), shirt,
         {0.0f, legs + torso / 2.0f, 0.0f});
    Part(*body, "Head", engine::MeshBuilder::Sphere(0.13f, 12, 8), skin,
         {0.0f, legs + torso + 0.12f, 0.0f});
    for (const char* leg : {"Left Leg", "Right Leg"}) {
        // The leg's origin is the hip, so the clips swing it from there.
        engine::GameObject* hip = engine::GameObject::Create(leg, *root->scene());
        hip->transform().SetParent(&root->transform(), false);
        hip->transform().SetLocalPosition({leg[0] == 'L' ? -0.1f : 0.1f, legs, 0.0f});
        Part(*hip, "Shin", engine::MeshBuilder::Box({0.14f, legs, 0.16f}), trousers,
             {0.0f, -legs / 2.0f, 0.0f});
    }
    root->AddComponent<engine::AnimationPlayer>();
    return root;
}

std::vector<engine::Ref<Passenger>> PeopleFactory::PassengerTemplates() {
    const struct {
        const char* name;
        glm::vec4 shirt, trousers, skin;
        float height;
    } looks[] = {
        {"Passenger Red",
         {0.85f, 0.25f, 0.2f, 1},
         {0.2f, 0.22f, 0.35f, 1},
         {0.95f, 0.8f, 0.65f, 1},
         1.75f},
        {"Passenger Green",
         {0.25f, 0.65f, 0.35f, 1},
         {0.35f, 0.3f, 0.25f, 1},
         {0.75f, 0.55f, 0.4f, 1},
         1.65f},
        {"Passenger Blue",
         {0.25f, 0.45f, 0.85f, 1},
         {0.15f, 0.15f, 0.18f, 1},
         {0.55f, 0.38f, 0.28f, 1},
         1.8f},
        {"Passenger Purple",
         {0.6f, 0.35f, 0.75f, 1},
         {0.3f, 0.3f, 0.32f, 1},
         {0.9f, 0.75f, 0.6f, 1},
         1.6f},
    };
    std::vector<engine::Ref<Passenger>> templates;
    for (const auto& look : looks) {
        engine::GameObject* figure =
            Figure(look.name, look.shirt, look.trousers, look.skin, look.height);
        auto* passenger = figure->AddComponent<Passenger>();
        GiveClips(*passenger);
        templates.push_back(passenger);
    }
    return templates;
}

std::vector<engine::Ref<Traffic::TrafficClass>> PeopleFactory::PedestrianTemplates() {
    const struct {
        const char* name;
        glm::vec4 shirt, trousers, skin;
        float height;
    } looks[] = {
        {"Pedestrian Orange",
         {0.95f, 0.55f, 0.15f, 1},
         {0.25f, 0.25f, 0.3f, 1},
         {0.92f, 0.78f, 0.62f, 1},
         1.7f},
        {"Pedestrian Teal",
         {0.15f, 0.6f, 0.6f, 1},
         {0.3f, 0.25f, 0.2f, 1},
         {0.6f, 0.42f, 0.3f, 1},
         1.8f},
        {"Pedestrian White",
         {0.9f, 0.9f, 0.88f, 1},
         {0.18f, 0.22f, 0.4f, 1},
         {0.8f, 0.62f, 0.48f, 1},
         1.65f},
        {"Pedestrian Pink",
         {0.9f, 0.45f, 0.6f, 1},
         {0.2f, 0.2f, 0.22f, 1},
         {0.45f, 0.3f, 0.22f, 1},
         1.6f},
    };
    std::vector<engine::Ref<Traffic::TrafficClass>> templates;
    for (const auto& look : looks) {
        engine::GameObject* figure =
            Figure(look.name, look.shirt, look.trousers, look.skin, look.height);
        auto* pedestrian = figure->AddComponent<Traffic::Pedestrian>();
        pedestrian->pedestrian = true;
        pedestrian->movementSpeed = kWalkingSpeed;
        pedestrian->rotationSpeed = 6.0f;
        const Clips& clips = PeopleClips();
        // A panic run plays the run clip (its behaviour has none of its own).
        pedestrian->idleAnimations = {clips.idle};
        pedestrian->walkAnimations = {clips.walk};
        pedestrian->walkPanicAnimations = {clips.walkPanic};
        pedestrian->runAnimations = {clips.run};
        // Known to the player from the start, so a copy playing a clip for the first time (its
        // first panic) adds nothing to it in the middle of the traffic's work.
        auto* player = figure->GetComponent<engine::AnimationPlayer>();
        for (const auto& clip : {clips.idle, clips.walk, clips.walkPanic, clips.run}) {
            if (clip && player->GetClip(clip->name) == nullptr) {
                player->AddClip(clip);
            }
        }
        templates.emplace_back(pedestrian);
    }
    return templates;
}

Traffic::AnimatedPerson* PeopleFactory::Driver(engine::GameObject& figure) {
    auto* driver = figure.AddComponent<Traffic::AnimatedPerson>();
    GiveClips(*driver);
    return driver;
}

Traffic::AnimatedPerson* PeopleFactory::DriverTemplate() {
    return Driver(*Figure("Driver", {0.15f, 0.25f, 0.5f, 1}, {0.12f, 0.12f, 0.15f, 1},
                          {0.9f, 0.72f, 0.58f, 1}, 1.75f));
}

std::vector<Traffic::AnimatedPerson*> PeopleFactory::DriverTemplates() {
    const struct {
        const char* name;
        glm::vec4 shirt, trousers, skin;
        float height;
        Headwear headwear;
        glm::vec4 headwearColor;
    } looks[] = {
        {"Driver Cap",
         {0.92f, 0.92f, 0.9f, 1},
         {0.3f, 0.32f, 0.36f, 1},
         {0.45f, 0.3f, 0.22f, 1},
         1.8f,
         Headwear::Cap,
         {0.1f, 0.14f, 0.32f, 1}},
        {"Driver Red",
         {0.75f, 0.18f, 0.15f, 1},
         {0.1f, 0.1f, 0.12f, 1},
         {0.96f, 0.82f, 0.7f, 1},
         1.68f,
         Headwear::Hair,
         {0.35f, 0.2f, 0.1f, 1}},
    };
    std::vector<Traffic::AnimatedPerson*> drivers{DriverTemplate()};
    for (const auto& look : looks) {
        engine::GameObject* figure =
            Figure(look.name, look.shirt, look.trousers, look.skin, look.height);
        Dress(*figure, look.headwear, look.headwearColor, look.height);
        drivers.push_back(Driver(*figure));
    }
    return drivers;
}

void PeopleFactory::Dress(engine::GameObject& figure, Headwear headwear, glm::vec4 color,
                          float height) {
    engine::Transform* body = figure.transform().Find("Body");
    if (body == nullptr) {
        return;
    }
    // Where Figure puts the head's centre; the head is 0.13 round.
    const glm::vec3 head{0.0f, height * 0.85f + 0.12f, 0.0f};
    if (headwear == Headwear::Cap) {
        engine::GameObject* cap =
            Part(body->gameObject(), "Cap", engine::MeshBuilder::Cylinder(0.14f, 0.08f, 14), color,
                 head + glm::vec3(0.0f, 0.1f, 0.0f));
        // A short peak: the cab view's eye sits just in front of the driver's head.
        Part(*cap, "Cap Peak", engine::MeshBuilder::Box({0.2f, 0.02f, 0.06f}), color,
             {0.0f, -0.04f, 0.13f});
    } else {
        Part(body->gameObject(), "Hair", engine::MeshBuilder::Sphere(0.14f, 12, 8), color,
             head + glm::vec3(0.0f, 0.04f, -0.02f));
    }
}
