/*
 * Paints a small landscape picture for each pack and a padlock icon, returning them as textures.
 * Shapes go onto a PictureCanvas from back to front, with y growing upwards from the bottom edge,
 * so the order of the Paint calls decides what hides what. Draw paints the sky, hands over to one
 * of three scene painters chosen by the pack's index, and finishes with a frame. One Dice passes
 * through all these steps, so an extra draw anywhere shifts whatever is drawn after it.
 */
#include "content/PackPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "content/PictureCanvas.h"
#include "engine/render/Texture.h"

namespace {

using Shape = PictureCanvas::Shape;

// The scenes use positions meant for this size, such as a sun between 180 and 230 across, and
// would not scale with a larger canvas.
constexpr int kWidth = 256;
constexpr int kHeight = 144;
// DrawLock's coordinates are likewise laid out for a square of 64.
constexpr int kLockSize = 64;

// Outlines the nearer buildings, vehicles and ships; the far skylines go without it and so look
// fainter.
const glm::vec4 kInk{0.16f, 0.17f, 0.22f, 1.0f};
const glm::vec4 kWhite{0.97f, 0.97f, 0.95f, 1.0f};
const glm::vec4 kLitWindow{1.0f, 0.90f, 0.58f, 1.0f};
const glm::vec4 kGlass{0.62f, 0.80f, 0.93f, 1.0f};
const glm::vec4 kRoad{0.40f, 0.42f, 0.47f, 1.0f};
const glm::vec4 kPavement{0.76f, 0.76f, 0.74f, 1.0f};
const glm::vec4 kBus{0.96f, 0.76f, 0.18f, 1.0f};
const glm::vec4 kTyre{0.17f, 0.17f, 0.20f, 1.0f};
const glm::vec4 kGreen{0.33f, 0.68f, 0.30f, 1.0f};
const glm::vec4 kGreenDark{0.20f, 0.50f, 0.22f, 1.0f};
const glm::vec4 kTrunk{0.48f, 0.33f, 0.20f, 1.0f};
const glm::vec4 kWater{0.18f, 0.48f, 0.78f, 1.0f};

// The same pack always gets the same picture: a small fixed-sequence generator seeded by its
// index places the buildings.
class Dice {
public:
    // The xorshift in Next would stay at zero forever from a zero state. The added constant gives
    // index 0 a non-zero start, and the multiplier spreads neighbouring indices apart. The first
    // number is thrown away.
    explicit Dice(size_t seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 0x9e3779b9u) {
        Next();
    }
    // A number in [low, high).
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    // A 32-bit xorshift step. Dropping the low 8 bits leaves 24, which a float holds exactly, so
    // the largest result is 16777215 / 16777216 and stays below 1; all 32 bits could round up to
    // 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    uint32_t state_;
};

// The pack's colour brought towards a neutral grey by `amount` (0 keeps the colour) and
// darkened by `light` (1 keeps its brightness).
glm::vec4 Tint(const glm::vec4& colour, float amount, float light) {
    const glm::vec3 grey(0.60f, 0.62f, 0.66f);
    // The grey is mixed in first and then darkened along with the colour: a channel of 1.0 with
    // amount 0.5 and light 0.8 becomes 0.8, then 0.64. The result is opaque whatever alpha came
    // in.
    return glm::vec4(glm::mix(glm::vec3(colour), grey, amount) * light, 1.0f);
}

// Moves towards white: 0.4 with amount 0.5 becomes 0.7, and amount 1 is pure white. Alpha is set
// to 1.
glm::vec4 Lighter(const glm::vec4& colour, float amount) {
    return glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), amount), 1.0f);
}

// Takes the lower left and upper right corners, in that order.
Shape Rect(float x0, float y0, float x1, float y1, float round = 0.0f) {
    return PictureCanvas::Box({x0, y0}, {x1, y1}, round);
}

