#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// Y is up, +Z forward, +X right; Euler angles are in degrees (see engine/math/Rotation.h).
class Transform final : public ComponentBase<Transform> {
public:
    Transform() = default;
    // A copy takes the local pose only; Instantiate rebuilds the hierarchy.
    Transform(const Transform& other);

    Transform* parent() const { return parent_; }
    // Re-parents this object; with worldPositionStays the world pose is kept. A parent that is
    // this object or one of its descendants is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& value) {
        localPosition_ = value;
        MarkDirty();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& value) {
        localScale_ = value;
        MarkDirty();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns forward towards the target point.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // Changes whenever the world pose may have changed (this transform's or a parent's), so a
    // cache of something worked out from the pose knows when to work it out again.
    uint64_t poseStamp() const { return poseStamp_; }
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Instantiator;

    // Kept because every query walked the parents each time, and the renderer, the physics and
    // the game ask for poses of thousands of objects per frame. A dirty transform has dirty
    // descendants: one is worked out only after its parents.
    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
        glm::vec3 scale{1.0f};
    };

    // Links without any lifecycle or pose work; used while building clones.
    void LinkParent(Transform* newParent);
    // The local scale that gives `worldScale` under the current parent, as near as a scale can.
    void SetLossyScale(const glm::vec3& worldScale);
    // Runs the hooks for `object` having become active or inactive since it was `wasActive`.
    static void FollowActivation(GameObject& object, bool wasActive);
    // The local pose or the parent changed: the world pose of this and everything below it is
    // worked out again when next asked for.
    void MarkDirty();
    // The world pose, worked out now if it is out of date (the parents' first).
    const WorldPose& World() const;
    const glm::mat4& WorldInverse() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable WorldPose world_;
    mutable glm::mat4 worldInverse_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    uint64_t poseStamp_ = NextStamp();
    static uint64_t NextStamp() { return ++stamps_; }
    static inline uint64_t stamps_ = 0;
};

}  // namespace engine

#include "engine/object/GameObjectQueries.h"
