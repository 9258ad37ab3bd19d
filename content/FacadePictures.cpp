/*
 * Paints house walls pixel by pixel from sizes in metres, with row 0 at the floor. Storeys takes
 * pictures of one storey from Storey and stacks them; Storey lays the wall, then each window and
 * any balcony in front of it, while Shop builds a ground storey from the same wall, stone and
 * glass helpers. Later paint covers earlier paint, so the calls run from back to front. Shapes may
 * run past an edge, even to negative rows, and rely on the painter's wrap to reappear opposite, so
 * the tile repeats. Night pictures start black and gain light only from window glass.
 */
#include "content/FacadePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontAtlas.h"

namespace {

// A storey is 3.2 m high and two 3 m bays wide; a shop storey 4 m high.
constexpr int kStoreyWidth = 512;
constexpr int kStoreyHeight = 256;
constexpr float kStoreyMetres = 3.2f;
constexpr float kBayMetres = 3.0f;
constexpr int kShopSize = 512;
constexpr float kShopMetres = 4.0f;
// The same 6 as the width of CityTextures' facade and shop tiles. It gives 512 / 6 = 85.3 pixels
// per metre across, against 80 up a storey (256 / 3.2) and 128 up a shop (512 / 4), so widths and
// heights each need their own scale.
constexpr float kTileMetres = 6.0f;

// Transom is a bar across at three quarters of the height, Vertical one up the middle, Cross both.
enum class Mullion { None, Vertical, Cross, Transom };

// What makes one facade variant: its windows and what is around them.
struct Style {
    bool brick;
    int perBay;                 // windows in each bay
    float width, height, sill;  // each window, metres; the sill above the storey's floor
    Mullion mullion;
    glm::vec3 frame;
    bool sills, lintels, shutters, band;
    glm::vec3 shutter;
    // Bits count windows from the left across both bays, not per bay: with perBay 2 they are bits
    // 0 to 3.
    int balconies;  // bit k: window k opens onto a balcony
    // Read only when Storey gets a `litSeed` of 0; 0b1011 lights windows 0, 1 and 3.
    int lit;        // bit k: window k is lit at night
    bool curtains;
};

const glm::vec3 kWhite{0.95f, 0.95f, 0.93f};
const glm::vec3 kDarkFrame{0.22f, 0.23f, 0.25f};

// Filled by position, so a new field of Style has to be placed at the same spot in each entry.
// Variants wrap by the number of entries, which CityTextures::kFacadeVariants matches.
const Style kStyles[] = {
    {false,
     1,
     1.3f,
     1.6f,
     0.9f,
     Mullion::Cross,
     kWhite,
     true,
     false,
     true,
     false,
     {0.33f, 0.48f, 0.38f},
     0b00,
     0b01,
     true},
    {true,
     1,
     1.2f,
     1.75f,
     0.85f,
     Mullion::Vertical,
     kWhite,
     true,
     true,
     false,
     true,
     {},
     0b00,
     0b10,
     false},
    {false,
     1,
     2.0f,
     1.5f,
     0.9f,
     Mullion::None,
     kDarkFrame,
     true,
     false,
     false,
     true,
     {},
     0b01,
     0b01,
     false},
    {false,
     2,
     0.8f,
     1.6f,
     0.9f,
     Mullion::Transom,
     kWhite,
     true,
     false,
     true,
     true,
     {0.45f, 0.32f, 0.22f},
     0b0000,
     0b1011,
     true},
    {true,
     1,
     1.5f,
     1.6f,
     0.9f,
     Mullion::Transom,
     kDarkFrame,
     true,
     true,
     false,
     false,
     {},
     0b10,
     0b10,
     false},
    {false,
     1,
     2.2f,
     2.1f,
     0.5f,
     Mullion::Vertical,
     {0.3f, 0.3f, 0.32f},
     false,
     false,
     false,
     true,
     {},
     0b11,
     0b01,
     true},
};

// `lo` is inside and `hi` is one past the end, so hi - lo is the size and boxes sharing an edge do
// not overlap.
struct Box {
    glm::ivec2 lo;
    glm::ivec2 hi;
};

// Metres on a wall to its picture's pixels.
class WallScale {
public:
    WallScale(float pixelsPerMetreX, float pixelsPerMetreY)
        : sx_(pixelsPerMetreX), sy_(pixelsPerMetreY) {}
    int X(float metres) const { return static_cast<int>(std::lround(metres * sx_)); }
    int Y(float metres) const { return static_cast<int>(std::lround(metres * sy_)); }
    Box Rect(float x0, float y0, float x1, float y1) const {
        return {{X(x0), Y(y0)}, {X(x1), Y(y1)}};
    }

private:
    float sx_;
    float sy_;
};

// Plaster with a faint cloudiness, or pale bricks in their mortar: white enough for the
// building's own colour to show through.
void Wall(TexturePainter& p, bool brick, uint32_t seed) {
    // Must stay even: odd courses are shifted half a brick, and course 35 has to meet course 0 of
    // the repeat above.
    constexpr int kCourses = 36;  // per storey
    constexpr int kBricks = 24;   // per course across the tile
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        const float cloud = p.Fractal(fx, fy, 8, 3, seed) - 0.5f;
        const float grain = TexturePainter::Hash(x, y, seed + 7u) - 0.5f;
        float tone = 0.9f + cloud * 0.07f + grain * 0.035f;
        if (brick) {
            // The bond is shifted off the picture's edges, so no joint runs along a seam.
            const int up = (y + 3) % p.height();
            const int course = up * kCourses / p.height();
            // The last row of the course, found by rounding up where the next one begins: at 256
            // rows, course 0 ends at row 7 and course 1 at row 14. Only that row is mortar, out of
            // the 7 or 8 a course has at that height.
            const int courseTop = ((course + 1) * p.height() + kCourses - 1) / kCourses - 1;
            const float shifted = fx / static_cast<float>(p.width()) * kBricks + 0.25f +
                                  (course % 2 == 1 ? 0.5f : 0.0f);
            const int index = static_cast<int>(std::floor(shifted));
            const float along = shifted - std::floor(shifted);
            const bool mortar = up == courseTop || along < 0.06f;
            // `shifted` reaches 24.7 at the right edge, and the modulo gives brick 24 the tone of
            // brick 0, because they are two parts of one brick cut by the seam.
            const float own = TexturePainter::Hash(index % kBricks, course, seed + 3u);
            tone = mortar ? 0.97f + grain * 0.03f : 0.8f + own * 0.14f + grain * 0.05f;
        }
        c = glm::vec3(tone, tone * 0.985f, tone * 0.96f);
    });
}

