/*
 * Builds a scene for watching a whole district's traffic from a free camera, with the network
 * drawn over the streets as coloured ribbons. The city and its fog come first, then one road
 * network that feeds both ribbons and traffic, so the lines seen are the lines driven. The camera
 * is set up after the traffic because it needs the manager. The controls come last: the pads are
 * stored in the button binding, while the traffic buttons call the camera's mover directly.
 */
#include "content/TrafficTestScene.h"

#include <string>

#include "camera/CameraMove.h"
#include "camera/CameraMoveButtons.h"
#include "content/City.h"
#include "content/GameContent.h"
#include "content/GridNetwork.h"
#include "content/NetworkRibbons.h"
#include "content/Palette.h"
#include "content/StreetTraffic.h"
#include "content/UiBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "traffic/TrafficManager.h"

namespace {

using Anchor = UiBuilder::Anchor;

const glm::vec4 kPad{0.1f, 0.12f, 0.18f, 0.7f};

// Each kind of line gets an object and a material of its own, so each can have its own colour and
// width.
void Ribbons(engine::Scene& scene, const RoadNetwork& network, NetworkRibbons::Kind kind,
             const char* name, glm::vec4 color, float width) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = NetworkRibbons::Build(network, kind, width, 0.35f);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
}

// The caption is a child of the pad and as large as it, which centres the text. The returned
// component is what the binding watches for being held.
engine::HoldButton* HoldControl(engine::GameObject& canvas, const std::string& name,
                                const char* caption, Anchor anchor, glm::vec2 position) {
    const glm::vec2 size{96.0f, 96.0f};
    engine::GameObject* object = UiBuilder::Rect(canvas, name, anchor, position, size);
    object->AddComponent<engine::Image>()->color = kPad;
    UiBuilder::Label(*object, name + " Caption", caption, 26, Anchor::Center(), {0, 0}, size,
                     Palette::kText);
    return object->AddComponent<engine::HoldButton>();
}

// The free camera's held direction pads (across on the left, up and down on the right) and the
// traffic buttons along the top right.
void Controls(engine::Scene& scene, CameraMove& camera, CameraMoveButtons& binding) {
    engine::GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
    using D = CameraMoveButtons::Direction;
    // Stores each pad under its direction, so the binding can find it by that key.
    auto bind = [&](D direction, const char* name, const char* caption, Anchor anchor,
                    glm::vec2 position) {
        binding.buttons[direction] = HoldControl(*canvas, name, caption, anchor, position);
    };
    // These four form a cross. Pads are 96 wide and sit 106 apart (24, 130, 236), which leaves
    // gaps of 10.
    bind(D::Forward, "CameraForward", "N", Anchor::BottomLeft(), {130, 236});
    bind(D::Back, "CameraBack", "S", Anchor::BottomLeft(), {130, 24});
    bind(D::Left, "CameraLeft", "W", Anchor::BottomLeft(), {24, 130});
    bind(D::Right, "CameraRight", "E", Anchor::BottomLeft(), {236, 130});
    // Offsets from a right-hand anchor are negative to move inwards from the edge.
    bind(D::Up, "CameraUp", "Up", Anchor::BottomRight(), {-24, 130});
    bind(D::Down, "CameraDown", "Down", Anchor::BottomRight(), {-24, 24});

    // The listeners outlive this function, so they copy this reference and test it at each press;
    // once the camera's mover is gone, a press does nothing.
    engine::Ref<CameraMove> target(&camera);
    auto button = [&](const char* name, const char* caption, float y, glm::vec4 color,
                      void (CameraMove::*action)()) {
        engine::GameObject* object = UiBuilder::Button(*canvas, name, caption, Anchor::TopRight(),
                                                       {-24, y}, {260, 64}, color, 26);
        object->GetComponent<engine::Button>()->onClick.AddListener([target, action] {
            if (target) {
                (target.Get()->*action)();
            }
        });
    };
    // The buttons are 64 high and 76 apart, which leaves gaps of 12.
    button("AddCar", "Add car", -24, Palette::kGo, &CameraMove::AddCar);
    button("AddPedestrian", "Add pedestrian", -100, Palette::kNeutral, &CameraMove::AddPedestrian);
    button("TrafficOnOff", "Traffic on/off", -176, Palette::kAction, &CameraMove::ToggleActive);
}

}  // namespace

void TrafficTestScene::Build(engine::Scene& scene, const GameContent& content) {
    const GridLayout& grid = content.Grid();
    City::Build(scene, content.Levels().City());
    // Seen from high up the whole district must stay clear of the fog.
    engine::RenderSettings::fogStartDistance = 350.0f;
    // The starting camera is about 275 from the middle of the district (230 up, 150 back), so the
    // middle lies well before the fog's start at 350.
    engine::RenderSettings::fogEndDistance = 900.0f;

    // Must outlive the calls below, which take it by reference.
    const RoadNetwork network = GridNetwork::Build(grid);
    Ribbons(scene, network, NetworkRibbons::Kind::Cars, "Car Lines", {1.0f, 0.85f, 0.1f, 1.0f},
            0.5f);
    Ribbons(scene, network, NetworkRibbons::Kind::Pedestrians, "Pedestrian Lines",
            {0.2f, 0.6f, 1.0f, 1.0f}, 0.4f);
    Ribbons(scene, network, NetworkRibbons::Kind::Trains, "Train Line", {0.9f, 0.1f, 0.6f, 1.0f},
            0.6f);
    // No bus here: the traffic fills the whole district, wherever the camera looks.
    Traffic::TrafficManager* traffic = StreetTraffic::Build(scene, content, network);

    // A high view over the district to start from; the free camera goes anywhere from there.
    const glm::vec3 lo = grid.Junction(0, 0);
    // The far corner takes its x from the yard's outer edge, so the yard counts towards the
    // middle, and its z from the last row of junctions.
    const glm::vec3 hi{grid.Yard().max.x, 0.0f, grid.Junction(grid.blocksX, grid.blocksZ).z};
    const glm::vec3 middle = (lo + hi) / 2.0f;
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", scene);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(middle + glm::vec3(0.0f, 230.0f, -150.0f));
    // Placed first, then turned, since the direction depends on the position. The target is 160
    // ahead and 230 below, a view about 55 degrees downwards.
    cameraObject->transform().LookAt(middle + glm::vec3(0.0f, 0.0f, 10.0f));
    auto* lens = cameraObject->AddComponent<engine::Camera>();
    // The street's horns, trains and bells are heard from where the camera is.
    cameraObject->AddComponent<engine::AudioListener>();
    lens->backgroundColor = City::kSky;
    lens->fieldOfView = 55.0f;
    // Well beyond the fog's end at 900, so distant things fade out before they could be cut off.
    lens->farClipPlane = 1500.0f;
    // The binding first, so a press moves the camera in the same frame.
    auto* binding = cameraObject->AddComponent<CameraMoveButtons>();
    auto* move = cameraObject->AddComponent<CameraMove>();
    // The mover steers the object it sits on, and its buttons for adding traffic need the manager
    // built above.
    move->theCamera = &cameraObject->transform();
    move->theTrafficManager = traffic;
    binding->theCameraMove = move;
    binding->keys = true;
    // Both components must exist by now: the pads are written into `binding` and the buttons keep
    // a reference to `move`.
    Controls(scene, *move, *binding);
}
