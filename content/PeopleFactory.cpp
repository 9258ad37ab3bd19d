/*
 * Builds the jointed figures of passengers, pedestrians and drivers from a Look. Figure turns the
 * height into a Frame of joint positions, models each body part about its own joint or centre, and
 * hangs the parts under a root that carries an AnimationPlayer. The template methods then add the
 * component for the role and give it clips picked by hip position, so figure and clips have to be
 * made from the same height. Figures face +Z, with the left limbs on -X.
 */
#include "content/PeopleFactory.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/PartMesh.h"
#include "content/PersonClips.h"
#include "content/SceneParts.h"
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

using engine::MeshBuilder;

constexpr const auto& kLegs = PersonClips::kLegs;

// -1 for the left limb, 1 for the right.
float SideOf(int limb) {
    return limb == 0 ? -1.0f : 1.0f;
}

// Where a figure of a given height has its joints, in its root's frame.
struct Frame {
    // Proportions follow the height, while head size and hip spacing are fixed. At 1.75 the hips
    // are at 0.8225, the top of the shoulders at 1.4875 and the head's centre at 1.6075; the head
    // reaches 0.1265 higher, to about 1.73.
    float height;
    float legs;   // the hips' height
    float torso;  // from the hips to the top of the shoulders
    // Half the width across the shoulders: 0.2 at a height of 1.75.
    float shoulder;
    float hipX;

    explicit Frame(float h)
        : height(h), legs(h * 0.47f), torso(h * 0.38f), shoulder(0.2f * h / 1.75f), hipX(0.1f) {}
    // The head's centre, where it has always been: the cab view's eye sits just in front of it.
    glm::vec3 Head() const { return {0.0f, legs + torso + 0.12f, 0.0f}; }
    glm::vec3 Hip(int limb) const { return {SideOf(limb) * hipX, legs, 0.0f}; }
    // Level with the shoulder balls of TorsoMesh, which also sit 0.09 below the torso's top;
    // change both together or the arm no longer meets its ball.
    glm::vec3 Shoulder(int limb) const {
        return {SideOf(limb) * (shoulder + 0.005f), legs + torso - 0.09f, 0.0f};
    }
};

// Makes a new material at every call, so recolouring one figure's shirt or skin leaves the other
// figures built here alone.
std::shared_ptr<engine::Material> Coloured(const std::string& name, glm::vec4 color) {
    auto material = std::make_shared<engine::Material>(name, color);
    // People brush the snow off; it only settles on the city.
    material->snowFree = true;
    return material;
}

// The limbs carry their colours in their vertices, so every figure's limbs share one material.
const std::shared_ptr<engine::Material>& LimbMaterial() {
    // Made on first use. White leaves the vertex colours as they are; a tint set here would show
    // on the arms and legs of every figure.
    static const std::shared_ptr<engine::Material> material = Coloured("Limbs", glm::vec4(1.0f));
    return material;
}

// One material is enough for the renderer, because the meshes passed in come from Take and have a
// single sub-mesh.
engine::GameObject* Part(engine::GameObject& parent, const char* name,
                         std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, glm::vec3 local) {
    engine::GameObject* part = SceneParts::Child(parent, name, local);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::move(material));
    return part;
}

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

void GiveClips(Traffic::AnimatedPerson& person, const Frame& frame) {
    // The left hip stands for the whole frame: (-0.1, 0.8225, 0) at height 1.75. Figure puts the
    // left leg there, so a frame of another height would ask for clips that don't fit the joint.
    const PersonClips& clips = PersonClips::For(frame.Hip(0));
    person.idleAnimations = {clips.idle};
    person.walkAnimations = {clips.walk};
    person.sitDownAnimations = {clips.sitDown};
    person.sitAnimations = {clips.sit};
}

// The chest and shoulders over a narrower waist, in the shirt's colour; a darker collar.
std::shared_ptr<engine::Mesh> TorsoMesh(const Frame& f) {
    // The origin is halfway up the torso. The two boxes overlap so that no seam opens at the
    // waist: with t = 0.665 the upper reaches down to about -0.07 and the lower up to about 0.03.
    const float t = f.torso;
    const float w = f.shoulder;
    PartMesh parts;
    const glm::vec4 plain(1.0f);
    parts.Add(*MeshBuilder::RoundedBox({2.0f * w - 0.02f, 0.56f * t, 0.23f}, 0.085f, 3),
              At({0.0f, t * 0.5f - 0.28f * t - 0.03f, 0.0f}), plain);
    parts.Add(*MeshBuilder::RoundedBox({2.0f * w - 0.1f, 0.52f * t, 0.2f}, 0.085f, 3),
              At({0.0f, -t * 0.5f + 0.26f * t + 0.02f, 0.0f}), plain);
    for (float side : {-1.0f, 1.0f}) {
        parts.Add(*MeshBuilder::Sphere(0.075f, 12, 8),
                  At({side * (w - 0.05f), t * 0.5f - 0.09f, 0.0f}), plain);
    }
    parts.Add(*MeshBuilder::Cylinder(0.068f, 0.04f, 14), At({0.0f, t * 0.5f - 0.02f, 0.0f}),
              glm::vec4(0.82f, 0.82f, 0.82f, 1.0f));
    return parts.Take();
}

