#include "content/StreetFurniture.h"

#include <algorithm>
#include <cmath>

#include "content/BlockPlanner.h"
#include "content/City.h"
#include "content/CityDice.h"
#include "content/ModelMesh.h"

namespace {

using Item = StreetFurniture::Item;
using Kind = StreetFurniture::Kind;
using Use = BlockPlanner::Use;

// A stretch of kerb: from `start` along `along` for `length`, the pavement on the `inward` side.
// `depth` is how much paving lies behind the pavement before the buildings (a forecourt), 0 where
// grass begins right behind it.
struct Run {
    glm::vec3 start;
    glm::vec3 along;
    glm::vec3 inward;
    float length;
    float depth;
    Use use;
};

float YawOf(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

class Planner {
public:
    Planner(const GridLayout& g, const std::vector<glm::vec3>& stops) : g_(g), stops_(stops) {}

    std::vector<Item> Plan() {
        Blocks();
        Outer();
        DepotStreet();
        return std::move(items_);
    }

private:
    // The kerbs round every block, each side between its two junctions.
    void Blocks() {
        const float c = StreetFurniture::kJunctionClearance;
        const float h = g_.Half();
        for (int i = 0; i < g_.blocksX; ++i) {
            for (int j = 0; j < g_.blocksZ; ++j) {
                const Use use = BlockPlanner::UseOf(g_, i, j, stops_);
                const glm::vec3 a = g_.Junction(i, j);
                const glm::vec3 b = g_.Junction(i + 1, j + 1);
                const float lx = b.x - a.x - 2.0f * c;
                const float lz = b.z - a.z - 2.0f * c;
                const float depth = BlockPlanner::kForecourt;
                Place({{a.x + c, 0, a.z + h}, {1, 0, 0}, {0, 0, 1}, lx, depth, use});
                Place({{b.x - c, 0, b.z - h}, {-1, 0, 0}, {0, 0, -1}, lx, depth, use});
                Place({{a.x + h, 0, b.z - c}, {0, 0, -1}, {1, 0, 0}, lz, depth, use});
                Place({{b.x - h, 0, a.z + c}, {0, 0, 1}, {-1, 0, 0}, lz, depth, use});
            }
        }
    }

    // The pavements round the outside of the grid, street by street.
    void Outer() {
        const float c = StreetFurniture::kJunctionClearance;
        const float h = g_.Half();
        const glm::vec3 lo = g_.Junction(0, 0);
        const glm::vec3 hi = g_.Junction(g_.blocksX, g_.blocksZ);
        for (int i = 0; i < g_.blocksX; ++i) {
            const float x0 = g_.Junction(i, 0).x + c;
            const float x1 = g_.Junction(i + 1, 0).x - c;
            Place({{x0, 0, lo.z - h}, {1, 0, 0}, {0, 0, -1}, x1 - x0, 0.0f, Use::Buildings});
            Place({{x1, 0, hi.z + h}, {-1, 0, 0}, {0, 0, 1}, x1 - x0, 0.0f, Use::Buildings});
        }
        for (int j = 0; j < g_.blocksZ; ++j) {
            const float z0 = g_.Junction(0, j).z + c;
            const float z1 = g_.Junction(0, j + 1).z - c;
            Place({{lo.x - h, 0, z1}, {0, 0, -1}, {-1, 0, 0}, z1 - z0, 0.0f, Use::Buildings});
            Place({{hi.x + h, 0, z0}, {0, 0, 1}, {1, 0, 0}, z1 - z0, 0.0f, Use::Buildings});
        }
    }

    // Both sides of the street out to the depot, broken by the railway, and the loop's sign.
    void DepotStreet() {
        const glm::vec3 spur = g_.SpurJunction();
        const float h = g_.Half();
        const float x0 = spur.x + StreetFurniture::kJunctionClearance;
        const float track = g_.TrackX();
        const float t = StreetFurniture::kTrackClearance;
        const float pad = g_.PadCentre().x - g_.PadRadius() - 2.0f;
        for (const auto& [from, to] : {std::pair{x0, track - t}, std::pair{track + t, pad}}) {
            if (to - from < 4.0f) {
                continue;
            }
            Place({{from, 0, spur.z + h}, {1, 0, 0}, {0, 0, 1}, to - from, 0.0f, Use::Buildings});
            Place({{to, 0, spur.z - h}, {-1, 0, 0}, {0, 0, -1}, to - from, 0.0f, Use::Buildings});
        }
        // The loop round the pad runs one way: say so where cars come onto it.
        const glm::vec3 sign{pad + 1.0f, City::kCurb, spur.z - h - StreetFurniture::kKerbSide};
        AddSign(sign, -90.0f, FurnitureKit::Sign::OneWay);
    }

    // Whether `p` (on the pavement) is too near a stop.
    bool NearStop(glm::vec3 p, glm::vec3 along) const {
        for (const glm::vec3& s : stops_) {
            const glm::vec3 d = p - s;
            const float ahead = std::abs(glm::dot(d, along));
            const float aside = glm::length(d - along * glm::dot(d, along));
            if (ahead < StreetFurniture::kStopClearance && aside < g_.Half() + g_.pavementWidth) {
                return true;
            }
        }
        return false;
    }

    void Add(Kind kind, glm::vec3 p, float yaw, int variant = 0) {
        Item item;
        item.kind = kind;
        item.position = p;
        item.yaw = yaw;
        item.variant = variant;
        items_.push_back(item);
    }
    void AddSign(glm::vec3 p, float yaw, FurnitureKit::Sign sign) {
        Add(Kind::Sign, p, yaw);
        items_.back().sign = sign;
    }

    void Place(const Run& run) {
        if (run.length < 4.0f) {
            return;
        }
        CityDice dice(
            static_cast<uint32_t>(std::abs(run.start.x) * 7.0f + std::abs(run.start.z) * 13.0f));
        const float pave = City::kCurb;
        const glm::vec3 kerb = run.start + glm::vec3(0.0f, pave, 0.0f);
        const glm::vec3 side = run.inward * StreetFurniture::kKerbSide;
        const float roadYaw = YawOf(-run.inward);
        // Benches and their bins stand behind the people walking: in the forecourt, or just on
        // the grass where the pavement ends.
        const bool forecourt = run.depth > 0.0f;
        const glm::vec3 behind =
            run.inward * (g_.pavementWidth + (forecourt ? run.depth * 0.5f : 0.9f)) -
            glm::vec3(0.0f, forecourt ? 0.0f : pave, 0.0f);

        const int gaps =
            std::max(1, static_cast<int>(std::ceil(run.length / StreetFurniture::kLampSpacing)));
        const float step = run.length / static_cast<float>(gaps);
        for (int k = 0; k <= gaps; ++k) {
            const float at = step * static_cast<float>(k);
            const glm::vec3 p = kerb + run.along * at;
            if (!NearStop(p, run.along)) {
                Add(Kind::Lamp, p + side, roadYaw);
                if (k == 1 && run.use != Use::CarPark) {
                    Add(Kind::Bin, p + side + run.along * 1.2f, 0.0f);
                }
            }
            if (k == gaps) {
                break;
            }
            // Between two lamps: a tree, and now and then a bench behind the walkers.
            const glm::vec3 mid = kerb + run.along * (at + step / 2.0f);
            if (NearStop(mid, run.along)) {
                continue;
            }
            switch (run.use) {
                case Use::Plaza:
                    for (float d : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) {
                        Add(Kind::Bollard, mid + side + run.along * d, 0.0f);
                    }
                    break;
                case Use::CarPark:
                case Use::Park:
                    // Their own hedges stand where the benches would.
                    Add(Kind::Tree, mid + side, 0.0f, dice.Between(0, 11));
                    break;
                default:
                    Add(Kind::Tree, mid + side, 0.0f, dice.Between(0, 11));
                    if (dice.Unit() < 0.55f) {
                        Add(Kind::Bench, mid + behind + run.along * 2.0f, roadYaw);
                        Add(Kind::Bin, mid + behind + run.along * 3.6f, 0.0f);
                    }
                    break;
            }
        }
        // A block with a special use says so at the middle of each side.
        const glm::vec3 middle = kerb + run.along * (run.length / 2.0f) + side;
        if (run.use == Use::CarPark && !NearStop(middle, run.along)) {
            AddSign(middle + run.along * 4.0f, roadYaw, FurnitureKit::Sign::Parking);
        }
        if (run.use == Use::Plaza && !NearStop(middle, run.along)) {
            AddSign(middle + run.along * 2.5f, roadYaw, FurnitureKit::Sign::NoEntry);
        }
    }

    const GridLayout& g_;
    const std::vector<glm::vec3>& stops_;
    std::vector<Item> items_;
};

}  // namespace

std::vector<Item> StreetFurniture::Plan(const GridLayout& grid,
                                        const std::vector<glm::vec3>& stops) {
    return Planner(grid, stops).Plan();
}

float StreetFurniture::Reach(Kind kind) {
    switch (kind) {
        case Kind::Lamp:
            return 0.16f;
        case Kind::Tree:
            return 0.15f;
        case Kind::Bench:
            return 0.9f;
        case Kind::Bin:
            return 0.26f;
        case Kind::Bollard:
            return 0.1f;
        case Kind::Sign:
            return 0.1f;
    }
    return 0.5f;
}

void StreetFurniture::Build(engine::GameObject& parent, const std::vector<Item>& items,
                            const FurnitureKit& kit) {
    for (const Item& item : items) {
        ModelMesh model;
        switch (item.kind) {
            case Kind::Lamp:
                kit.Lamp(parent, item.position, item.yaw);
                continue;
            case Kind::Tree:
                // Mostly round crowns; now and then a tall narrow one. Broad ones would reach
                // over the kerb lane.
                FurnitureKit::Tree(model, glm::vec3(0.0f),
                                   0.9f + 0.05f * static_cast<float>(item.variant % 4),
                                   item.variant % 4 == 3 ? 1 : 0, item.variant);
                kit.Piece(parent, "Street Tree", item.position, 0.0f, model);
                continue;
            case Kind::Bench:
                FurnitureKit::Bench(model, glm::vec3(0.0f), 0.0f);
                kit.Piece(parent, "Bench", item.position, item.yaw, model);
                continue;
            case Kind::Bin:
                FurnitureKit::Bin(model, glm::vec3(0.0f));
                kit.Piece(parent, "Bin", item.position, 0.0f, model);
                continue;
            case Kind::Bollard:
                FurnitureKit::Bollard(model, glm::vec3(0.0f));
                kit.Piece(parent, "Bollard", item.position, 0.0f, model);
                continue;
            case Kind::Sign:
                FurnitureKit::SignPost(model, glm::vec3(0.0f), 0.0f, item.sign);
                kit.Piece(parent, "Sign", item.position, item.yaw, model);
                continue;
        }
    }
}
