#include "ui/UiLocalPosition.h"

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

glm::vec3 UiLocalPosition::Get(const engine::Component& element) {
    const glm::vec3 local = element.transform().localPosition();
    if (const auto* rect = element.GetComponent<engine::RectTransform>()) {
        return glm::vec3(rect->anchoredPosition, local.z);
    }
    return local;
}

void UiLocalPosition::Set(engine::Component& element, const glm::vec3& position) {
    element.transform().SetLocalPosition(position);
    if (auto* rect = element.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = glm::vec2(position);
    }
}