// Has to run before the scene, as its gradient covers the whole canvas. Its draws also come first,
// so changing their number rearranges the buildings.
void PaintSky(PictureCanvas& canvas, const glm::vec4& colour, Dice& dice) {
    canvas.PaintGradient(Rect(0.0f, 0.0f, kWidth, kHeight), Lighter(colour, 0.85f),
                         Lighter(colour, 0.50f));
    // With a radius of 15 the sun reaches at most 245 across and 137 up, so it stays whole inside
    // the picture.
    const glm::vec2 sun(dice.Between(180.0f, 230.0f), dice.Between(108.0f, 122.0f));
    canvas.Paint(PictureCanvas::Circle(sun, 15.0f), {1.0f, 0.96f, 0.80f, 0.95f});
    // A cloud or two, round puffs on a flat bottom.
    for (int i = 0; i < 2; ++i) {
        // The second cloud is moved 70 to the right, giving starting ranges of 16 to 90 and 86 to
        // 160. It may drift over the sun, which is already painted.
        const glm::vec2 at(dice.Between(16.0f, 90.0f) + 70.0f * static_cast<float>(i),
                           dice.Between(104.0f, 126.0f));
        // The puffs are joined before painting because the white is translucent; painted one by
        // one, their overlaps would show as denser patches.
        Shape cloud = Rect(at.x - 18.0f, at.y - 5.0f, at.x + 18.0f, at.y + 2.0f, 3.5f);
        cloud = PictureCanvas::Union(std::move(cloud),
                                     PictureCanvas::Circle(at + glm::vec2(-8.0f, 2.0f), 7.0f));
        cloud = PictureCanvas::Union(std::move(cloud),
                                     PictureCanvas::Circle(at + glm::vec2(4.0f, 4.0f), 9.0f));
        canvas.Paint(cloud, {1.0f, 1.0f, 1.0f, 0.85f});
    }
}

void PaintStreet(PictureCanvas& canvas, float top) {
    canvas.Paint(Rect(0.0f, 0.0f, kWidth, top), kRoad);
    canvas.Paint(Rect(0.0f, top - 4.0f, kWidth, top), kPavement);
    canvas.Paint(Rect(0.0f, top - 5.0f, kWidth, top - 4.0f), kInk);
    for (float x = 6.0f; x < kWidth; x += 26.0f) {
        canvas.Paint(Rect(x, top * 0.42f, x + 14.0f, top * 0.42f + 2.5f, 1.0f), kWhite);
    }
}

// Our bus, small, on its way along the street.
void PaintBus(PictureCanvas& canvas, glm::vec2 ground, float length) {
    // The given point is the bus's left end at road level, and the other sizes follow from the
    // length: 40 long makes it 16 high, with the body starting 3 above the road.
    const float h = length * 0.40f;
    canvas.Paint(Rect(ground.x, ground.y + 3.0f, ground.x + length, ground.y + h, 4.0f), kBus, kInk,
                 1.5f);
    // The 14 held back leaves room for the taller pane at the right end. For a length of 40 the
    // side panes are 6.5 apart and 4.5 wide, ending at 28, and the end pane covers 33 to 37.5.
    const float pane = (length - 14.0f) / 4.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = ground.x + 4.0f + pane * static_cast<float>(i);
        canvas.Paint(Rect(x, ground.y + h * 0.55f, x + pane - 2.0f, ground.y + h - 3.5f, 1.5f),
                     kGlass, kInk, 1.0f);
    }
    canvas.Paint(Rect(ground.x + length - 7.0f, ground.y + h * 0.40f, ground.x + length - 2.5f,
                      ground.y + h - 3.5f, 1.5f),
                 kGlass, kInk, 1.0f);
    // Wheels come after the body so that they overlap its lower edge.
    for (const float x : {ground.x + length * 0.2f, ground.x + length * 0.78f}) {
        canvas.Paint(PictureCanvas::Circle({x, ground.y + 4.0f}, 4.5f), kTyre);
        canvas.Paint(PictureCanvas::Circle({x, ground.y + 4.0f}, 1.8f), kPavement);
    }
}