// The pale stone or render of sills, lintels and bands, so they catch the light.
glm::vec3 Stone(const TexturePainter& p, int x, int y) {
    const float t = 0.95f + (TexturePainter::Hash(x, y, 91u) - 0.5f) * 0.05f +
                    (p.Noise(static_cast<float>(x), static_cast<float>(y), 32, 17u) - 0.5f) * 0.04f;
    return glm::vec3(t, t * 0.98f, t * 0.95f);
}

// Negative coordinates pass through to Set unclipped; Storey's string course and Balcony's slab
// need this for their part below the floor.
void StoneRect(TexturePainter& p, Box b) {
    for (int y = b.lo.y; y < b.hi.y; ++y) {
        for (int x = b.lo.x; x < b.hi.x; ++x) {
            p.Set(x, y, Stone(p, x, y));
        }
    }
}

// Glass by day: dark below, the sky reflected above, a sheen across.
glm::vec3 DayGlass(float across, float up) {
    glm::vec3 c = glm::mix(glm::vec3(0.12f, 0.15f, 0.2f), glm::vec3(0.45f, 0.55f, 0.66f),
                           std::pow(std::clamp(up, 0.0f, 1.0f), 0.8f));
    // The sheen is a slanted stripe where across + 0.6 * up is 0.75, gone 0.12 to either side: it
    // sits at 0.75 of the width at the bottom and 0.15 at the top.
    const float sheen = across + up * 0.6f;
    c += glm::vec3(0.14f) * std::max(0.0f, 1.0f - std::abs(sheen - 0.75f) / 0.12f);
    return c;
}

// A lit room seen through the glass: brightest under the ceiling light.
glm::vec3 NightGlass(glm::vec3 lamp, float up) {
    return lamp * (0.78f + 0.22f * std::clamp(up, 0.0f, 1.0f));
}

// Curtains drawn to the sides of a window, `share` of its width each.
bool Curtain(float across, float share) {
    return across < share || across > 1.0f - share;
}

