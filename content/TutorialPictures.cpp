#include "content/TutorialPictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "content/PictureCanvas.h"
#include "engine/render/Texture.h"

namespace {

using Shape = PictureCanvas::Shape;

constexpr int kWidth = 192;
constexpr int kHeight = 120;

const glm::vec4 kInk{0.16f, 0.17f, 0.22f, 1.0f};
const glm::vec4 kCard{0.87f, 0.93f, 0.98f, 1.0f};
const glm::vec4 kCardEdge{0.58f, 0.70f, 0.83f, 1.0f};
const glm::vec4 kBus{0.96f, 0.76f, 0.18f, 1.0f};
const glm::vec4 kBusShade{0.88f, 0.60f, 0.12f, 1.0f};
const glm::vec4 kBusRoof{1.0f, 0.86f, 0.38f, 1.0f};
const glm::vec4 kGlass{0.56f, 0.78f, 0.93f, 1.0f};
const glm::vec4 kInside{0.20f, 0.22f, 0.29f, 1.0f};
const glm::vec4 kTyre{0.17f, 0.17f, 0.20f, 1.0f};
const glm::vec4 kHub{0.74f, 0.76f, 0.80f, 1.0f};
const glm::vec4 kLamp{1.0f, 0.97f, 0.78f, 1.0f};
const glm::vec4 kTailLamp{0.88f, 0.22f, 0.18f, 1.0f};
const glm::vec4 kGreen{0.22f, 0.74f, 0.30f, 1.0f};
const glm::vec4 kGreenLight{0.45f, 0.86f, 0.48f, 1.0f};
const glm::vec4 kGreenDark{0.09f, 0.40f, 0.16f, 1.0f};
const glm::vec4 kGrass{0.56f, 0.80f, 0.38f, 1.0f};
const glm::vec4 kRoad{0.43f, 0.45f, 0.50f, 1.0f};
const glm::vec4 kPavement{0.80f, 0.80f, 0.78f, 1.0f};
const glm::vec4 kKerb{0.60f, 0.61f, 0.62f, 1.0f};
const glm::vec4 kMarking{0.97f, 0.97f, 0.95f, 1.0f};
const glm::vec4 kBayMarking{0.99f, 0.84f, 0.16f, 1.0f};
const glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.22f};
const glm::vec4 kSkin{0.96f, 0.80f, 0.64f, 1.0f};
const glm::vec4 kTrousers{0.26f, 0.28f, 0.38f, 1.0f};
const glm::vec4 kShirts[] = {
    {0.88f, 0.30f, 0.28f, 1.0f}, {0.25f, 0.50f, 0.88f, 1.0f}, {0.62f, 0.36f, 0.78f, 1.0f}};

// The soft card every page sits on; the scenery is kept inside its rounded corners.
Shape Card() {
    return PictureCanvas::Box({1.0f, 1.0f}, {kWidth - 1.0f, kHeight - 1.0f}, 12.0f);
}

Shape OnCard(Shape shape) {
    return PictureCanvas::Intersect(std::move(shape), PictureCanvas::Grow(Card(), -1.5f));
}

// An arrow from `from` to its tip `to`, its shaft `width` wide and its head `head` wide.
Shape Arrow(glm::vec2 from, glm::vec2 to, float width, float head) {
    const glm::vec2 along = glm::normalize(to - from);
    const glm::vec2 side(-along.y, along.x);
    const glm::vec2 base = to - along * head * 0.85f;
    const float w = width * 0.5f;
    const float h = head * 0.5f;
    return PictureCanvas::Polygon({from + side * w, base + side * w, base + side * h, to,
                                   base - side * h, base - side * w, from - side * w});
}

void PaintArrow(PictureCanvas& canvas, glm::vec2 from, glm::vec2 to, float width, float head) {
    canvas.Paint(Arrow(from, to, width, head), kGreen, kGreenDark, 2.0f);
}

