#include "content/PersonClips.h"

#include <cmath>
#include <map>

#include "engine/anim/AnimationClip.h"

namespace {

using Clip = engine::AnimationClip;
using Property = engine::AnimationClip::Property;
constexpr const auto& kArms = PersonClips::kArms;
constexpr const auto& kLegs = PersonClips::kLegs;

// The hip of `limb` (0 left, 1 right), mirrored from the left one.
glm::vec3 Hip(glm::vec3 left, int limb) {
    return limb == 0 ? left : glm::vec3(-left.x, left.y, left.z);
}

// Keys every limb at `time`, the hips standing: the legs at `legs` degrees (the left leg; the
// right one opposite), the arms at `arms` degrees the other way.
void Pose(Clip& clip, glm::vec3 hip, float time, float legs, float arms) {
    for (int limb = 0; limb < 2; ++limb) {
        const float sign = limb == 0 ? 1.0f : -1.0f;
        clip.AddKey(kLegs[limb], Property::LocalEulerAngles, time, {legs * sign, 0.0f, 0.0f});
        clip.AddKey(kLegs[limb], Property::LocalPosition, time, Hip(hip, limb));
        clip.AddKey(kArms[limb], Property::LocalEulerAngles, time, {-arms * sign, 0.0f, 0.0f});
    }
}

// A stride: the legs swing `swing` degrees either way over `length` seconds, the arms `armSwing`
// against them, and the body bobs `bob` twice a stride. The body never leans: the walk and idle
// clips would not straighten it.
std::shared_ptr<Clip> Stride(const char* name, float length, float swing, float armSwing, float bob,
                             glm::vec3 hip) {
    auto clip = std::make_shared<Clip>(name, length, Clip::WrapMode::Once);
    Pose(*clip, hip, 0.0f, swing, armSwing);
    Pose(*clip, hip, length / 2.0f, -swing, -armSwing);
    Pose(*clip, hip, length, swing, armSwing);
    for (int k = 0; k <= 4; ++k) {
        const float t = length * static_cast<float>(k) / 4.0f;
        clip->AddKey("Body", Property::LocalPosition, t, {0.0f, k % 2 == 1 ? bob : 0.0f, 0.0f});
    }
    return clip;
}

// Seated, the hands lie on the lap: the arms reach forward and a little in.
void SeatedArms(Clip& clip, float time) {
    for (int limb = 0; limb < 2; ++limb) {
        clip.AddKey(kArms[limb], Property::LocalEulerAngles, time,
                    {-38.0f, 0.0f, (limb == 0 ? 9.0f : -9.0f)});
    }
}

PersonClips Make(glm::vec3 hip) {
    PersonClips c;
    // Standing still the limbs hang at rest; the arms sway a touch with the breath.
    c.idle = std::make_shared<Clip>("Idle", 2.0f, Clip::WrapMode::Once);
    c.idle->AddKey("Body", Property::LocalPosition, 0.0f, {0.0f, 0.0f, 0.0f});
    c.idle->AddKey("Body", Property::LocalPosition, 1.0f, {0.0f, 0.02f, 0.0f});
    c.idle->AddKey("Body", Property::LocalPosition, 2.0f, {0.0f, 0.0f, 0.0f});
    Pose(*c.idle, hip, 0.0f, 0.0f, 0.0f);
    Pose(*c.idle, hip, 2.0f, 0.0f, 0.0f);
    for (const char* arm : kArms) {
        c.idle->AddKey(arm, Property::LocalEulerAngles, 1.0f, {-2.0f, 0.0f, 0.0f});
    }

    c.walk = std::make_shared<Clip>("Walk", 0.8f, Clip::WrapMode::Once);
    Pose(*c.walk, hip, 0.0f, 25.0f, 20.0f);
    Pose(*c.walk, hip, 0.4f, -25.0f, -20.0f);
    Pose(*c.walk, hip, 0.8f, 25.0f, 20.0f);
    c.walk->AddKey("Body", Property::LocalPosition, 0.0f, {0.0f, 0.0f, 0.0f});
    c.walk->AddKey("Body", Property::LocalPosition, 0.2f, {0.0f, 0.04f, 0.0f});
    c.walk->AddKey("Body", Property::LocalPosition, 0.4f, {0.0f, 0.0f, 0.0f});
    c.walk->AddKey("Body", Property::LocalPosition, 0.6f, {0.0f, 0.04f, 0.0f});
    c.walk->AddKey("Body", Property::LocalPosition, 0.8f, {0.0f, 0.0f, 0.0f});

    // Panic quickens the step; running lengthens it. Only the traffic's pedestrians use these.
    c.walkPanic = Stride("WalkPanic", 0.5f, 32.0f, 32.0f, 0.05f, hip);
    c.run = Stride("Run", 0.4f, 45.0f, 50.0f, 0.09f, hip);

    // Sitting down bends the legs forward and lowers the body and the hips onto the seat;
    // sitting holds that pose.
    const glm::vec3 bent(-85.0f, 0.0f, 0.0f);
    const glm::vec3 lowered(0.0f, -PersonClips::kSitDrop, 0.0f);
    c.sitDown = std::make_shared<Clip>("SitDown", 0.6f, Clip::WrapMode::Once);
    c.sit = std::make_shared<Clip>("Sit", 1.0f, Clip::WrapMode::Once);
    for (int limb = 0; limb < 2; ++limb) {
        const char* leg = kLegs[limb];
        const glm::vec3 at = Hip(hip, limb);
        c.sitDown->AddKey(leg, Property::LocalEulerAngles, 0.0f, glm::vec3(0.0f));
        c.sitDown->AddKey(leg, Property::LocalEulerAngles, c.sitDown->length, bent);
        c.sitDown->AddKey(leg, Property::LocalPosition, 0.0f, at);
        c.sitDown->AddKey(leg, Property::LocalPosition, c.sitDown->length, at + lowered);
        c.sitDown->AddKey(kArms[limb], Property::LocalEulerAngles, 0.0f, glm::vec3(0.0f));
        c.sit->AddKey(leg, Property::LocalEulerAngles, 0.0f, bent);
        c.sit->AddKey(leg, Property::LocalEulerAngles, c.sit->length, bent);
        c.sit->AddKey(leg, Property::LocalPosition, 0.0f, at + lowered);
        c.sit->AddKey(leg, Property::LocalPosition, c.sit->length, at + lowered);
    }
    SeatedArms(*c.sitDown, c.sitDown->length);
    SeatedArms(*c.sit, 0.0f);
    SeatedArms(*c.sit, c.sit->length);
    c.sitDown->AddKey("Body", Property::LocalPosition, 0.0f, glm::vec3(0.0f));
    c.sitDown->AddKey("Body", Property::LocalPosition, c.sitDown->length, lowered);
    c.sit->AddKey("Body", Property::LocalPosition, 0.0f, lowered);
    c.sit->AddKey("Body", Property::LocalPosition, c.sit->length, lowered);
    return c;
}

}  // namespace

const PersonClips& PersonClips::For(glm::vec3 leftHip) {
    static std::map<int, PersonClips> byHips;
    const int key = static_cast<int>(std::lround(leftHip.y * 1000.0f));
    auto found = byHips.find(key);
    if (found == byHips.end()) {
        found = byHips.emplace(key, Make(leftHip)).first;
    }
    return found->second;
}