// Works in layers: lintel and shutters around the opening, then the glass, then frame and bars
// over it, then the sill. `index` counts across both bays and `variant` comes in already wrapped;
// together they pick the window's hashes. A `litSeed` of 0 takes the style's `lit` bits, while
// another value decides by hash, lighting windows that fall under 0.45. With `balcony` the sill is
// left out, as the slab takes its place.
void Window(TexturePainter& p, const WallScale& m, const Style& s, Box w, int index, int variant,
            bool night, bool balcony, uint32_t litSeed) {
    const glm::vec3 black(0.0f);
    const int frame = std::max(2, m.X(0.06f));
    const int bar = std::max(2, m.X(0.05f));
    const glm::ivec2 size = w.hi - w.lo;
    if (s.lintels && !night) {
        StoneRect(p, {{w.lo.x - m.X(0.1f), w.hi.y}, {w.hi.x + m.X(0.1f), w.hi.y + m.Y(0.2f)}});
        p.Shade({w.lo.x - m.X(0.1f), w.hi.y + m.Y(0.2f)},
                {w.hi.x + m.X(0.1f), w.hi.y + m.Y(0.2f) + 1}, 0.85f);
    }
    if (s.shutters) {
        // Open shutters, half the window wide each, with their slats.
        const int leaf = size.x / 2;
        // The leaves may cross the picture's edge: in the fourth style the first one starts at
        // column -6 and needs the wrap to show that part.
        for (const Box b : {Box{{w.lo.x - leaf - 2, w.lo.y}, {w.lo.x - 2, w.hi.y}},
                            Box{{w.hi.x + 2, w.lo.y}, {w.hi.x + leaf + 2, w.hi.y}}}) {
            p.Rect(b.lo, b.hi, night ? black : s.shutter);
            if (!night) {
                for (int y = b.lo.y + 3; y < b.hi.y - 2; y += 5) {
                    p.Shade({b.lo.x + 2, y}, {b.hi.x - 2, y + 1}, 0.72f);
                }
                p.Shade({b.lo.x, b.lo.y}, {b.hi.x, b.lo.y + 2}, 0.7f);
                p.Shade({b.hi.x - 2, b.lo.y}, {b.hi.x, b.hi.y}, 0.8f);
            }
        }
    }
    // The room behind the glass, and whether it is lit tonight.
    const bool lit = litSeed == 0 ? ((s.lit >> index) & 1) != 0
                                  : TexturePainter::Hash(variant, index, litSeed) < 0.45f;
    // The lamp's colour, its brightness and the blind leave `litSeed` out, so a window keeps them
    // on each storey and only being lit or dark changes. The blind also hangs at the same windows
    // by day and by night.
    const float warmth = TexturePainter::Hash(variant, index, 5u);
    const float brightness = 0.8f + 0.2f * TexturePainter::Hash(variant, index, 6u);
    const glm::vec3 lamp =
        (warmth < 0.7f ? glm::vec3(1.0f, 0.82f, 0.52f) : glm::vec3(0.95f, 0.96f, 1.0f)) *
        brightness;
    const bool blind = TexturePainter::Hash(variant, index, 8u) < 0.4f;
    for (int y = w.lo.y; y < w.hi.y; ++y) {
        for (int x = w.lo.x; x < w.hi.x; ++x) {
            const float across = (static_cast<float>(x - w.lo.x) + 0.5f) / size.x;
            const float up = (static_cast<float>(y - w.lo.y) + 0.5f) / size.y;
            glm::vec3 c;
            if (night) {
                c = lit ? NightGlass(lamp, up) : glm::vec3(0.015f, 0.015f, 0.02f);
                if (lit && s.curtains && Curtain(across, 0.16f)) {
                    // Folds in the cloth: 90 radians across the window make a little over two
                    // waves in each curtain's 16%, dimming it to between 0.65 and 0.85.
                    c *= 0.75f + 0.1f * std::sin(across * 90.0f);
                }
                if (lit && blind && up > 0.72f) {
                    c *= 0.45f;  // a blind half down
                }
            } else {
                c = DayGlass(across, up);
                if (s.curtains && Curtain(across, 0.16f)) {
                    const float fold = 0.85f + 0.1f * std::sin(across * 90.0f);
                    c = glm::mix(c, glm::vec3(0.86f, 0.83f, 0.76f) * fold, 0.65f);
                }
                if (blind && up > 0.8f) {
                    c = glm::mix(c, glm::vec3(0.8f, 0.78f, 0.72f), 0.7f);
                }
            }
            p.Set(x, y, c);
        }
    }
    // The wall's depth: a shadow under the lintel and down one side.
    if (!night) {
        p.Shade({w.lo.x, w.hi.y - m.Y(0.08f)}, {w.hi.x, w.hi.y}, 0.55f);
        p.Shade({w.lo.x, w.lo.y}, {w.lo.x + m.X(0.05f), w.hi.y - m.Y(0.08f)}, 0.7f);
    }
    // At night the frame goes over the lit glass in black, so the bars stand out as outlines
    // against the light.
    const glm::vec3 frameColour = night ? black : s.frame;
    p.Rect(w.lo, {w.hi.x, w.lo.y + frame}, frameColour);
    p.Rect({w.lo.x, w.hi.y - frame}, w.hi, frameColour);
    p.Rect(w.lo, {w.lo.x + frame, w.hi.y}, frameColour);
    p.Rect({w.hi.x - frame, w.lo.y}, w.hi, frameColour);
    const int middle = (w.lo.x + w.hi.x) / 2;
    const int transom = w.lo.y + size.y * 3 / 4;
    if (s.mullion == Mullion::Vertical || s.mullion == Mullion::Cross) {
        // Halving down on one side and up on the other keeps the full width when `bar` is odd: 5
        // gives 2 + 3.
        p.Rect({middle - bar / 2, w.lo.y}, {middle + (bar + 1) / 2, w.hi.y}, frameColour);
    }
    if (s.mullion == Mullion::Cross || s.mullion == Mullion::Transom) {
        p.Rect({w.lo.x, transom - bar / 2}, {w.hi.x, transom + (bar + 1) / 2}, frameColour);
    }
    if (s.sills && !balcony) {
        const Box sill{{w.lo.x - m.X(0.08f), w.lo.y - m.Y(0.07f)}, {w.hi.x + m.X(0.08f), w.lo.y}};
        if (night) {
            p.Rect(sill.lo, sill.hi, black);
        } else {
            StoneRect(p, sill);
            // Its shadow, and the rain's streaks below it.
            p.Shade({sill.lo.x, sill.lo.y - m.Y(0.05f)}, {sill.hi.x, sill.lo.y}, 0.78f);
            for (int x = sill.lo.x + 1; x < sill.hi.x - 1; ++x) {
                const float streak = p.Noise(static_cast<float>(x), 0.0f, 128, 40u + variant);
                // Squaring shortens the middling streaks: a noise of 0.5 gives 12 rows of the 48
                // that 0.6 m allows.
                const int length = static_cast<int>(streak * streak * m.Y(0.6f));
                for (int y = 0; y < length; ++y) {
                    const float fade = 1.0f - static_cast<float>(y) / std::max(length, 1);
                    p.Shade({x, sill.lo.y - m.Y(0.05f) - y - 1},
                            {x + 1, sill.lo.y - m.Y(0.05f) - y}, 1.0f - 0.06f * fade);
                }
            }
        }
    }
}