// An arrow along the curve from `curve[0]` towards `curve[1]` and on to its tip `curve[2]`.
void PaintCurvedArrow(PictureCanvas& canvas, const glm::vec2 (&curve)[3], float width, float head) {
    const auto point = [&](float t) {
        return (1.0f - t) * (1.0f - t) * curve[0] + 2.0f * t * (1.0f - t) * curve[1] +
               t * t * curve[2];
    };
    constexpr int kSteps = 12;
    // The shaft stops where the head begins, so its round end does not poke past the head.
    const glm::vec2 along = glm::normalize(curve[2] - curve[1]);
    const glm::vec2 base = curve[2] - along * head * 0.8f;
    Shape shaft = PictureCanvas::Line(curve[0], point(1.0f / kSteps), width);
    for (int i = 1; i < kSteps; ++i) {
        const glm::vec2 a = point(static_cast<float>(i) / kSteps);
        const glm::vec2 b = i + 1 == kSteps ? base : point(static_cast<float>(i + 1) / kSteps);
        shaft = PictureCanvas::Union(std::move(shaft), PictureCanvas::Line(a, b, width));
    }
    const Shape arrow =
        PictureCanvas::Union(std::move(shaft), Arrow(base - along, curve[2], 0.0f, head));
    canvas.Paint(PictureCanvas::Grow(arrow, 2.0f), kGreenDark);
    canvas.Paint(arrow, kGreen);
}

// The bus from its kerb side, its wheels standing on `ground`. Drawn in its own units (112 long,
// front at the right) and mirrored when it faces left; the door starts `doorAt` from its rear,
// by default ahead of the front wheel.
constexpr float kBusLength = 112.0f;
constexpr float kDoorWidth = 15.0f;

struct SideBus {
    glm::vec2 ground;
    float scale = 1.0f;
    bool facingRight = true;
    float doorAt = 85.0f;
    bool doorOpen = false;
};

void PaintSideBus(PictureCanvas& canvas, const SideBus& bus) {
    const auto at = [&](float x, float y) {
        const float along = bus.facingRight ? x : kBusLength - x;
        return bus.ground + glm::vec2(along, y) * bus.scale;
    };
    const auto rect = [&](float x0, float y0, float x1, float y1, float round) {
        return PictureCanvas::Box(at(x0, y0), at(x1, y1), round * bus.scale);
    };
    const float s = bus.scale;
    const float top = 52.0f;
    const float windowLow = 30.0f;
    const float windowHigh = top - 6.0f;

    canvas.Paint(rect(2.0f, -2.0f, kBusLength - 2.0f, 2.0f, 2.0f), kShadow);
    const Shape body = rect(0.0f, 6.0f, kBusLength, top, 7.0f);
    canvas.Paint(body, kBus, kInk, 2.0f);
    // The skirt, a shade darker, gives the body some depth.
    canvas.Paint(PictureCanvas::Intersect(PictureCanvas::Grow(body, -2.0f),
                                          rect(0.0f, 6.0f, kBusLength, 16.0f, 0.0f)),
                 kBusShade);
    canvas.Paint(rect(0.0f, 15.5f, kBusLength, 17.0f, 0.0f), kInk);

    // Even rows of side windows on either side of the door, then the windscreen.
    const float doorEnd = bus.doorAt + kDoorWidth;
    constexpr float kGap = 3.0f;
    const auto windows = [&](float from, float to) {
        const int count = static_cast<int>(std::lround((to - from + kGap) / 17.0f));
        const float width = (to - from - kGap * static_cast<float>(count - 1)) /
                            static_cast<float>(std::max(count, 1));
        for (int i = 0; i < count; ++i) {
            const float x = from + static_cast<float>(i) * (width + kGap);
            canvas.Paint(rect(x, windowLow, x + width, windowHigh, 2.5f), kGlass, kInk, 1.5f);
        }
    };
    windows(6.0f, bus.doorAt - kGap);
    windows(doorEnd + kGap, kBusLength - 12.0f);
    canvas.Paint(rect(kBusLength - 9.0f, 24.0f, kBusLength - 3.0f, top - 5.0f, 2.0f), kGlass, kInk,
                 1.5f);
    // The destination board above the windscreen.
    canvas.Paint(rect(kBusLength - 34.0f, top - 4.5f, kBusLength - 8.0f, top - 1.5f, 1.0f),
                 {0.98f, 0.55f, 0.15f, 1.0f});

    const Shape door = rect(bus.doorAt, 8.0f, doorEnd, top - 4.0f, 2.0f);
    if (bus.doorOpen) {
        canvas.Paint(door, kInside, kInk, 1.5f);
        // The leaves folded back against the frame, and the step lit by the open door.
        canvas.Paint(rect(bus.doorAt - 1.0f, 9.0f, bus.doorAt + 2.5f, top - 5.0f, 1.0f), kGlass,
                     kInk, 1.0f);
        canvas.Paint(rect(doorEnd - 2.5f, 9.0f, doorEnd + 1.0f, top - 5.0f, 1.0f), kGlass, kInk,
                     1.0f);
        canvas.Paint(rect(bus.doorAt + 3.0f, 8.5f, doorEnd - 3.0f, 11.0f, 0.5f), kLamp);
    } else {
        canvas.Paint(door, kGlass, kInk, 1.5f);
        canvas.Paint(PictureCanvas::Line(at(bus.doorAt + kDoorWidth * 0.5f, 9.0f),
                                         at(bus.doorAt + kDoorWidth * 0.5f, top - 5.0f), 1.5f * s),
                     kInk);
    }

    canvas.Paint(PictureCanvas::Circle(at(kBusLength - 3.5f, 12.0f), 2.6f * s), kLamp, kInk, 1.0f);
    canvas.Paint(rect(0.5f, 19.0f, 3.0f, 25.0f, 1.0f), kTailLamp);
    for (const float x : {21.0f, 74.0f}) {
        canvas.Paint(PictureCanvas::Intersect(PictureCanvas::Circle(at(x, 8.0f), 11.0f * s), body),
                     kInk);
        canvas.Paint(PictureCanvas::Circle(at(x, 8.0f), 8.5f * s), kTyre);
        canvas.Paint(PictureCanvas::Circle(at(x, 8.0f), 3.6f * s), kHub, kInk, 1.0f);
    }
}

