#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/object/ObjectId.h"
#include "engine/tween/Easing.h"

namespace engine {

// Names one tween. Ids are never reused, so a stale id simply names nothing.
struct TweenId {
    uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

// Running tweens, advanced once per frame by Update (after the frame's updates and routines).
//
// A tween waits `delay` seconds, then for `duration` seconds hands the eased value to onUpdate
// every frame. Its last Update delivers exactly `to`, once, and then calls the on-complete
// callback; a duration of 0 or less completes at the first Update after the delay. Nothing is
// delivered during the delay. A tween bound to an owner is dropped silently as soon as the owner
// no longer exists, so its callbacks never touch a destroyed object.
//
// Callbacks may start, cancel and query tweens while Update runs. Tweens started during Update
// first advance at the next Update; a tween cancelled during Update gets no further callback.
class Tweens {
public:
    static TweenId Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                         Ease ease = Ease::Default, float delay = 0.0f, ObjectId owner = {});
    static TweenId Vector(const glm::vec3& from, const glm::vec3& to, float duration,
                          std::function<void(const glm::vec3&)> onUpdate, Ease ease = Ease::Default,
                          float delay = 0.0f, ObjectId owner = {});
    static TweenId Colour(const Color& from, const Color& to, float duration,
                          std::function<void(const Color&)> onUpdate, Ease ease = Ease::Default,
                          float delay = 0.0f, ObjectId owner = {});

    // Sets the callback run after the final value. False if the tween is not running.
    static bool OnComplete(TweenId id, std::function<void()> onComplete);
    // Stops the tween without further callbacks. False if it was not running.
    static bool Cancel(TweenId id);
    // Cancels every tween bound to owner (an empty id cancels nothing).
    static void CancelOwner(ObjectId owner);
    // False once the tween has completed, been cancelled or lost its owner.
    static bool IsRunning(TweenId id);

    // Advances every tween by dt seconds (negative counts as 0).
    static void Update(float dt);
    // Drops every tween without callbacks.
    static void Clear();
    // Number of running tweens.
    static size_t Count();
};

}  // namespace engine
