/*
 * Assembles UI objects in a scene and hands back raw pointers to them, keeping no state of its
 * own. A canvas is created straight in the scene; the other pieces hang below a parent through
 * Child. Rect gives a piece a fixed size at an anchor and Fill stretches it with its parent, and
 * the coloured, text and button builders add their components on top of one or both of these.
 */
#include "content/UiBuilder.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The new object joins the parent's own scene, so the parent must already belong to one.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, *parent.scene());
    object->transform().SetParent(&parent.transform(), false);
    return object;
}

}  // namespace

engine::GameObject* UiBuilder::Canvas(engine::Scene& scene, const std::string& name,
                                      int sortOrder) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    object->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    return object;
}

engine::GameObject* UiBuilder::Rect(engine::GameObject& parent, const std::string& name,
                                    Anchor anchor, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = Child(parent, name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors on one point the rectangle does not stretch, and sizeDelta is its actual
    // size. Sharing that point with the pivot means TopRight with position (-20, -20) puts the
    // rectangle's top right corner 20 left of and 20 below the parent's.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor.point;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::GameObject* UiBuilder::Fill(engine::GameObject& parent, const std::string& name,
                                    float inset) {
    engine::GameObject* object = Child(parent, name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    // The anchors span the parent, so sizeDelta is added to the parent's size: an inset of 4 gives
    // -8, turning 200 x 60 into 192 x 52, and the centred pivot splits the loss evenly between
    // opposite sides.
    rect->sizeDelta = {-2.0f * inset, -2.0f * inset};
    return object;
}

engine::Image* UiBuilder::Box(engine::GameObject& parent, const std::string& name, Anchor anchor,
                              glm::vec2 position, glm::vec2 size, glm::vec4 color,
                              bool catchesPresses) {
    auto* image = Rect(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = catchesPresses;
    return image;
}

engine::Image* UiBuilder::Shade(engine::GameObject& parent, const std::string& name,
                                glm::vec4 color, bool catchesPresses) {
    auto* image = Fill(parent, name)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = catchesPresses;
    return image;
}

engine::Text* UiBuilder::Label(engine::GameObject& parent, const std::string& name,
                               const std::string& text, int fontSize, Anchor anchor,
                               glm::vec2 position, glm::vec2 size, glm::vec4 color,
                               engine::TextAnchor alignment) {
    auto* label = Rect(parent, name, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Text laid over a button must not take the press meant for it.
    label->raycastTarget = false;
    return label;
}

engine::GameObject* UiBuilder::Button(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, Anchor anchor, glm::vec2 position,
                                      glm::vec2 size, glm::vec4 color, int fontSize) {
    engine::GameObject* object = Rect(parent, name, anchor, position, size);
    // This full-size image becomes the rim once the face covers its middle. The last factor is 1
    // so that only the colour darkens and the alpha stays as given.
    object->AddComponent<engine::Image>()->color = color * glm::vec4(0.62f, 0.62f, 0.62f, 1.0f);
    object->AddComponent<engine::Button>();
    engine::GameObject* face = Fill(*object, name + " Face", 4.0f);
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->color = color;
    // Face and caption both let presses through, leaving the rim's image, on the object that holds
    // the Button, to receive them.
    faceImage->raycastTarget = false;
    auto* label = face->AddComponent<engine::Text>();
    label->text = caption;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return object;
}