// The bus seen from above around `centre`, its front towards +x.
void PaintTopBus(PictureCanvas& canvas, glm::vec2 centre, float length, float width) {
    const glm::vec2 half(length * 0.5f, width * 0.5f);
    const auto rect = [&](float x0, float y0, float x1, float y1, float round) {
        return PictureCanvas::Box(centre + glm::vec2(x0, y0), centre + glm::vec2(x1, y1), round);
    };
    canvas.Paint(rect(-half.x + 2.0f, -half.y - 2.5f, half.x + 2.0f, half.y - 2.5f, 5.0f), kShadow);
    // The mirrors stick out ahead of the front corners.
    for (const float side : {-1.0f, 1.0f}) {
        canvas.Paint(
            PictureCanvas::Line(centre + glm::vec2(half.x - 5.0f, side * half.y),
                                centre + glm::vec2(half.x - 2.0f, side * (half.y + 3.0f)), 2.5f),
            kInk);
    }
    canvas.Paint(rect(-half.x, -half.y, half.x, half.y, 5.0f), kBus, kInk, 2.0f);
    canvas.Paint(rect(-half.x + 5.0f, -half.y + 4.0f, half.x - 12.0f, half.y - 4.0f, 3.0f),
                 kBusRoof);
    canvas.Paint(rect(half.x - 9.0f, -half.y + 3.0f, half.x - 3.0f, half.y - 3.0f, 2.0f), kGlass,
                 kInk, 1.5f);
    canvas.Paint(rect(-half.x + 2.5f, -half.y + 4.0f, -half.x + 5.0f, half.y - 4.0f, 1.0f), kGlass);
    for (const float x : {-length * 0.25f, length * 0.1f}) {
        canvas.Paint(rect(x - 4.0f, -4.0f, x + 4.0f, 4.0f, 1.5f), kHub, kInk, 1.2f);
    }
}