// A round head on its neck, with ears, a nose and eyes; coloured by the skin's material.
std::shared_ptr<engine::Mesh> HeadMesh() {
    PartMesh parts;
    const glm::vec4 plain(1.0f);
    parts.Add(*MeshBuilder::Sphere(0.115f, 18, 12),
              PartMesh::Scaled(glm::vec3(0.0f), {1.0f, 1.1f, 1.05f}), plain);
    // The head's centre is 0.12 above the torso's top, so the neck's middle lies 0.03 below it and
    // the neck stands inside the wider collar.
    parts.Add(*MeshBuilder::Cylinder(0.05f, 0.13f, 12), At({0.0f, -0.15f, 0.0f}), plain);
    for (float side : {-1.0f, 1.0f}) {
        parts.Add(*MeshBuilder::Sphere(0.03f, 8, 6),
                  PartMesh::Scaled({side * 0.112f, -0.005f, 0.0f}, {0.5f, 1.0f, 0.8f}), plain);
        // Vertex colours multiply the skin's, so the eyes come out dark on any skin: red 0.12 on a
        // skin of 0.95 gives about 0.11. The nose, at 0.94, is just a shade darker than the face.
        parts.Add(*MeshBuilder::Sphere(0.015f, 8, 6), At({side * 0.04f, 0.025f, 0.106f}),
                  glm::vec4(0.12f, 0.12f, 0.14f, 1.0f));
    }
    parts.Add(*MeshBuilder::Sphere(0.022f, 8, 6),
              PartMesh::Scaled({0.0f, -0.012f, 0.12f}, {0.9f, 1.2f, 1.0f}),
              glm::vec4(0.94f, 0.94f, 0.94f, 1.0f));
    return parts.Take();
}

// A leg hanging from its hip: the hip's round (which fills out the pelvis with the other), a
// thigh, a shin and a shoe.
std::shared_ptr<engine::Mesh> LegMesh(const Frame& f, glm::vec4 trousers, glm::vec4 shoes) {
    const float l = f.legs;
    PartMesh parts;
    parts.Add(*MeshBuilder::Sphere(0.09f, 12, 8), At({0.0f, 0.03f, 0.0f}), trousers);
    // Thigh and shin are each 0.56 of the leg long with their middles 0.45 apart, so they overlap
    // at the knee.
    parts.Add(*MeshBuilder::Capsule(0.078f, 0.56f * l, 12, 4), At({0.0f, -0.25f * l, 0.0f}),
              trousers);
    parts.Add(*MeshBuilder::Capsule(0.062f, 0.56f * l, 12, 4), At({0.0f, -0.7f * l, 0.0f}),
              trousers);
    // Half the shoe's thickness, 0.0425, is added to -l so that the sole lies at y = 0 once the
    // leg hangs from a hip at height l. The shift along +Z puts more of the shoe in front of the
    // ankle than behind.
    parts.Add(*MeshBuilder::RoundedBox({0.11f, 0.085f, 0.26f}, 0.035f, 2),
              At({0.0f, -l + 0.0425f, 0.045f}), shoes);
    return parts.Take();
}