// A tower with rows of windows, some of them lit.
void PaintTower(PictureCanvas& canvas, float x0, float x1, float base, float top,
                const glm::vec4& wall, Dice& dice) {
    canvas.Paint(Rect(x0, base, x1, top, 1.5f), wall, kInk, 1.5f);
    const float width = x1 - x0;
    // At least one column, which also keeps the division below from being by zero. A width of 26
    // gives 20 / 7, cut to 2 columns with a step of 10, each pane 7 wide.
    const int columns = std::max(1, static_cast<int>((width - 6.0f) / 7.0f));
    const float step = (width - 6.0f) / static_cast<float>(columns);
    // Stops early enough to leave a strip of wall under the roof: a base of 22 and a top of 54
    // give rows at 28, 36 and 44.
    for (float y = base + 6.0f; y + 4.0f < top - 5.0f; y += 8.0f) {
        for (int c = 0; c < columns; ++c) {
            const float x = x0 + 4.0f + step * static_cast<float>(c);
            // One draw per window, so a tower's size changes the numbers left for the towers after
            // it.
            const glm::vec4 pane = dice.Between(0.0f, 1.0f) < 0.3f ? kLitWindow : kGlass;
            canvas.Paint(Rect(x, y, x + step - 3.0f, y + 4.5f, 0.8f), pane);
        }
    }
}

// Two rows of towers go from left to right across the picture, the hazy one first, and the street
// and bus are laid over their feet.
void Downtown(PictureCanvas& canvas, const glm::vec4& colour, Dice& dice) {
    const float street = 24.0f;
    // The far towers, hazy in the sky's colour.
    const glm::vec4 far = glm::mix(Tint(colour, 0.45f, 0.85f), Lighter(colour, 0.7f), 0.45f);
    // The start at -4 and the open end let towers be cut by the picture's edges. Each is painted 2
    // narrower than its step, leaving a slit of sky.
    for (float x = -4.0f; x < kWidth;) {
        const float width = dice.Between(16.0f, 30.0f);
        const float top = dice.Between(70.0f, 118.0f);
        canvas.Paint(Rect(x, street, x + width - 2.0f, top), far);
        x += width;
    }
    // The near towers, each its own shade of the pack's colour; a few carry a mast.
    for (float x = dice.Between(-8.0f, 4.0f); x < kWidth;) {
        const float width = dice.Between(26.0f, 42.0f);
        const float top = dice.Between(54.0f, 104.0f);
        const glm::vec4 wall = Tint(colour, dice.Between(0.25f, 0.6f), dice.Between(0.62f, 0.85f));
        // The mast comes before its tower, so the tower's wall and outline cover the mast's foot.
        if (dice.Between(0.0f, 1.0f) < 0.35f) {
            canvas.Paint(
                PictureCanvas::Line({x + width * 0.5f, top}, {x + width * 0.5f, top + 14.0f}, 2.0f),
                kInk);
        }
        // The base lies 2 below the street's top, and the street painted later hides the bottom
        // outline.
        PaintTower(canvas, x, x + width, street - 2.0f, top, wall, dice);
        x += width + dice.Between(2.0f, 10.0f);
    }
    PaintStreet(canvas, street);
    // The bus starts at 170 at most and is 40 long, so it ends by 210 and stays fully in view.
    PaintBus(canvas, {dice.Between(40.0f, 170.0f), 5.0f}, 40.0f);
}

// Here x is the hull's left end and water its waterline: the keel lies 4 below, the deck 12 above.
// The parts stack upwards from there, hull, two decks and funnel, to 45 above the waterline.
void PaintShip(PictureCanvas& canvas, float x, float water, const glm::vec4& colour) {
    const float length = 84.0f;
    canvas.Paint(PictureCanvas::Polygon({{x, water + 12.0f},
                                         {x + 6.0f, water - 4.0f},
                                         {x + length - 10.0f, water - 4.0f},
                                         {x + length, water + 12.0f}}),
                 {0.20f, 0.24f, 0.36f, 1.0f}, kInk, 1.5f);
    canvas.Paint(Rect(x + 4.0f, water + 7.0f, x + length - 3.0f, water + 10.0f),
                 Tint(colour, 0.1f, 0.9f));
    canvas.Paint(Rect(x + 14.0f, water + 12.0f, x + 66.0f, water + 24.0f, 2.0f), kWhite, kInk,
                 1.5f);
    canvas.Paint(Rect(x + 24.0f, water + 24.0f, x + 54.0f, water + 33.0f, 2.0f), kWhite, kInk,
                 1.5f);
    // Seven portholes, with centres from 20 to 62 along the ship, inside the lower deck's 14 to
    // 66.
    for (float wx = x + 18.0f; wx < x + 62.0f; wx += 7.0f) {
        canvas.Paint(PictureCanvas::Circle({wx + 2.0f, water + 18.0f}, 2.0f), kGlass);
    }
    // The funnel wears the pack's colour.
    canvas.Paint(Rect(x + 36.0f, water + 33.0f, x + 46.0f, water + 45.0f, 1.5f),
                 Tint(colour, 0.0f, 1.0f), kInk, 1.5f);
    canvas.Paint(Rect(x + 36.0f, water + 41.0f, x + 46.0f, water + 45.0f), kInk);
}