// A slab at the floor's height and a railing up to the hand, in front of a French window.
void Balcony(TexturePainter& p, const WallScale& m, Box w, bool night) {
    const glm::vec3 rail = night ? glm::vec3(0.0f) : glm::vec3(0.22f, 0.23f, 0.25f);
    const int x0 = w.lo.x - m.X(0.4f);
    const int x1 = w.hi.x + m.X(0.4f);
    // Must agree with the 0.12 m sill that Storey gives a balcony window, so the window stands on
    // the slab.
    const int slabTop = m.Y(0.12f);
    const int slabBottom = -m.Y(0.06f);
    if (night) {
        p.Rect({x0, slabBottom}, {x1, slabTop}, glm::vec3(0.0f));
    } else {
        // Its edge a little darker than the wall, lit on top, its underside in shadow, and its
        // shadow on the storey below (which the picture's wrap puts at its top), fading.
        StoneRect(p, {{x0, slabBottom}, {x1, slabTop}});
        p.Shade({x0, slabBottom}, {x1, slabTop}, 0.82f);
        p.Rect({x0, slabTop - 2}, {x1, slabTop}, glm::vec3(0.96f));
        p.Shade({x0, slabBottom}, {x1, slabBottom + 3}, 0.6f);
        const int shadow = m.Y(0.25f);
        // Twenty rows, from 0.7 just under the slab to nearly 1, landing on rows 250 down to 231
        // of the 256.
        for (int k = 0; k < shadow; ++k) {
            const float fade = static_cast<float>(k) / static_cast<float>(shadow);
            p.Shade({x0 + 2, slabBottom - k - 1}, {x1 - 2, slabBottom - k}, 0.7f + 0.3f * fade);
        }
    }
    const int top = m.Y(1.0f);
    const int railWidth = std::max(2, m.Y(0.05f));
    // The rail and bars are drawn over the finished window; at night they cut its light into
    // strips.
    p.Rect({x0, top - railWidth}, {x1, top}, rail);
    p.Rect({x0, slabTop}, {x1, slabTop + 2}, rail);
    const int step = std::max(4, m.X(0.11f));
    for (int x = x0; x < x1; x += step) {
        p.Rect({x, slabTop}, {x + 2, top}, rail);
    }
    p.Rect({x1 - 2, slabTop}, {x1, top}, rail);
}

}  // namespace

