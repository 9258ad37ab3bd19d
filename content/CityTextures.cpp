/*
 * Paints the city's surface textures pixel by pixel and keeps each finished one under a text key.
 * The public methods wrap their variant, build the key and go through Cached, which runs the
 * drawing function only when the key is new. Facades, shop fronts and signs are drawn by
 * FacadePictures and SignPictures; the ground and roof pictures are drawn here. Their variation
 * comes from TexturePainter's hashes and noise with fixed seeds, a different one for each purpose,
 * so changing a seed changes the look of that one feature. The pictures repeat across surfaces, so
 * joints, rows and stones are arranged to meet at opposite edges.
 */
#include "content/CityTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/FacadePictures.h"
#include "content/SignPictures.h"
#include "content/TexturePainter.h"
#include "engine/render/Texture.h"

namespace {

using TexturePtr = std::shared_ptr<engine::Texture>;

// Each picture is drawn the first time it is asked for and then kept for the whole run. Only the
// main thread builds scenes, so the store needs no lock.
template <class Draw>
TexturePtr Cached(const std::string& key, Draw draw) {
    // A static in a template exists once per type of Draw. Each lambda has its own type and so its
    // own store, but plain functions of the same signature share one, so their keys must differ
    // from each other.
    static std::map<std::string, TexturePtr> store;
    auto it = store.find(key);
    if (it == store.end()) {
        // The picture is drawn before anything is stored, so a drawing that throws leaves no entry
        // and the next call tries again.
        it = store.emplace(key, draw()).first;
    }
    return it->second;
}

// Gives 0 to count - 1 for negative numbers too: -4 of 3 leaves -1, and adding 3 makes 2.
int Wrapped(int variant, int count) {
    return ((variant % count) + count) % count;
}

// Rises from 0 at edge0 to 1 at edge1, level at both ends. Between 0.6 and 0.8, x = 0.65 gives t =
// 0.25 and a result of about 0.16. The edges must differ, or this divides by zero.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Stones packed together: for each pixel the nearest of one seed point per cell (`cells`
// across, wrapping), how far it is, how far the next nearest is, and which cell it belongs to.
struct Stones {
    // Measured in cells, not pixels, so the shading factors hold for any stone size.
    float nearest;
    float gap;  // next nearest minus nearest, in cells: small near a stone's edge
    // The wrapped cell's number, the same on both sides of the picture's edge; used as a hash
    // input to give each stone one tone.
    int id;
};

// Measures the distance to the seed points of the pixel's own cell and its eight neighbours. A
// cell need not be a whole number of pixels: 256 over 40 cells is 6.4.
Stones StonesAt(int x, int y, int size, int cells, uint32_t seed) {
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const glm::vec2 p((static_cast<float>(x) + 0.5f) / cell, (static_cast<float>(y) + 0.5f) / cell);
    const int cx = static_cast<int>(std::floor(p.x));
    const int cy = static_cast<int>(std::floor(p.y));
    float d1 = 1e9f;
    float d2 = 1e9f;
    int id = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Only the hash input wraps; the seed point keeps its unwrapped place. A stone
            // reaching over the edge thus has the same shape on the opposite side, and the picture
            // tiles without a seam.
            const int wx = ((cx + dx) % cells + cells) % cells;
            const int wy = ((cy + dy) % cells + cells) % cells;
            // Each seed point lies between 0.15 and 0.85 of its cell both ways, so neighbouring
            // points can't fall together and leave slivers.
            const glm::vec2 seedPoint(
                static_cast<float>(cx + dx) + 0.15f + 0.7f * TexturePainter::Hash(wx, wy, seed),
                static_cast<float>(cy + dy) + 0.15f +
                    0.7f * TexturePainter::Hash(wx, wy, seed + 1));
            const float d = glm::length(p - seedPoint);
            // The old nearest has to move to d2 before d1 is overwritten, or the gap would be
            // lost.
            if (d < d1) {
                d2 = d1;
                d1 = d;
                // Row by row: with 40 cells across, cell (3, 2) is 2 * 40 + 3 = 83.
                id = wy * cells + wx;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    return {d1, d2 - d1, id};
}

// Lays down the base tone first, then the repair patch, then the cracks. The order matters, since
// the later ones blend with what is already there and the cracks run over the patch.
TexturePtr DrawAsphalt() {
    TexturePainter p(512, 512, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        const float broad = p.Fractal(fx, fy, 4, 3, 11u) - 0.5f;
        const float mid = p.Fractal(fx, fy, 32, 2, 12u) - 0.5f;
        const float grain = TexturePainter::Hash(x, y, 13u) - 0.5f;
        // About three pixels in a hundred become a pale chip of stone.
        const float chip = TexturePainter::Hash(x, y, 14u) > 0.97f ? 0.07f : 0.0f;
        // Tar stays near 0.25: the broad clouds shift it by at most 0.025 either way and the grain
        // by 0.03.
        const float t = 0.25f + broad * 0.05f + mid * 0.04f + grain * 0.06f + chip;
        c = glm::vec3(t, t, t * 1.04f);
    });
    // Repairs: patches of newer, darker tar with a sealed seam round them, faint enough not to
    // show the tiling.
    constexpr int kPatches = 1;
    for (int k = 0; k < kPatches; ++k) {
        const glm::vec2 centre(TexturePainter::Hash(k, 0, 15u) * 512.0f,
                               TexturePainter::Hash(k, 1, 15u) * 512.0f);
        // Half sizes, so a patch is 40 to 100 pixels wide and 28 to 68 high.
        const glm::vec2 half(20.0f + 30.0f * TexturePainter::Hash(k, 2, 15u),
                             14.0f + 20.0f * TexturePainter::Hash(k, 3, 15u));
        // A patch centred near the border reaches past it, so the painter's At and Set must accept
        // coordinates outside the picture.
        const glm::ivec2 lo(glm::floor(centre - half));
        const glm::ivec2 hi(glm::ceil(centre + half));
        for (int y = lo.y; y < hi.y; ++y) {
            for (int x = lo.x; x < hi.x; ++x) {
                const float grain = TexturePainter::Hash(x, y, 16u) - 0.5f;
                const bool edge = x == lo.x || y == lo.y || x == hi.x - 1 || y == hi.y - 1;
                const glm::vec3 was = p.At(x, y);
                // The seam darkens what was there to 80 percent; inside, the new tar covers only
                // half, so the old surface shows through.
                p.Set(x, y,
                      edge ? was * 0.8f : glm::mix(was, glm::vec3(0.225f + grain * 0.03f), 0.5f));
            }
        }
    }
    // Cracks wandering from a few starting points, each branching once.
    for (int k = 0; k < 3; ++k) {
        glm::vec2 at(TexturePainter::Hash(k, 0, 17u) * 512.0f,
                     TexturePainter::Hash(k, 1, 17u) * 512.0f);
        float heading = TexturePainter::Hash(k, 2, 17u) * 6.2832f;
        for (int s = 0; s < 22; ++s) {
            // Each step turns by at most 0.45 radians either way, so the crack wanders without
            // doubling back sharply. 22 steps of 7 pixels make it 154 long.
            heading += (TexturePainter::Hash(k, s, 18u) - 0.5f) * 0.9f;
            const glm::vec2 next = at + glm::vec2(std::cos(heading), std::sin(heading)) * 7.0f;
            p.Line(at, next, 1.2f, glm::vec3(0.1f), 0.5f);
            // The branch leaves from the end of the tenth step, about 50 degrees off the crack's
            // heading, and runs 8 steps of 6 pixels, thinner and fainter.
            if (s == 9) {
                glm::vec2 branch = next;
                float turn = heading + 0.9f;
                for (int b = 0; b < 8; ++b) {
                    turn += (TexturePainter::Hash(k, b, 19u) - 0.5f) * 0.8f;
                    const glm::vec2 to = branch + glm::vec2(std::cos(turn), std::sin(turn)) * 6.0f;
                    p.Line(branch, to, 1.0f, glm::vec3(0.11f), 0.4f);
                    branch = to;
                }
            }
            at = next;
        }
    }
    return p.Finish("Asphalt", true);
}

// Half-metre slabs four to the tile, each a shade of its own, in darker joints that straddle
// the slab edges (so the tile's edges meet joint to joint).
TexturePtr DrawPavement() {
    // 64 pixels to a slab puts exactly four across the 256-pixel picture, which the joints need to
    // meet at its edges.
    constexpr int kSlab = 64;
    TexturePainter p(256, 256, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const int ix = x % kSlab;
        const int iy = y % kSlab;
        const float grain = TexturePainter::Hash(x, y, 22u) - 0.5f;
        // Each slab gives one pixel on every side, so a joint is two wide: pixels 63 and 64, or
        // 255 and the next tile's 0.
        if (ix == 0 || iy == 0 || ix == kSlab - 1 || iy == kSlab - 1) {
            const float t = 0.38f + grain * 0.04f;
            c = glm::vec3(t, t * 0.98f, t * 0.95f);
            return;
        }
        // The whole-number division gives the pixels of one slab the same hash, and so one shade.
        const float own = TexturePainter::Hash(x / kSlab, y / kSlab, 21u) - 0.5f;
        const float stain = p.Fractal(static_cast<float>(x), static_cast<float>(y), 16, 3, 23u);
        float t = 0.64f + own * 0.08f + grain * 0.05f + (stain - 0.5f) * 0.06f;
        // The slabs' edges catch the light on one side and fall into shade on the other.
        if (ix == 1 || iy == kSlab - 2) {
            // Where a lit and a shaded edge meet at a corner, the lit one wins because it is
            // tested first.
            t *= 1.05f;
        } else if (ix == kSlab - 2 || iy == 1) {
            t *= 0.92f;
        }
        c = glm::vec3(t, t * 0.99f, t * 0.95f);
    });
    // Old chewing gum, a few dark spots.
    for (int k = 0; k < 10; ++k) {
        const glm::vec2 at(TexturePainter::Hash(k, 0, 24u) * 256.0f,
                           TexturePainter::Hash(k, 1, 24u) * 256.0f);
        // A line from a point to itself leaves a round dot as wide as the line.
        p.Line(at, at, 2.0f + 2.0f * TexturePainter::Hash(k, 2, 24u), glm::vec3(0.42f), 0.5f);
    }
    return p.Finish("Pavement", true);
}

