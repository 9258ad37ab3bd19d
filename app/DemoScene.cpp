#include "DemoScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace {

engine::GameObject* AddShape(engine::Scene& scene, const char* name,
                             std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color,
                             const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials.push_back(std::make_shared<engine::Material>(name, color));
    return object;
}

// A checker of road-grey squares, to show textures work.
std::shared_ptr<engine::Texture> Checker() {
    auto texture = std::make_shared<engine::Texture>(64, 64, engine::Texture::Format::RGB8);
    texture->name = "Checker";
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            texture->SetPixel(
                x, y, dark ? glm::vec4(0.35f, 0.35f, 0.38f, 1) : glm::vec4(0.8f, 0.8f, 0.8f, 1));
        }
    }
    texture->filterMode = engine::Texture::FilterMode::Point;
    return texture;
}

}  // namespace

void DemoScene::Build(engine::Scene& scene) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = kSkyColor;
    engine::RenderSettings::fogStartDistance = 40.0f;
    engine::RenderSettings::fogEndDistance = 160.0f;
    engine::RenderSettings::ambientLight = {0.40f, 0.42f, 0.48f, 1.0f};

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", scene);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.0f, 3.0f, -10.0f});
    cameraObject->transform().SetEulerAngles({10.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = kSkyColor;
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 500.0f;

    engine::GameObject* sun = engine::GameObject::Create("Sun", scene);
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;

    AddShape(scene, "Ground", engine::MeshBuilder::Plane(400.0f, 400.0f), kGroundColor,
             {0.0f, 0.0f, 0.0f});
    AddShape(scene, "RedBox", engine::MeshBuilder::Box({2.0f, 2.0f, 2.0f}), kRedBoxColor,
             {0.0f, 1.0f, 0.0f}, {0.0f, 20.0f, 0.0f});
    AddShape(scene, "BlueBox", engine::MeshBuilder::RoundedBox({1.5f, 1.5f, 3.0f}, 0.3f),
             {0.15f, 0.35f, 0.85f, 1.0f}, {-4.5f, 0.75f, 3.0f}, {0.0f, -25.0f, 0.0f});
    AddShape(scene, "YellowBox", engine::MeshBuilder::Box({1.5f, 3.0f, 1.5f}),
             {0.95f, 0.8f, 0.15f, 1.0f}, {5.0f, 1.5f, 5.0f}, {0.0f, 35.0f, 0.0f});
    AddShape(scene, "Post", engine::MeshBuilder::Cylinder(0.15f, 4.0f), {0.6f, 0.6f, 0.65f, 1.0f},
             {2.8f, 2.0f, -2.0f});
    AddShape(scene, "Ball", engine::MeshBuilder::Sphere(0.6f), {0.9f, 0.9f, 0.9f, 1.0f},
             {-2.2f, 0.6f, -3.0f});
    engine::GameObject* pad = AddShape(scene, "Pad", engine::MeshBuilder::Plane(4.0f, 4.0f),
                                       glm::vec4(1.0f), {-3.0f, 0.01f, 9.0f});
    pad->GetComponent<engine::MeshRenderer>()->material()->SetMainTexture(Checker());

    engine::GameObject* label = engine::GameObject::Create("Label", scene);
    label->transform().SetPosition({0.0f, 2.8f, 0.0f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "Central Station";
    text->characterSize = 0.7f;
    text->anchor = engine::TextAnchor::LowerCenter;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};

    BuildUi(scene);
}

engine::OverlayPainter::Rect DemoScene::ButtonRect(glm::vec2 screenSize) {
    const float scale = engine::Canvas::ScaleFor(screenSize, {1280.0f, 720.0f}, 0.5f);
    const float width = 200.0f * scale;
    const float height = 60.0f * scale;
    const float margin = 24.0f * scale;
    return {screenSize.x - width - margin, margin, width, height};
}

void DemoScene::BuildUi(engine::Scene& scene) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", scene);
    canvas->AddComponent<engine::Canvas>();

    engine::GameObject* button = engine::GameObject::Create("StartButton", scene);
    button->transform().SetParent(&canvas->transform(), false);
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 0.0f};
    rect->sizeDelta = {200.0f, 60.0f};
    rect->anchoredPosition = {-24.0f, 24.0f};
    // A darker rim under the face.
    button->AddComponent<engine::Image>()->color = kButtonColor * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    button->AddComponent<engine::Button>();

    engine::GameObject* face = engine::GameObject::Create("Face", scene);
    face->transform().SetParent(&button->transform(), false);
    auto* faceRect = face->AddComponent<engine::RectTransform>();
    faceRect->anchorMin = {0.0f, 0.0f};
    faceRect->anchorMax = {1.0f, 1.0f};
    faceRect->sizeDelta = {-9.6f, -9.6f};
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->color = kButtonColor;
    faceImage->raycastTarget = false;
    auto* caption = face->AddComponent<engine::Text>();
    caption->text = "START";
    caption->fontSize = 30;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->raycastTarget = false;
}