// A count below 1 is treated as 1. Each storey is painted in a picture of its own and then copied,
// because the wrap must join that storey's own top and bottom; painted straight into the tall
// picture, a slab would wrap only at the ends.
TexturePainter FacadePictures::Storeys(int variant, bool night, int storeys) {
    storeys = std::max(1, storeys);
    TexturePainter p(kStoreyWidth, kStoreyHeight * storeys, glm::vec3(0.0f));
    // By day the storeys are alike: one is painted and repeated.
    const TexturePainter first = Storey(variant, night);
    for (int r = 0; r < storeys; ++r) {
        // Storey 0 keeps the style's `lit` bits; those above get the seeds 701, 702 and so on,
        // which are not 0, so each draws its own set of lit windows.
        const TexturePainter own =
            night && r > 0 ? Storey(variant, true, 700u + static_cast<uint32_t>(r)) : first;
        for (int y = 0; y < kStoreyHeight; ++y) {
            for (int x = 0; x < kStoreyWidth; ++x) {
                p.Set(x, r * kStoreyHeight + y, own.At(x, y));
            }
        }
    }
    return p;
}

TexturePainter FacadePictures::Storey(int variant, bool night, uint32_t litSeed) {
    const int count = static_cast<int>(std::size(kStyles));
    // The second modulo brings negatives back in range: with 6 styles, -1 gives 5 and 7 gives 1.
    const int v = ((variant % count) + count) % count;
    const Style& s = kStyles[v];
    TexturePainter p(kStoreyWidth, kStoreyHeight, glm::vec3(0.0f));
    const WallScale m(kStoreyWidth / kTileMetres, kStoreyHeight / kStoreyMetres);
    const uint32_t seed = 100u + static_cast<uint32_t>(v);
    // By night the wall stays black, so that in an emission map only the windows glow.
    if (!night) {
        Wall(p, s.brick, seed);
        if (s.band) {
            // A string course at each floor, split by the picture's wrap between its edges.
            StoneRect(p, m.Rect(0.0f, -0.1f, kTileMetres, 0.1f));
            p.Shade({0, -m.Y(0.1f) - 2}, {p.width(), -m.Y(0.1f)}, 0.8f);
        }
    }
    int index = 0;
    for (int bay = 0; bay < 2; ++bay) {
        for (int k = 0; k < s.perBay; ++k, ++index) {
            const bool balcony = ((s.balconies >> index) & 1) != 0;
            // Windows split their bay evenly: with two per bay the centres are at 0.75, 2.25, 3.75
            // and 5.25 m.
            const float centre =
                kBayMetres * (static_cast<float>(bay) + (static_cast<float>(k) + 0.5f) / s.perBay);
            const float sill = balcony ? 0.12f : s.sill;
            const float top = balcony ? std::max(s.sill + s.height, 2.3f) : s.sill + s.height;
            const Box w = m.Rect(centre - s.width / 2.0f, sill, centre + s.width / 2.0f, top);
            Window(p, m, s, w, index, v, night, balcony, litSeed);
            if (balcony) {
                Balcony(p, m, w, night);
            }
        }
    }
    return p;
}