// Joins legs, braces, boom and stays into one shape before painting. The base is where the legs
// stand, and the left leg's foot is at x.
void PaintCrane(PictureCanvas& canvas, float x, float base, const glm::vec4& steel) {
    const float top = base + 68.0f;
    Shape frame = PictureCanvas::Line({x, base}, {x + 6.0f, top}, 3.0f);
    frame = PictureCanvas::Union(std::move(frame),
                                 PictureCanvas::Line({x + 20.0f, base}, {x + 14.0f, top}, 3.0f));
    for (float y = base + 14.0f; y < top - 6.0f; y += 18.0f) {
        // The legs lean in by 6 over a height of 68, so this is how far in they are at height y.
        // The lowest brace starts 14 up, where the inset is about 1.2, and it therefore begins on
        // the left leg.
        const float inset = (y - base) / (top - base) * 6.0f;
        frame = PictureCanvas::Union(
            std::move(frame),
            PictureCanvas::Line({x + inset, y}, {x + 20.0f - inset, y + 14.0f}, 2.0f));
    }
    // The boom reaches out over the water, the hook hangs from its trolley.
    frame = PictureCanvas::Union(std::move(frame),
                                 PictureCanvas::Line({x - 20.0f, top}, {x + 78.0f, top}, 4.0f));
    frame = PictureCanvas::Union(
        std::move(frame), PictureCanvas::Line({x + 10.0f, top + 12.0f}, {x + 70.0f, top}, 1.5f));
    frame = PictureCanvas::Union(
        std::move(frame), PictureCanvas::Line({x + 10.0f, top + 12.0f}, {x - 18.0f, top}, 1.5f));
    // The same frame, grown by 1.2 in ink and then covered in steel, gets an outline around its
    // outside and no ink lines across the joints.
    canvas.Paint(PictureCanvas::Grow(frame, 1.2f), kInk);
    canvas.Paint(frame, steel);
    // Harbour puts the crane 34 in from the quay's end, so the hook at 58 hangs 24 beyond it, over
    // the water.
    canvas.Paint(PictureCanvas::Line({x + 58.0f, top}, {x + 58.0f, top - 30.0f}, 1.2f), kInk);
    canvas.Paint(Rect(x + 54.0f, top - 34.0f, x + 62.0f, top - 30.0f, 1.0f), kInk);
    canvas.Paint(Rect(x + 4.0f, top - 10.0f, x + 16.0f, top - 1.0f, 1.5f), kGlass, kInk, 1.2f);
}