// One light concrete kerb stone a metre long, its joints on the tile's edges.
TexturePtr DrawKerb() {
    // The whole picture is one stone, so its one-pixel border joins the next tile's border to make
    // a joint two pixels wide.
    TexturePainter p(256, 256, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const float grain = TexturePainter::Hash(x, y, 26u) - 0.5f;
        if (x == 0 || y == 0 || x == 255 || y == 255) {
            c = glm::vec3(0.45f + grain * 0.04f);
            return;
        }
        const float cloud = p.Fractal(static_cast<float>(x), static_cast<float>(y), 8, 3, 27u);
        float t = 0.8f + (cloud - 0.5f) * 0.08f + grain * 0.06f;
        // The same lit and shaded edges as the paving slabs, just inside the joint.
        if (x == 1 || y == 254) {
            t *= 1.06f;
        } else if (x == 254 || y == 1) {
            t *= 0.9f;
        }
        c = glm::vec3(t, t * 0.99f, t * 0.96f);
    });
    return p.Finish("Kerb", true);
}

// Mixes two greens by broad noise, then lays dry patches, clover and single blades over them. The
// last step scales the result between 0.86 and 1.12, so the blades show on every kind of patch.
TexturePtr DrawGrass() {
    TexturePainter p(256, 256, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        const float broad = p.Fractal(fx, fy, 4, 3, 31u);
        const float mid = p.Fractal(fx, fy, 16, 2, 32u);
        const float blade = TexturePainter::Hash(x, y, 33u);
        glm::vec3 green =
            glm::mix(glm::vec3(0.25f, 0.45f, 0.17f), glm::vec3(0.37f, 0.57f, 0.23f), broad);
        // Drier patches, darker clover, and every blade a little different.
        green = glm::mix(green, glm::vec3(0.47f, 0.52f, 0.26f), Smooth(0.6f, 0.8f, mid) * 0.6f);
        if (p.Noise(fx, fy, 64, 34u) > 0.78f) {
            green *= 0.84f;
        }
        c = green * (0.86f + blade * 0.26f);
    });
    return p.Finish("Grass", true);
}

