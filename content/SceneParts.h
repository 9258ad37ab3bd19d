#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

// The one way content makes a child object at a local pose, in its parent's scene.
class SceneParts {
public:
    SceneParts() = delete;

    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                                     glm::vec3 local, glm::vec3 euler = glm::vec3(0.0f)) {
        engine::GameObject* object = engine::GameObject::Create(name, *parent.scene());
        object->transform().SetParent(&parent.transform(), false);
        object->transform().SetLocalPosition(local);
        object->transform().SetLocalEulerAngles(euler);
        return object;
    }
};