// Built around quayEnd: quay, containers and crane to its left, open water, far town and ship to
// its right. Painted from the far shore forwards, with the gulls last.
void Harbour(PictureCanvas& canvas, const glm::vec4& colour, Dice& dice) {
    const float water = 44.0f;
    const float quayEnd = dice.Between(92.0f, 112.0f);
    // The town low along the far shore.
    const glm::vec4 far = glm::mix(Tint(colour, 0.45f, 0.85f), Lighter(colour, 0.7f), 0.5f);
    for (float x = quayEnd; x < kWidth;) {
        const float width = dice.Between(12.0f, 24.0f);
        canvas.Paint(Rect(x, water, x + width - 2.0f, water + dice.Between(10.0f, 30.0f)), far);
        x += width;
    }
    // Reaches 1 above the waterline to cover the feet of the far houses, which start exactly on
    // it.
    canvas.PaintGradient(
        Rect(0.0f, 0.0f, kWidth, water + 1.0f),
        glm::vec4(glm::mix(glm::vec3(kWater), glm::vec3(colour), 0.25f) * 0.8f, 1.0f),
        glm::vec4(glm::mix(glm::vec3(kWater), glm::vec3(colour), 0.25f), 1.0f));
    // Glints are scattered right of the quay before the ship is painted, so it covers those behind
    // it.
    for (int i = 0; i < 14; ++i) {
        const glm::vec2 at(dice.Between(quayEnd, kWidth), dice.Between(4.0f, water - 6.0f));
        canvas.Paint(PictureCanvas::Line(at, at + glm::vec2(dice.Between(6.0f, 14.0f), 0.0f), 1.5f),
                     {1.0f, 1.0f, 1.0f, 0.45f});
    }
    // The quay with its containers and crane.
    canvas.Paint(Rect(-4.0f, 0.0f, quayEnd, water + 6.0f), Tint(colour, 0.8f, 0.95f), kInk, 1.5f);
    // Starts left of the picture so that the outline at that end falls outside the canvas.
    canvas.Paint(Rect(-4.0f, water + 2.0f, quayEnd, water + 6.0f), kPavement, kInk, 1.0f);
    const glm::vec4 boxes[] = {{0.86f, 0.30f, 0.24f, 1.0f},
                               {0.24f, 0.48f, 0.80f, 1.0f},
                               {0.30f, 0.66f, 0.36f, 1.0f},
                               Tint(colour, 0.1f, 0.95f)};
    // A random first colour, after which the four are taken in turn, so neighbours in a row
    // differ.
    int box = static_cast<int>(dice.Between(0.0f, 4.0f));
    for (int row = 0; row < 3; ++row) {
        const float y = water + 6.0f + 11.0f * static_cast<float>(row);
        // A pyramid of 3, 2 and 1. Rows rise by 11 and shift by 5, which puts the top container at
        // x 16, y 72.
        const int count = 3 - row;
        for (int i = 0; i < count; ++i) {
            const float x = 6.0f + 5.0f * static_cast<float>(row) + 22.0f * static_cast<float>(i);
            canvas.Paint(Rect(x, y, x + 21.0f, y + 10.5f, 1.0f), boxes[box++ % 4], kInk, 1.2f);
            canvas.Paint(Rect(x + 4.0f, y + 2.5f, x + 17.0f, y + 3.5f), {0.0f, 0.0f, 0.0f, 0.2f});
            canvas.Paint(Rect(x + 4.0f, y + 6.5f, x + 17.0f, y + 7.5f), {0.0f, 0.0f, 0.0f, 0.2f});
        }
    }
    PaintCrane(canvas, quayEnd - 34.0f, water + 6.0f, Tint(colour, 0.15f, 1.0f));
    // The ship is 84 long, so its latest start of 160 ends at 244, inside the picture. The quay
    // ends at 112 at most, so the range's lower bound of 128 stays below its upper one.
    PaintShip(canvas, dice.Between(quayEnd + 16.0f, kWidth - 96.0f), 14.0f, colour);
    // Gulls.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at(dice.Between(120.0f, 240.0f), dice.Between(90.0f, 128.0f));
        canvas.Paint(
            PictureCanvas::Union(PictureCanvas::Line(at + glm::vec2(-4.0f, 2.0f), at, 1.3f),
                                 PictureCanvas::Line(at, at + glm::vec2(4.0f, 2.0f), 1.3f)),
            kInk);
    }
}

// All parts scale with size: the crown is 2 sizes wide and its top 2.25 sizes up, so 12 gives a
// tree 24 wide and 27 high. The crown is painted over the trunk's upper end.
void PaintTree(PictureCanvas& canvas, float x, float ground, float size) {
    canvas.Paint(PictureCanvas::Line({x, ground}, {x, ground + size * 1.1f}, size * 0.28f), kTrunk,
                 kInk, 1.0f);
    Shape crown = PictureCanvas::Circle({x, ground + size * 1.5f}, size * 0.75f);
    crown = PictureCanvas::Union(
        std::move(crown),
        PictureCanvas::Circle({x - size * 0.45f, ground + size * 1.1f}, size * 0.55f));
    crown = PictureCanvas::Union(
        std::move(crown),
        PictureCanvas::Circle({x + size * 0.45f, ground + size * 1.15f}, size * 0.55f));
    canvas.Paint(crown, kGreen, kGreenDark, 1.5f);
}