// Blends from paint to road by how worn a pixel is. The road's grey is painted into this picture,
// so worn spots look right without the asphalt showing through.
TexturePtr DrawMarking() {
    TexturePainter p(256, 256, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const float wear = p.Fractal(static_cast<float>(x), static_cast<float>(y), 8, 4, 41u);
        const float grain = TexturePainter::Hash(x, y, 42u);
        const glm::vec3 paint = glm::vec3(0.93f, 0.93f, 0.9f) * (0.94f + grain * 0.06f);
        const glm::vec3 road(0.38f + (grain - 0.5f) * 0.1f);
        // Wear starts above 0.52 and is capped at 0.75, so a quarter of the paint's colour stays
        // even where it is thinnest.
        float thin = Smooth(0.52f, 0.75f, wear) * 0.75f;
        if (TexturePainter::Hash(x, y, 43u) > 0.95f) {
            thin = std::max(thin, 0.6f);  // pits where the paint has flaked off
        }
        c = glm::mix(paint, road, thin);
    });
    return p.Finish("Road Marking", true);
}

// Colours each pixel by its stone: tone and hue come from the stone's id, darkness from how close
// the pixel is to the next stone.
TexturePtr DrawBallast() {
    constexpr int kSize = 256;
    TexturePainter p(kSize, kSize, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const Stones s = StonesAt(x, y, kSize, 40, 51u);
        const float tone = 0.36f + 0.26f * TexturePainter::Hash(s.id, 0, 52u);
        const glm::vec3 hue = glm::mix(glm::vec3(1.0f), glm::vec3(1.08f, 0.98f, 0.88f),
                                       TexturePainter::Hash(s.id, 1, 52u));
        // Full brightness is reached at a gap of a third of a cell. The root makes the rise steep,
        // keeping the dark cracks narrow: a gap of 1/12 already gives 0.5.
        const float edge = std::sqrt(std::clamp(s.gap * 3.0f, 0.0f, 1.0f));
        // The last factor rounds the stone: 1.12 at its seed point, about 0.95 half a cell away.
        c = hue * tone * (0.3f + 0.7f * edge) * (1.12f - 0.35f * s.nearest);
    });
    return p.Finish("Ballast", true);
}