// An arm hanging from its shoulder, the elbow a little bent, the hand at its end; the sleeve
// ends at the elbow or the wrist. Splayed a touch away from the body.
std::shared_ptr<engine::Mesh> ArmMesh(const Frame& f, float side, glm::vec4 shirt, glm::vec4 skin,
                                      bool shortSleeves) {
    const float upper = 0.175f * f.height;
    const float fore = 0.15f * f.height;
    // A positive turn about +Z moves a hanging point towards +X, so multiplying by side swings
    // both arms outwards: the right by 4 degrees, the left by -4.
    const glm::mat4 splay =
        glm::rotate(glm::mat4(1.0f), glm::radians(side * 4.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    PartMesh parts;
    parts.Add(*MeshBuilder::Capsule(0.055f, upper + 0.06f, 12, 4),
              splay * At({0.0f, -upper * 0.5f, 0.0f}), shirt);
    // The forearm leans forward from the elbow.
    const glm::mat4 elbow =
        splay * At({0.0f, -upper, 0.0f}) *
        glm::rotate(glm::mat4(1.0f), glm::radians(-12.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // The tilt is applied before the shift down to the elbow, so forearm and hand turn about the
    // elbow and not the shoulder. The 0.05 added here and the 0.06 on the upper arm let the two
    // capsules overlap at the joint.
    parts.Add(*MeshBuilder::Capsule(0.046f, fore + 0.05f, 12, 4),
              elbow * At({0.0f, -fore * 0.5f, 0.0f}), shortSleeves ? skin : shirt);
    // The hem's radius of 0.06 is larger than the upper arm's 0.055, so it stands out from the
    // sleeve instead of lying in the same surface.
    if (shortSleeves) {
        // The sleeve's hem just above the elbow.
        parts.Add(*MeshBuilder::Capsule(0.06f, upper * 0.6f, 12, 4),
                  splay * At({0.0f, -upper * 0.3f, 0.0f}), shirt);
    }
    parts.Add(*MeshBuilder::Sphere(0.045f, 10, 8),
              elbow * PartMesh::Scaled({0.0f, -fore - 0.06f, 0.005f}, {0.65f, 1.25f, 1.0f}), skin);
    return parts.Take();
}

}  // namespace

// Torso, head, headgear and arms hang from Body and the legs from the root, so moving or tilting
// Body leaves the legs where they are. The shirt's colour goes to two places, the torso's material
// and the sleeves' vertices; changing that material later doesn't reach the sleeves.
engine::GameObject* PeopleFactory::Figure(const Look& look) {
    const Frame frame(look.height);
    engine::GameObject* root = engine::CreateTemplate(look.name);
    engine::GameObject* body = SceneParts::Child(*root, "Body", glm::vec3(0.0f));
    const std::string name = look.name;
    Part(*body, "Torso", TorsoMesh(frame), Coloured(name + " Shirt", look.shirt),
         {0.0f, frame.legs + frame.torso / 2.0f, 0.0f});
    Part(*body, "Head", HeadMesh(), Coloured(name + " Skin", look.skin), frame.Head());
    Headgear(*body, look, frame.Head());
    for (int limb = 0; limb < 2; ++limb) {
        // Each limb's origin is its joint, so the clips swing it from there.
        const float side = SideOf(limb);
        Part(*body, limb == 0 ? "Left Arm" : "Right Arm",
             ArmMesh(frame, side, look.shirt, look.skin, look.shortSleeves), LimbMaterial(),
             frame.Shoulder(limb));
        Part(*root, kLegs[limb], LegMesh(frame, look.trousers, look.shoes), LimbMaterial(),
             frame.Hip(limb));
    }
    // PedestrianTemplates looks this player up on the finished figure to register clips, so it
    // must be in place before Figure returns.
    root->AddComponent<engine::AnimationPlayer>();
    return root;
}

// The part is placed at the head's centre, so its meshes use the same coordinates as HeadMesh and
// have to reach outside the head's surface to be seen.
void PeopleFactory::Headgear(engine::GameObject& body, const Look& look, glm::vec3 head) {
    if (look.headwear == Headwear::None) {
        return;
    }
    const auto material = Coloured(std::string(look.name) + " Headwear", look.headwearColor);
    const glm::vec4 plain(1.0f);
    PartMesh parts;
    if (look.headwear == Headwear::Cap) {
        // A crown and a short peak: the cab view's eye sits just in front of the driver's head.
        parts.Add(*MeshBuilder::Cylinder(0.128f, 0.075f, 18), At({0.0f, 0.075f, 0.0f}), plain);
        parts.Add(*MeshBuilder::Sphere(0.128f, 18, 8),
                  PartMesh::Scaled({0.0f, 0.11f, 0.0f}, {1.0f, 0.3f, 1.0f}), plain);
        // The peak spans z from 0.10 to 0.16, so its back edge is inside the 0.128 crown and no
        // gap shows.
        parts.Add(*MeshBuilder::Box({0.2f, 0.02f, 0.06f}), At({0.0f, 0.045f, 0.13f}),
                  glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
        Part(body, "Cap", parts.Take(), material, head);
        return;
    }
    // Hair covers the crown and the back of the head and leaves the face clear.
    parts.Add(*MeshBuilder::Sphere(0.125f, 16, 10),
              PartMesh::Scaled({0.0f, 0.045f, -0.028f}, {1.0f, 0.88f, 1.05f}), plain);
    // Short hair is just the shell above. Pushed back by 0.028, the shell ends at z = 0.103 in
    // front, short of the face's 0.121, but reaches -0.159 behind, past the head's -0.121. Long
    // hair and the bun each add one piece to it.
    if (look.headwear == Headwear::LongHair) {
        parts.Add(*MeshBuilder::RoundedBox({0.23f, 0.26f, 0.09f}, 0.04f, 2),
                  At({0.0f, -0.07f, -0.085f}), plain);
    } else if (look.headwear == Headwear::Bun) {
        parts.Add(*MeshBuilder::Sphere(0.055f, 10, 8), At({0.0f, 0.1f, -0.1f}), plain);
    }
    Part(body, "Hair", parts.Take(), material, head);
}

std::vector<engine::Ref<Passenger>> PeopleFactory::PassengerTemplates() {
    // Designated initialisers have to follow the order in which Look declares its fields; a field
    // left out, such as shortSleeves or shoes, takes its default from Look.
    const Look looks[] = {
        {.name = "Passenger Red",
         .shirt = {0.85f, 0.25f, 0.2f, 1},
         .trousers = {0.2f, 0.22f, 0.35f, 1},
         .skin = {0.95f, 0.8f, 0.65f, 1},
         .height = 1.75f,
         .headwear = Headwear::ShortHair,
         .headwearColor = {0.3f, 0.2f, 0.12f, 1}},
        {.name = "Passenger Green",
         .shirt = {0.25f, 0.65f, 0.35f, 1},
         .trousers = {0.35f, 0.3f, 0.25f, 1},
         .skin = {0.75f, 0.55f, 0.4f, 1},
         .height = 1.65f,
         .headwear = Headwear::LongHair,
         .headwearColor = {0.08f, 0.07f, 0.07f, 1},
         .shortSleeves = true,
         .shoes = {0.85f, 0.85f, 0.82f, 1}},
        {.name = "Passenger Blue",
         .shirt = {0.25f, 0.45f, 0.85f, 1},
         .trousers = {0.15f, 0.15f, 0.18f, 1},
         .skin = {0.55f, 0.38f, 0.28f, 1},
         .height = 1.8f,
         .headwear = Headwear::ShortHair,
         .headwearColor = {0.62f, 0.62f, 0.6f, 1},
         .shoes = {0.3f, 0.18f, 0.1f, 1}},
        {.name = "Passenger Purple",
         .shirt = {0.6f, 0.35f, 0.75f, 1},
         .trousers = {0.3f, 0.3f, 0.32f, 1},
         .skin = {0.9f, 0.75f, 0.6f, 1},
         .height = 1.6f,
         .headwear = Headwear::Bun,
         .headwearColor = {0.55f, 0.25f, 0.12f, 1}},
    };
    std::vector<engine::Ref<Passenger>> templates;
    for (const Look& look : looks) {
        engine::GameObject* figure = Figure(look);
        auto* passenger = figure->AddComponent<Passenger>();
        GiveClips(*passenger, Frame(look.height));
        templates.push_back(passenger);
    }
    return templates;
}

std::vector<engine::Ref<Traffic::TrafficClass>> PeopleFactory::PedestrianTemplates() {
    const Look looks[] = {
        {.name = "Pedestrian Orange",
         .shirt = {0.95f, 0.55f, 0.15f, 1},
         .trousers = {0.25f, 0.25f, 0.3f, 1},
         .skin = {0.92f, 0.78f, 0.62f, 1},
         .height = 1.7f,
         .headwear = Headwear::Cap,
         .headwearColor = {0.15f, 0.25f, 0.55f, 1}},
        {.name = "Pedestrian Teal",
         .shirt = {0.15f, 0.6f, 0.6f, 1},
         .trousers = {0.3f, 0.25f, 0.2f, 1},
         .skin = {0.6f, 0.42f, 0.3f, 1},
         .height = 1.8f,
         .headwear = Headwear::ShortHair,
         .headwearColor = {0.06f, 0.05f, 0.05f, 1},
         .shortSleeves = true},
        {.name = "Pedestrian White",
         .shirt = {0.9f, 0.9f, 0.88f, 1},
         .trousers = {0.18f, 0.22f, 0.4f, 1},
         .skin = {0.8f, 0.62f, 0.48f, 1},
         .height = 1.65f,
         .headwear = Headwear::LongHair,
         .headwearColor = {0.85f, 0.7f, 0.38f, 1},
         .shoes = {0.55f, 0.12f, 0.1f, 1}},
        {.name = "Pedestrian Pink",
         .shirt = {0.9f, 0.45f, 0.6f, 1},
         .trousers = {0.2f, 0.2f, 0.22f, 1},
         .skin = {0.45f, 0.3f, 0.22f, 1},
         .height = 1.6f,
         .headwear = Headwear::Bun,
         .headwearColor = {0.1f, 0.08f, 0.07f, 1},
         .shortSleeves = true,
         .shoes = {0.92f, 0.92f, 0.9f, 1}},
    };
    std::vector<engine::Ref<Traffic::TrafficClass>> templates;
    for (const Look& look : looks) {
        engine::GameObject* figure = Figure(look);
        auto* pedestrian = figure->AddComponent<Traffic::Pedestrian>();
        pedestrian->pedestrian = true;
        pedestrian->movementSpeed = kWalkingSpeed;
        pedestrian->rotationSpeed = 6.0f;
        // GiveClips isn't used here, as a pedestrian gets panic and running clips and no sitting
        // ones. The hip must still come from the figure's own height.
        const PersonClips& clips = PersonClips::For(Frame(look.height).Hip(0));
        // A panic run plays the run clip (its behaviour has none of its own).
        pedestrian->idleAnimations = {clips.idle};
        pedestrian->walkAnimations = {clips.walk};
        pedestrian->walkPanicAnimations = {clips.walkPanic};
        pedestrian->runAnimations = {clips.run};
        // Known to the player from the start, so a copy playing a clip for the first time (its
        // first panic) adds nothing to it in the middle of the traffic's work.
        auto* player = figure->GetComponent<engine::AnimationPlayer>();
        for (const auto& clip : {clips.idle, clips.walk, clips.walkPanic, clips.run}) {
            // A null clip is passed over, and a name the player already holds isn't added again,
            // so of two clips with one name the first stays.
            if (clip && player->GetClip(clip->name) == nullptr) {
                player->AddClip(clip);
            }
        }
        templates.emplace_back(pedestrian);
    }
    return templates;
}

// Works on a figure that is already built. The height must be the one it was built with, since it
// alone decides the hip position used to pick the clips.
Traffic::AnimatedPerson* PeopleFactory::Driver(engine::GameObject& figure, float height) {
    auto* driver = figure.AddComponent<Traffic::AnimatedPerson>();
    GiveClips(*driver, Frame(height));
    return driver;
}

// Each call builds another figure, and DriverTemplates makes one through here too, so calling both
// gives two separate templates with the same name.
Traffic::AnimatedPerson* PeopleFactory::DriverTemplate() {
    const Look look{.name = "Driver",
                    .shirt = {0.15f, 0.25f, 0.5f, 1},
                    .trousers = {0.12f, 0.12f, 0.15f, 1},
                    .skin = {0.9f, 0.72f, 0.58f, 1},
                    .height = 1.75f,
                    .headwear = Headwear::ShortHair,
                    .headwearColor = {0.22f, 0.15f, 0.1f, 1}};
    return Driver(*Figure(look), look.height);
}

std::vector<Traffic::AnimatedPerson*> PeopleFactory::DriverTemplates() {
    const Look looks[] = {
        {.name = "Driver Cap",
         .shirt = {0.92f, 0.92f, 0.9f, 1},
         .trousers = {0.3f, 0.32f, 0.36f, 1},
         .skin = {0.45f, 0.3f, 0.22f, 1},
         .height = 1.8f,
         .headwear = Headwear::Cap,
         .headwearColor = {0.1f, 0.14f, 0.32f, 1},
         .shortSleeves = true},
        {.name = "Driver Red",
         .shirt = {0.75f, 0.18f, 0.15f, 1},
         .trousers = {0.1f, 0.1f, 0.12f, 1},
         .skin = {0.96f, 0.82f, 0.7f, 1},
         .height = 1.68f,
         .headwear = Headwear::ShortHair,
         .headwearColor = {0.35f, 0.2f, 0.1f, 1}},
    };
    // The plain driver comes first and the looks above follow in order, so index 0 is the one
    // DriverTemplate builds.
    std::vector<Traffic::AnimatedPerson*> drivers{DriverTemplate()};
    for (const Look& look : looks) {
        drivers.push_back(Driver(*Figure(look), look.height));
    }
    return drivers;
}