void PaintHouse(PictureCanvas& canvas, float x, float ground, float width, const glm::vec4& wall,
                const glm::vec4& roof) {
    // A house 40 wide has walls 24.8 high and its peak at 42.8.
    const float height = width * 0.62f;
    const float peak = ground + height + width * 0.45f;
    // The chimney goes first, and the roof then covers its foot along the slope.
    canvas.Paint(Rect(x + width * 0.62f, ground + height, x + width * 0.76f, peak - 2.0f), roof,
                 kInk, 1.2f);
    canvas.Paint(Rect(x, ground, x + width, ground + height), wall, kInk, 1.5f);
    // The eaves stick out 4 on either side and start 1 below the top of the wall, so no gap shows
    // between wall and roof.
    canvas.Paint(PictureCanvas::Polygon({{x - 4.0f, ground + height - 1.0f},
                                         {x + width + 4.0f, ground + height - 1.0f},
                                         {x + width * 0.5f, peak}}),
                 roof, kInk, 1.5f);
    canvas.Paint(Rect(x + width * 0.16f, ground, x + width * 0.36f, ground + height * 0.62f, 1.0f),
                 Tint(roof, 0.2f, 0.7f), kInk, 1.2f);
    canvas.Paint(Rect(x + width * 0.52f, ground + height * 0.34f, x + width * 0.84f,
                      ground + height * 0.74f, 1.0f),
                 kGlass, kInk, 1.2f);
}

// The hills lie behind a strip of grass, the houses and trees stand on it at ground level, and the
// street covers its lower part.
void Suburbs(PictureCanvas& canvas, const glm::vec4& colour, Dice& dice) {
    const float street = 18.0f;
    const float ground = street + 12.0f;
    // Rolling hills behind, greened towards the pack's colour.
    const glm::vec4 hill(glm::mix(glm::vec3(0.55f, 0.78f, 0.45f), glm::vec3(colour), 0.2f), 1.0f);
    // Circles centred 40 below the ground line, so just their caps show, with tops between 60 and
    // 80. They are about 100 apart, and the middle one is hazier than the others.
    for (int i = 0; i < 3; ++i) {
        const float x = dice.Between(-20.0f, 60.0f) + 100.0f * static_cast<float>(i);
        canvas.Paint(
            PictureCanvas::Circle({x, ground - 40.0f}, dice.Between(70.0f, 90.0f)),
            glm::mix(hill, Lighter(colour, 0.7f), 0.35f + 0.1f * static_cast<float>(i % 2)));
    }
    canvas.Paint(Rect(0.0f, street, kWidth, ground + 4.0f), hill);
    // Houses in a row with trees between them; their walls take pastel shades of the colour.
    const glm::vec4 roofs[] = {
        {0.72f, 0.30f, 0.24f, 1.0f}, {0.40f, 0.36f, 0.44f, 1.0f}, Tint(colour, 0.2f, 0.6f)};
    // A house may start up to 30 before the right edge and is then cut off by it, so the row seems
    // to go on.
    for (float x = dice.Between(4.0f, 14.0f); x < kWidth - 30.0f;) {
        const float width = dice.Between(38.0f, 50.0f);
        const glm::vec4 wall =
            Lighter(Tint(colour, dice.Between(0.0f, 0.4f), 1.0f), dice.Between(0.35f, 0.6f));
        // The draw is cut down to 0, 1 or 2, and the modulo holds the index inside the array.
        const glm::vec4 roof = roofs[static_cast<int>(dice.Between(0.0f, 3.0f)) % 3];
        PaintHouse(canvas, x, ground, width, wall, roof);
        x += width + 6.0f;
        if (x < kWidth - 10.0f && dice.Between(0.0f, 1.0f) < 0.75f) {
            const float size = dice.Between(10.0f, 14.0f);
            // For size 12 the crown spans x - 6 to x + 18: it touches the wall of the last house
            // and stops 2 short of the next, which starts at x + 20.
            PaintTree(canvas, x + size * 0.5f, ground, size);
            x += size + 8.0f;
        }
    }
    // The street's top is at 20 and the houses stand at 30, leaving a strip of lawn in front of
    // them.
    PaintStreet(canvas, street + 2.0f);
    PaintBus(canvas, {dice.Between(30.0f, 180.0f), 3.0f}, 36.0f);
}

