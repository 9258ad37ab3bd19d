#include "engine/object/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::Transform(const Transform& other)
    : ComponentBase<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() {
    if (worldDirty_) {
        return;  // so is everything below
    }
    worldDirty_ = true;
    inverseDirty_ = true;
    poseStamp_ = NextStamp();
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

const Transform::WorldPose& Transform::World() const {
    if (!worldDirty_) {
        return world_;
    }
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ != nullptr) {
        const WorldPose& parent = parent_->World();
        world_.matrix = parent.matrix * local;
        world_.rotation = parent.rotation * localRotation_;
        world_.position = glm::vec3(parent.matrix * glm::vec4(localPosition_, 1.0f));
        world_.scale = parent.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.position = localPosition_;
        world_.scale = localScale_;
    }
    worldDirty_ = false;
    return world_;
}

const glm::mat4& Transform::WorldInverse() const {
    const WorldPose& world = World();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world.matrix);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

void Transform::LinkParent(Transform* newParent) {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(this);
    }
    MarkDirty();
    gameObject().RefreshActive();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Cannot make an object a child of itself or of its own descendant",
                   &gameObject());
        return;
    }
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    GameObject& object = gameObject();
    const bool wasActive = object.activeInHierarchy();

    LinkParent(newParent);
    if (newParent != nullptr && newParent->gameObject().scene() != object.scene()) {
        newParent->gameObject().scene()->AdoptTree(object);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLossyScale(worldScale);
    }
    FollowActivation(object, wasActive);
}

void Transform::SetLossyScale(const glm::vec3& worldScale) {
    // A zero parent axis cannot be divided out; that axis stays flat.
    const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
        localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
    }
    MarkDirty();
}

void Transform::FollowActivation(GameObject& object, bool wasActive) {
    const bool nowActive = object.activeInHierarchy();
    if (wasActive && !nowActive) {
        Lifecycle::Deactivate(object);
    } else if (!wasActive && nowActive) {
        Lifecycle::Activate(object);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetLocalRotation(const glm::quat& value) {
    localRotation_ = glm::normalize(value);
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return Rotation::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Rotation::Euler(degrees);
    MarkDirty();
}

glm::vec3 Transform::position() const {
    return World().position;
}

void Transform::SetPosition(const glm::vec3& value) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(value) : value;
    MarkDirty();
}

glm::quat Transform::rotation() const {
    return World().rotation;
}

void Transform::SetRotation(const glm::quat& value) {
    glm::quat q = glm::normalize(value);
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return Rotation::ToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Rotation::Euler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    return World().scale;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat delta = Rotation::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    glm::quat delta = Rotation::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(Rotation::LookRotation(direction, worldUp));
}

glm::mat4 Transform::localToWorldMatrix() const {
    return World().matrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return WorldInverse();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(World().matrix * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldInverse() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(World().matrix * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(WorldInverse() * glm::vec4(vector, 0.0f));
}

}  // namespace engine