// Pale gravel on a membrane whose seams run every metre.
TexturePtr DrawGravelRoof() {
    // Built like the ballast but with 64 cells across, so a stone is only about 4 pixels wide, and
    // with paler tones.
    constexpr int kSize = 256;
    TexturePainter p(kSize, kSize, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const Stones s = StonesAt(x, y, kSize, 64, 61u);
        const float tone = 0.68f + 0.22f * TexturePainter::Hash(s.id, 0, 62u);
        const float edge = std::sqrt(std::clamp(s.gap * 3.0f, 0.0f, 1.0f));
        const float dirt = p.Fractal(static_cast<float>(x), static_cast<float>(y), 4, 3, 63u);
        c = glm::vec3(tone * (0.55f + 0.45f * edge) * (0.9f + 0.2f * dirt));
        // Takes the pixel rows on both sides of each multiple of 64, so the seam at the picture's
        // edge is as wide as the others.
        if (y % 64 == 0 || y % 64 == 63) {
            c *= 0.7f;
        }
    });
    return p.Finish("Roof Gravel", true);
}

// Rows of curved tiles, each row's lower edge lying over the row below and shading it.
TexturePtr DrawTiledRoof() {
    // Both sizes divide 256 evenly, and the 16 rows are an even number, so the staggering carries
    // on across the top and bottom edges.
    constexpr int kRow = 16;
    constexpr int kTile = 16;
    TexturePainter p(256, 256, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        // Rows and joints shifted off the picture's edges, so no tile's edge lies on a seam.
        const int up = (y + kRow / 2) % 256;
        const int row = up / kRow;
        const int iy = up % kRow;
        // Odd rows move by half a tile; the constant quarter keeps joints off the side edges in
        // both kinds of row.
        const int shifted = x + kTile / 4 + (row % 2 == 1 ? kTile / 2 : 0);
        // Wraps so that a tile cut by the side edge keeps one shade: in an odd row x = 250 shifts
        // to 262, column 16, which becomes 0, the same tile as at x = 0.
        const int tile = (shifted / kTile) % (256 / kTile);
        const float across = static_cast<float>(shifted % kTile) / kTile;
        float t = 0.82f + 0.1f * TexturePainter::Hash(tile, row, 71u) +
                  (TexturePainter::Hash(x, y, 72u) - 0.5f) * 0.04f;
        // The sine is 0 at the tile's sides and 1 in its middle, so brightness runs from 0.85 to
        // 1.
        t *= 0.85f + 0.15f * std::sin(across * 3.1416f);  // the tile's curve
        // Within a row `iy` counts upwards from its lower edge, so the first two lines catch light
        // and the last three lie in shadow.
        if (iy < 2) {
            t *= 1.08f;  // the exposed lower edge
        } else if (iy >= kRow - 3) {
            t *= 0.72f;  // under the row above
        }
        if (shifted % kTile == 0) {
            t *= 0.75f;
        }
        c = glm::vec3(t, t * 0.97f, t * 0.94f);
    });
    return p.Finish("Roof Tiles", true);
}