using ScenePainter = void (*)(PictureCanvas&, const glm::vec4&, Dice&);

// The order matters: a pack's index picks its entry here, so inserting or moving a scene changes
// the pictures of existing packs.
const ScenePainter kScenes[] = {Downtown, Harbour, Suburbs};

}  // namespace

std::shared_ptr<engine::Texture> PackPictures::Draw(size_t packIndex, glm::vec4 colour) {
    PictureCanvas canvas(kWidth, kHeight);
    Dice dice(packIndex);
    PaintSky(canvas, colour, dice);
    // Scenes repeat every three packs: index 4 leaves 1 and gets Harbour. The dice and the colour
    // tell such packs apart.
    kScenes[packIndex % std::size(kScenes)](canvas, colour, dice);
    // A thin frame in a dark shade of the colour holds the scene together.
    const Shape all = Rect(0.0f, 0.0f, kWidth, kHeight);
    // Cutting the picture's area, shrunk by 2, out of the full one leaves a border 2 wide. It is
    // painted last because the scenes run right up to the edges.
    canvas.Paint(PictureCanvas::Cut(all, PictureCanvas::Grow(all, -2.0f)),
                 Tint(colour, 0.3f, 0.45f));
    return canvas.Finish("Pack " + std::to_string(packIndex));
}

// Paints from back to front: shackle, body, band, keyhole. The shackle's arch and legs are joined
// first, so a single outline runs around them.
std::shared_ptr<engine::Texture> PackPictures::DrawLock() {
    PictureCanvas canvas(kLockSize, kLockSize);
    const glm::vec2 pivot(32.0f, 36.0f);
    const float radius = 13.0f;
    const float thickness = 7.0f;
    // The shackle: an arch over two legs that go down into the body.
    Shape shackle = PictureCanvas::Intersect(PictureCanvas::Ring(pivot, radius, thickness),
                                             Rect(0.0f, pivot.y, kLockSize, kLockSize));
    // The legs are centred 13 to either side with the arch's thickness of 7, so the left one
    // covers 15.5 to 22.5. They overlap the arch by 0.5 to close the seam, and their lower ends at
    // 24 vanish behind the body, whose top is at 37.
    for (const float side : {-1.0f, 1.0f}) {
        shackle = PictureCanvas::Union(
            std::move(shackle), Rect(pivot.x + side * radius - thickness * 0.5f, 24.0f,
                                     pivot.x + side * radius + thickness * 0.5f, pivot.y + 0.5f));
    }
    canvas.Paint(shackle, {0.78f, 0.80f, 0.85f, 1.0f}, kInk, 2.2f);
    // Kept as a shape because it is used twice: painted here, then shrunk by 2.5 to hold the grey
    // band inside the outline.
    const Shape body = Rect(11.0f, 4.0f, 53.0f, 37.0f, 6.0f);
    canvas.Paint(body, {0.97f, 0.97f, 0.98f, 1.0f}, kInk, 2.5f);
    // A grey band along the bottom gives the body some depth.
    canvas.Paint(
        PictureCanvas::Intersect(PictureCanvas::Grow(body, -2.5f), Rect(0.0f, 0.0f, 64.0f, 13.0f)),
        {0.80f, 0.82f, 0.86f, 1.0f});
    // The keyhole is a circle joined with a wedge that widens from 5 to 7 on its way down.
    canvas.Paint(
        PictureCanvas::Union(PictureCanvas::Circle({32.0f, 24.0f}, 4.5f),
                             PictureCanvas::Polygon(
                                 {{29.5f, 23.0f}, {34.5f, 23.0f}, {35.5f, 13.0f}, {28.5f, 13.0f}})),
        kInk);
    return canvas.Finish("Padlock");
}