// A passenger whose feet stand at `feet`, `height` tall; `stride` spreads the legs and arms of
// one walking towards +x (negative: towards -x).
void PaintPerson(PictureCanvas& canvas, glm::vec2 feet, float height, const glm::vec4& shirt,
                 float stride) {
    const float h = height;
    const float headRadius = 0.13f * h;
    const glm::vec2 head = feet + glm::vec2(0.0f, h - headRadius);
    const glm::vec2 hip = feet + glm::vec2(0.0f, 0.45f * h);
    const glm::vec2 shoulder = feet + glm::vec2(0.0f, 0.70f * h);
    const float reach = 0.12f * h + std::abs(stride) * 0.6f;
    const Shape legs = PictureCanvas::Union(
        PictureCanvas::Line(hip, feet + glm::vec2(stride, 0.05f * h), 0.11f * h),
        PictureCanvas::Line(hip, feet + glm::vec2(-stride, 0.05f * h), 0.11f * h));
    const Shape arms = PictureCanvas::Union(
        PictureCanvas::Line(shoulder, hip + glm::vec2(-reach, 0.0f), 0.09f * h),
        PictureCanvas::Line(shoulder, hip + glm::vec2(reach, 0.0f), 0.09f * h));
    const Shape torso = PictureCanvas::Box(feet + glm::vec2(-0.13f * h, 0.40f * h),
                                           feet + glm::vec2(0.13f * h, 0.76f * h), 0.08f * h);
    const Shape face = PictureCanvas::Circle(head, headRadius);
    // One outline around the whole figure, none between its parts.
    canvas.Paint(PictureCanvas::Grow(PictureCanvas::Union(PictureCanvas::Union(legs, arms),
                                                          PictureCanvas::Union(torso, face)),
                                     1.3f),
                 kInk);
    canvas.Paint(legs, kTrousers);
    canvas.Paint(arms, shirt * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
    canvas.Paint(torso, shirt);
    canvas.Paint(face, kSkin);
}

void PaintGround(PictureCanvas& canvas, float top, const glm::vec4& colour) {
    canvas.Paint(OnCard(PictureCanvas::Box({0.0f, 0.0f}, {kWidth, top})), colour);
    canvas.Paint(OnCard(PictureCanvas::Box({0.0f, top - 2.0f}, {kWidth, top})), kKerb);
}

// Drive: the bus rolling along the road towards a green arrow, and the green gas pedal.
void DrivePage(PictureCanvas& canvas) {
    PaintGround(canvas, 24.0f, kRoad);
    for (float x = 6.0f; x < kWidth; x += 26.0f) {
        canvas.Paint(OnCard(PictureCanvas::Box({x, 9.0f}, {x + 14.0f, 12.0f}, 1.0f)), kMarking);
    }
    // Speed lines trail behind the bus.
    for (const float y : {34.0f, 46.0f, 58.0f}) {
        canvas.Paint(PictureCanvas::Line({8.0f + (y - 34.0f) * 0.2f, y}, {22.0f, y}, 3.0f),
                     kCardEdge);
    }
    PaintSideBus(canvas, {{28.0f, 20.0f}});
    PaintArrow(canvas, {144.0f, 46.0f}, {184.0f, 46.0f}, 12.0f, 28.0f);
    // In a bubble above: the gas pedal, tilted as under a foot, with its grip ribs.
    const glm::vec2 bubble(162.0f, 88.0f);
    canvas.Paint(PictureCanvas::Circle(bubble, 24.0f), kMarking, kCardEdge, 2.0f);
    const glm::vec2 pedal = bubble + glm::vec2(0.0f, 2.0f);
    const auto corner = [&](float x, float y) { return pedal + glm::vec2(x + y * 0.3f, y); };
    canvas.Paint(PictureCanvas::Box(bubble + glm::vec2(-15.0f, -19.0f),
                                    bubble + glm::vec2(15.0f, -14.0f), 2.0f),
                 kHub, kInk, 1.2f);
    canvas.Paint(PictureCanvas::Line(corner(0.0f, -12.0f), bubble + glm::vec2(-2.0f, -15.0f), 4.0f),
                 kInk);
    canvas.Paint(PictureCanvas::Polygon({corner(-8.0f, -14.0f), corner(8.0f, -14.0f),
                                         corner(8.0f, 14.0f), corner(-8.0f, 14.0f)}),
                 kGreen, kGreenDark, 2.0f);
    for (float y = -8.0f; y <= 8.0f; y += 4.0f) {
        canvas.Paint(PictureCanvas::Line(corner(-4.5f, y), corner(4.5f, y), 1.6f), kGreenDark);
    }
}

// Steer: a steering wheel between a left and a right arrow.
void SteerPage(PictureCanvas& canvas) {
    const glm::vec2 centre(96.0f, 60.0f);
    const float radius = 38.0f;
    const glm::vec4 rim{0.25f, 0.27f, 0.32f, 1.0f};
    canvas.Paint(PictureCanvas::Ring(centre + glm::vec2(2.0f, -3.0f), radius, 11.0f), kShadow);
    for (const glm::vec2 end :
         {glm::vec2(-radius, -4.0f), glm::vec2(radius, -4.0f), glm::vec2(0.0f, -radius)}) {
        canvas.Paint(PictureCanvas::Grow(PictureCanvas::Line(centre, centre + end, 7.0f), 1.5f),
                     kInk);
        canvas.Paint(PictureCanvas::Line(centre, centre + end, 7.0f), rim);
    }
    canvas.Paint(PictureCanvas::Ring(centre, radius, 11.0f), rim, kInk, 1.5f);
    // A highlight along the upper rim, and the hub in the bus's yellow.
    canvas.Paint(PictureCanvas::Intersect(PictureCanvas::Ring(centre, radius + 1.5f, 2.5f),
                                          PictureCanvas::Box(centre + glm::vec2(-30.0f, 16.0f),
                                                             centre + glm::vec2(30.0f, 50.0f))),
                 {0.52f, 0.55f, 0.62f, 1.0f});
    canvas.Paint(PictureCanvas::Circle(centre, 12.0f), kBus, kInk, 2.0f);
    canvas.Paint(PictureCanvas::Circle(centre, 4.0f), kBusShade);
    PaintArrow(canvas, {48.0f, 60.0f}, {8.0f, 60.0f}, 12.0f, 28.0f);
    PaintArrow(canvas, {144.0f, 60.0f}, {184.0f, 60.0f}, 12.0f, 28.0f);
}

// Stop in the bay: from above, the bus standing in the marked bay let into the kerb, the
// shelter and the stop's sign on the pavement behind it.
void BayPage(PictureCanvas& canvas) {
    const float kerb = 60.0f;
    const float bayBack = 88.0f;
    canvas.Paint(OnCard(PictureCanvas::Box({0.0f, kerb}, {kWidth, kHeight})), kPavement);
    for (float x = 10.0f; x < kWidth; x += 20.0f) {
        canvas.Paint(OnCard(PictureCanvas::Line({x, kerb + 4.0f}, {x, kHeight}, 1.0f)),
                     {0.72f, 0.72f, 0.70f, 1.0f});
    }
    const std::vector<glm::vec2> bay{
        {26.0f, kerb - 4.0f}, {50.0f, bayBack}, {152.0f, bayBack}, {176.0f, kerb - 4.0f}};
    canvas.Paint(PictureCanvas::Grow(PictureCanvas::Polygon(bay), 2.5f), kKerb);
    canvas.Paint(OnCard(PictureCanvas::Box({0.0f, 0.0f}, {kWidth, kerb + 0.5f})), kKerb);
    canvas.Paint(OnCard(PictureCanvas::Box({0.0f, 0.0f}, {kWidth, kerb - 2.0f})), kRoad);
    canvas.Paint(PictureCanvas::Polygon(bay), kRoad);
    for (float x = 4.0f; x < kWidth; x += 24.0f) {
        canvas.Paint(OnCard(PictureCanvas::Box({x, 22.0f}, {x + 13.0f, 25.0f}, 1.0f)), kMarking);
    }
    // The bay's yellow box.
    canvas.Paint(PictureCanvas::Box({54.0f, kerb - 1.0f}, {148.0f, bayBack - 3.0f}, 2.0f),
                 glm::vec4(0.0f), kBayMarking, 2.0f);
    // The shelter and the stop's sign.
    canvas.Paint(PictureCanvas::Box({74.0f, 96.0f}, {128.0f, 110.0f}, 2.0f), kGlass, kInk, 1.5f);
    canvas.Paint(PictureCanvas::Box({76.0f, 96.0f}, {126.0f, 99.0f}), kInk);
    canvas.Paint(PictureCanvas::Circle({160.0f, 102.0f}, 7.5f), kMarking, kGreen, 2.5f);
    canvas.Paint(PictureCanvas::Circle({160.0f, 102.0f}, 2.0f), kGreenDark);
    PaintTopBus(canvas, {101.0f, 73.5f}, 84.0f, 22.0f);
    // The way the bus came in: off the lane and into the bay.
    PaintCurvedArrow(canvas, {{8.0f, 38.0f}, {34.0f, 38.0f}, {44.0f, 62.0f}}, 5.0f, 15.0f);
}

void PaintPavement(PictureCanvas& canvas) {
    PaintGround(canvas, 16.0f, kPavement);
    for (float x = 12.0f; x < kWidth; x += 22.0f) {
        canvas.Paint(OnCard(PictureCanvas::Line({x, 0.0f}, {x + 4.0f, 13.0f}, 1.0f)),
                     {0.70f, 0.70f, 0.68f, 1.0f});
    }
}

// Open the doors: the bus's side close up, its middle door open, a passenger stepping in.
void DoorsPage(PictureCanvas& canvas) {
    PaintPavement(canvas);
    SideBus bus{{18.0f, 14.0f}};
    bus.scale = 1.35f;
    bus.doorAt = 42.0f;
    bus.doorOpen = true;
    PaintSideBus(canvas, bus);
    const float doorLeft = bus.ground.x + bus.doorAt * bus.scale;
    const float doorRight = doorLeft + kDoorWidth * bus.scale;
    // The leaves slide apart.
    const float y = 100.0f;
    const float middle = (doorLeft + doorRight) * 0.5f;
    PaintArrow(canvas, {middle - 3.0f, y}, {doorLeft - 18.0f, y}, 7.0f, 18.0f);
    PaintArrow(canvas, {middle + 3.0f, y}, {doorRight + 18.0f, y}, 7.0f, 18.0f);
    PaintPerson(canvas, {doorLeft - 8.0f, 4.0f}, 42.0f, kShirts[0], 5.0f);
}

// A clock face: how long the bus may wait. The green wedge is the time gone.
void PaintClock(PictureCanvas& canvas, glm::vec2 centre, float radius) {
    canvas.Paint(PictureCanvas::Circle(centre + glm::vec2(1.5f, -2.0f), radius), kShadow);
    canvas.Paint(PictureCanvas::Circle(centre, radius), kMarking, kInk, 2.5f);
    canvas.Paint(
        PictureCanvas::Intersect(PictureCanvas::Circle(centre, radius - 4.5f),
                                 PictureCanvas::Polygon({centre, centre + glm::vec2(0.0f, radius),
                                                         centre + glm::vec2(radius, radius),
                                                         centre + glm::vec2(radius, 0.0f)})),
        kGreenLight);
    for (int i = 0; i < 4; ++i) {
        const float angle = 1.5707964f * static_cast<float>(i);
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        canvas.Paint(
            PictureCanvas::Line(centre + d * (radius - 5.5f), centre + d * (radius - 3.5f), 2.0f),
            kInk);
    }
    canvas.Paint(PictureCanvas::Line(centre, centre + glm::vec2(0.0f, radius * 0.65f), 2.5f), kInk);
    canvas.Paint(PictureCanvas::Line(centre, centre + glm::vec2(radius * 0.5f, 0.0f), 2.5f), kInk);
    canvas.Paint(PictureCanvas::Circle(centre, 2.2f), kTailLamp);
}

// Wait for boarding: passengers walking to the bus's open front door, and a clock.
void BoardingPage(PictureCanvas& canvas) {
    PaintPavement(canvas);
    SideBus bus{{76.0f, 14.0f}};
    bus.facingRight = false;
    bus.doorOpen = true;
    PaintSideBus(canvas, bus);
    // The door's left edge: the bus is mirrored.
    const float door = bus.ground.x + kBusLength - bus.doorAt - kDoorWidth;
    PaintArrow(canvas, {door - 74.0f, 50.0f}, {door - 12.0f, 50.0f}, 6.0f, 17.0f);
    PaintPerson(canvas, {door - 62.0f, 5.0f}, 32.0f, kShirts[2], 5.0f);
    PaintPerson(canvas, {door - 38.0f, 5.0f}, 34.0f, kShirts[1], -5.0f);
    PaintPerson(canvas, {door - 14.0f, 5.0f}, 33.0f, kShirts[0], 5.0f);
    PaintClock(canvas, {30.0f, 90.0f}, 17.0f);
}

// The arrow: a big green arrow over the road ahead, pointing the way.
void ArrowPage(PictureCanvas& canvas) {
    const float horizon = 74.0f;
    canvas.PaintGradient(OnCard(PictureCanvas::Box({0.0f, horizon}, {kWidth, kHeight})),
                         {0.93f, 0.97f, 1.0f, 1.0f}, {0.70f, 0.84f, 0.96f, 1.0f});
    canvas.Paint(OnCard(PictureCanvas::Box({0.0f, 0.0f}, {kWidth, horizon})), kGrass);
    const float nearHalf = 70.0f;
    const float farHalf = 5.0f;
    const float middle = kWidth * 0.5f;
    canvas.Paint(OnCard(PictureCanvas::Polygon({{middle - nearHalf, 0.0f},
                                                {middle + nearHalf, 0.0f},
                                                {middle + farHalf, horizon},
                                                {middle - farHalf, horizon}})),
                 kRoad);
    // The edge lines and the centre dashes, shrinking with distance.
    for (const float side : {-1.0f, 1.0f}) {
        canvas.Paint(OnCard(PictureCanvas::Line({middle + side * (nearHalf - 6.0f), 0.0f},
                                                {middle + side * farHalf * 0.7f, horizon}, 2.0f)),
                     kMarking);
    }
    for (float t = 0.0f; t < 0.9f;) {
        const float length = 12.0f * (1.0f - t);
        const float y0 = t * horizon;
        const float y1 = std::min(y0 + length, horizon);
        const float width = 4.0f * (1.0f - t) + 0.5f;
        canvas.Paint(PictureCanvas::Line({middle, y0}, {middle, y1}, width), kMarking);
        t += (length * 1.9f) / horizon;
    }
    // The arrow hovers over the road; its shadow lies on it.
    const auto arrow = [&](glm::vec2 offset) {
        return PictureCanvas::Polygon({{middle - 14.0f + offset.x, 12.0f + offset.y},
                                       {middle + 14.0f + offset.x, 12.0f + offset.y},
                                       {middle + 11.0f + offset.x, 58.0f + offset.y},
                                       {middle + 30.0f + offset.x, 58.0f + offset.y},
                                       {middle + offset.x, 104.0f + offset.y},
                                       {middle - 30.0f + offset.x, 58.0f + offset.y},
                                       {middle - 11.0f + offset.x, 58.0f + offset.y}});
    };
    canvas.Paint(arrow({5.0f, -7.0f}), {0.0f, 0.0f, 0.0f, 0.25f});
    canvas.Paint(arrow({0.0f, 0.0f}), kGreen, kGreenDark, 2.5f);
    // The lit face down its left side.
    canvas.Paint(
        PictureCanvas::Intersect(PictureCanvas::Grow(arrow({0.0f, 0.0f}), -4.0f),
                                 PictureCanvas::Box({0.0f, 0.0f}, {middle - 2.0f, kHeight})),
        kGreenLight);
}

using PagePainter = void (*)(PictureCanvas&);

const PagePainter kPages[] = {DrivePage, SteerPage, BayPage, DoorsPage, BoardingPage, ArrowPage};

}  // namespace

int TutorialPictures::Count() {
    return static_cast<int>(std::size(kPages));
}

std::shared_ptr<engine::Texture> TutorialPictures::Draw(int page) {
    if (page < 0 || page >= Count()) {
        return nullptr;
    }
    PictureCanvas canvas(kWidth, kHeight);
    canvas.Paint(Card(), kCard, kCardEdge, 2.0f);
    kPages[page](canvas);
    // The card's rim goes over the scenery so every page ends in the same clean edge.
    canvas.Paint(PictureCanvas::Cut(Card(), PictureCanvas::Grow(Card(), -2.0f)), kCardEdge);
    return canvas.Finish("Tutorial page " + std::to_string(page));
}