// Paints the wall first, then plinth, door and shop window, and last the awning or sign band above
// them. `variant` picks the shop, wrapping as in Storey, and the wrapped number also seeds the
// wall and the goods.
TexturePainter FacadePictures::Shop(int variant) {
    struct ShopStyle {
        bool awning;
        glm::vec3 colour;
        const char* name;
        glm::vec3 letters;
    };
    const ShopStyle kShops[] = {
        {true, {0.78f, 0.16f, 0.14f}, "CAFE", {0.98f, 0.96f, 0.9f}},
        {false, {0.16f, 0.42f, 0.26f}, "BAKERY", {0.98f, 0.93f, 0.75f}},
        {true, {0.16f, 0.36f, 0.66f}, "FLOWERS", {0.98f, 0.98f, 0.98f}},
        {false, {0.12f, 0.12f, 0.14f}, "BOOKS", {0.95f, 0.78f, 0.3f}},
    };
    const int count = static_cast<int>(std::size(kShops));
    const int v = ((variant % count) + count) % count;
    const ShopStyle& s = kShops[v];
    TexturePainter p(kShopSize, kShopSize, glm::vec3(0.0f));
    const WallScale m(kShopSize / kTileMetres, kShopSize / kShopMetres);
    Wall(p, false, 200u + static_cast<uint32_t>(v));
    // A stone plinth along the pavement.
    const Box plinth = m.Rect(0.0f, 0.0f, kTileMetres, 0.3f);
    // Laid before the door, which reaches down to the pavement and covers its part of the plinth.
    StoneRect(p, plinth);
    p.Shade(plinth.lo, plinth.hi, 0.7f);
    p.Shade({0, plinth.hi.y}, {p.width(), plinth.hi.y + 2}, 0.8f);

    const glm::vec3 frame(0.16f, 0.16f, 0.18f);
    // The door: glass above a panel, in a dark frame, with its handle.
    const Box door = m.Rect(0.35f, 0.0f, 1.45f, 2.35f);
    // The whole door is filled with the frame's colour first; glass and panel, set 0.1 m in, leave
    // the rest as frame.
    p.Rect(door.lo, door.hi, frame);
    const Box doorGlass = m.Rect(0.45f, 0.9f, 1.35f, 2.25f);
    const Box doorPanel = m.Rect(0.45f, 0.1f, 1.35f, 0.8f);
    for (int y = doorGlass.lo.y; y < doorGlass.hi.y; ++y) {
        for (int x = doorGlass.lo.x; x < doorGlass.hi.x; ++x) {
            p.Set(x, y,
                  DayGlass(
                      static_cast<float>(x - doorGlass.lo.x) / (doorGlass.hi.x - doorGlass.lo.x),
                      static_cast<float>(y - doorGlass.lo.y) / (doorGlass.hi.y - doorGlass.lo.y)) *
                      0.8f);
        }
    }
    p.Rect(doorPanel.lo, doorPanel.hi, s.colour * 0.8f);
    p.Rect({m.X(1.22f), m.Y(1.0f)}, {m.X(1.27f), m.Y(1.5f)}, glm::vec3(0.75f, 0.75f, 0.72f));
    p.Shade({door.lo.x, door.hi.y}, {door.hi.x, door.hi.y + 3}, 0.7f);

    // The shop window: the goods on their shelves faintly through the reflection.
    const Box shop = m.Rect(1.8f, 0.45f, 5.7f, 2.5f);
    p.Rect(shop.lo, shop.hi, frame);
    const Box glass{{shop.lo.x + m.X(0.07f), shop.lo.y + m.Y(0.07f)},
                    {shop.hi.x - m.X(0.07f), shop.hi.y - m.Y(0.07f)}};
    const glm::ivec2 span = glass.hi - glass.lo;
    for (int y = glass.lo.y; y < glass.hi.y; ++y) {
        for (int x = glass.lo.x; x < glass.hi.x; ++x) {
            const float across = static_cast<float>(x - glass.lo.x) / span.x;
            const float up = static_cast<float>(y - glass.lo.y) / span.y;
            glm::vec3 c = DayGlass(across, up) * 0.85f;
            // Three shelves of goods, a block of colour each.
            const int shelf = static_cast<int>(up * 3.0f);
            const float inShelf = up * 3.0f - static_cast<float>(shelf);
            const int item = static_cast<int>(across * 9.0f);
            if (inShelf > 0.12f && inShelf < 0.7f && shelf < 3) {
                const float h = TexturePainter::Hash(item, shelf, 300u + v);
                const glm::vec3 goods =
                    glm::mix(glm::vec3(0.7f, 0.4f, 0.3f), glm::vec3(0.35f, 0.5f, 0.7f), h);
                // Each item fills up to a height of its own between 0.3 and 0.7 of the shelf; the
                // other seed keeps height and colour unrelated.
                if (inShelf < 0.3f + 0.4f * TexturePainter::Hash(item, shelf, 301u + v)) {
                    c = glm::mix(c, goods, 0.45f);
                }
            }
            if (inShelf < 0.05f && shelf > 0) {
                c *= 0.6f;
            }
            p.Set(x, y, c);
        }
    }
    p.Rect({shop.lo.x + span.x / 2, shop.lo.y}, {shop.lo.x + span.x / 2 + 3, shop.hi.y}, frame);
    StoneRect(
        p, {{shop.lo.x - m.X(0.05f), shop.lo.y - m.Y(0.06f)}, {shop.hi.x + m.X(0.05f), shop.lo.y}});

    // May be null, in which case the shop is painted without its name.
    const engine::FontAtlas* font = TexturePainter::Font(true);
    if (s.awning) {
        // A striped awning over door and window, its scalloped hem and its shadow.
        const int top = m.Y(3.3f);
        const int hem = m.Y(2.65f);
        const int stripe = m.X(0.25f);
        const int scallop = stripe / 2;
        // The shadow goes on first, or it would darken the scallops that hang into it.
        p.Shade({0, hem - m.Y(0.3f)}, {p.width(), hem}, 0.72f);
        for (int y = hem - scallop; y < top; ++y) {
            for (int x = 0; x < p.width(); ++x) {
                const int band = x / stripe;
                if (y < hem) {
                    const float dx = static_cast<float>(x % stripe - stripe / 2) + 0.5f;
                    const float dy = static_cast<float>(hem - y);
                    // Below the hem each stripe ends in a half circle of radius 10 pixels: one row
                    // down it keeps nearly all of the stripe's 21 pixels, nine rows down only
                    // those within 4.4 of the middle. Skipped pixels leave the shaded wall in
                    // view.
                    if (dx * dx + dy * dy > static_cast<float>(scallop * scallop)) {
                        continue;
                    }
                }
                const float up = static_cast<float>(y - hem) / static_cast<float>(top - hem);
                const glm::vec3 base = band % 2 == 0 ? s.colour : glm::vec3(0.95f, 0.93f, 0.88f);
                // 0.8 at the hem and on the scallops, where `up` is negative and clamped, rising
                // to full colour at the top.
                p.Set(x, y, base * (0.8f + 0.2f * std::clamp(up, 0.0f, 1.0f)));
            }
        }
        p.Shade({0, top - 3}, {p.width(), top}, 0.75f);
        if (font != nullptr) {
            p.Text(*font, s.name, {static_cast<float>(m.X(3.75f)), static_cast<float>(m.Y(3.2f))},
                   static_cast<float>(m.Y(0.42f)), s.letters, true, static_cast<float>(m.X(3.0f)));
        }
    } else {
        // A painted sign band with the shop's name.
        const Box band = m.Rect(0.2f, 2.7f, 5.8f, 3.35f);
        p.Rect(band.lo, band.hi, s.colour);
        p.Shade({band.lo.x, band.lo.y}, {band.hi.x, band.lo.y + 3}, 0.7f);
        // A lit upper edge; a sign colour above 0.77 would pass 1 here, and the two in use stay
        // below that.
        p.Rect({band.lo.x, band.hi.y - 3}, band.hi, s.colour * 1.3f);
        p.Shade({band.lo.x, band.lo.y - m.Y(0.08f)}, {band.hi.x, band.lo.y}, 0.8f);
        if (font != nullptr) {
            p.Text(*font, s.name, {static_cast<float>(m.X(3.0f)), static_cast<float>(m.Y(3.3f))},
                   static_cast<float>(m.Y(0.55f)), s.letters, true, static_cast<float>(m.X(5.0f)),
                   1.0f);
        }
    }
    return p;
}