// Slates in staggered rows, each its own shade, with crisp joints.
TexturePtr DrawSlateRoof() {
    // Twelve slates don't fit 256 pixels in whole numbers (about 21.3 each), so positions across
    // are kept as fractions.
    constexpr int kRow = 16;
    constexpr int kAcross = 12;
    TexturePainter p(256, 256, glm::vec3(0.0f));
    p.ForEach([&](int x, int y, glm::vec3& c) {
        const int up = (y + kRow / 2) % 256;
        const int row = up / kRow;
        const int iy = up % kRow;
        const float shifted =
            static_cast<float>(x) / 256.0f * kAcross + 0.25f + (row % 2 == 1 ? 0.5f : 0.0f);
        // The remainder joins a slate cut by the side edge: in an odd row x = 255 gives 12.7,
        // slate 0, as x = 0 does with 0.75.
        const int slate = static_cast<int>(std::floor(shifted)) % kAcross;
        const float along = shifted - std::floor(shifted);
        float t = 0.62f + 0.2f * TexturePainter::Hash(slate, row, 81u) +
                  (TexturePainter::Hash(x, y, 82u) - 0.5f) * 0.05f;
        // The upright joint is a twentieth of a slate, about one pixel. Joints are tested first,
        // so they also cut through the bright lower edge.
        if (iy >= kRow - 2 || along < 0.05f) {
            t *= 0.55f;
        } else if (iy < 2) {
            t *= 1.1f;
        }
        c = glm::vec3(t * 0.96f, t * 0.98f, t);
    });
    return p.Finish("Roof Slates", true);
}

}  // namespace

// Wraps before making the key, so variants that differ by a multiple of the count share one
// picture.
TexturePtr CityTextures::Facade(int variant) {
    const int v = Wrapped(variant, kFacadeVariants);
    return Cached("Facade " + std::to_string(v), [v] {
        return FacadePictures::Storeys(v, false, kFacadeStoreys)
            .Finish("Facade " + std::to_string(v), true);
    });
}

// Uses the same variant and number of storeys as Facade, as the two are laid over the same wall.
TexturePtr CityTextures::FacadeLights(int variant) {
    const int v = Wrapped(variant, kFacadeVariants);
    return Cached("Facade Lights " + std::to_string(v), [v] {
        return FacadePictures::Storeys(v, true, kFacadeStoreys)
            .Finish("Facade Lights " + std::to_string(v), true);
    });
}

TexturePtr CityTextures::ShopFront(int variant) {
    const int v = Wrapped(variant, kShopVariants);
    return Cached("Shop Front " + std::to_string(v), [v] {
        return FacadePictures::Shop(v).Finish("Shop Front " + std::to_string(v), true);
    });
}

// The order matches CityMaterials::RoofColor: 0 is gravel, 1 tiles, and what remains is slate. A
// new variant needs a branch here and a colour there.
TexturePtr CityTextures::Roof(int variant) {
    const int v = Wrapped(variant, kRoofVariants);
    return Cached("Roof " + std::to_string(v), [v] {
        return v == 0 ? DrawGravelRoof() : v == 1 ? DrawTiledRoof() : DrawSlateRoof();
    });
}

TexturePtr CityTextures::Asphalt() {
    return Cached("Asphalt", DrawAsphalt);
}

TexturePtr CityTextures::Pavement() {
    return Cached("Pavement", DrawPavement);
}

TexturePtr CityTextures::Kerb() {
    return Cached("Kerb", DrawKerb);
}

TexturePtr CityTextures::Grass() {
    return Cached("Grass", DrawGrass);
}

TexturePtr CityTextures::Marking() {
    return Cached("Marking", DrawMarking);
}

TexturePtr CityTextures::Ballast() {
    return Cached("Ballast", DrawBallast);
}

TexturePtr CityTextures::Poster(int variant) {
    const int v = Wrapped(variant, kPosterVariants);
    return Cached("Poster " + std::to_string(v), [v] { return SignPictures::Poster(v); });
}

TexturePtr CityTextures::StopSign() {
    return Cached("Stop Sign", SignPictures::StopSign);
}

// Each title gets a texture that stays for the whole run, so this suits a limited set of names,
// not text that keeps changing. Capturing by reference works because Cached draws before it
// returns.
TexturePtr CityTextures::TimetableBoard(const std::string& title) {
    return Cached("Timetable\n" + title, [&title] { return SignPictures::Timetable(title); });
}

// Kept per text, like the timetables, so buses showing the same destination share one texture.
TexturePtr CityTextures::DestinationSign(const std::string& text) {
    return Cached("Destination\n" + text, [&text] { return SignPictures::Destination(text); });
}
