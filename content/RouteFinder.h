#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "content/RoadNetwork.h"

// The way a driver takes over a network's car lines: from where the vehicle is, heading the way
// it faces, to a place in a lane (a stop's bay) approached the way that place faces, by the
// shortest drive along the lanes and through the junctions' turns.
class RouteFinder {
public:
    struct Route {
        std::vector<glm::vec3> points;  // evenly spaced, in driving order
        size_t goal = 0;                // the point nearest the place driven to
        bool Empty() const { return points.empty(); }
    };

    // Lines that bend tighter than `tightestTurn` metres anywhere are not driven: a long vehicle
    // cannot follow them.
    explicit RouteFinder(const RoadNetwork& network, float tightestTurn = 0.0f);
    // The tightest radius along the line's points; infinite for a straight one.
    static float TightestRadius(const std::vector<glm::vec3>& points);

    // A line that passes this close to a place to avoid counts this many metres longer.
    static constexpr float kClearance = 3.5f;
    static constexpr float kDetour = 500.0f;

    // Points `spacing` apart from beside `from` to beside `to`, then on to the end of the line
    // `to` lies on, so there is road ahead to look at when the place is reached. Empty when either
    // place is off the car lines (more than `reach` metres, or facing against every lane there)
    // or no way leads from one to the other. The way keeps clear of the places in `avoid` (a car
    // that will not move on) unless only a much longer one would: it sets out on a lane that
    // leads clear of them where one is within reach, and goes round them.
    Route Find(glm::vec3 from, glm::vec3 fromDirection, glm::vec3 to, glm::vec3 toDirection,
               float spacing = 1.0f, float reach = 6.0f,
               const std::vector<glm::vec3>& avoid = {}) const;

private:
    struct Place {
        size_t line = 0;
        float along = 0.0f;  // metres from the line's start
    };
    struct Path {
        std::vector<glm::vec3> points;
        std::vector<float> lengths;  // along the path to each point
        float Length() const { return lengths.back(); }
        // The part from `from` to `to` metres along, both ends included.
        void Append(float from, float to, std::vector<glm::vec3>& out) const;
        // Whether the path, from `from` metres along on, comes within `distance` of `place`,
        // seen from above.
        bool Passes(glm::vec3 place, float distance, float from = 0.0f) const;
    };

    // The nearest place on a lane within `reach` of `position` facing `direction`, on a lane that
    // does not pass one of the places in `avoid` from there on.
    bool Locate(glm::vec3 position, glm::vec3 direction, float reach,
                const std::vector<glm::vec3>& avoid, Place& place) const;
    // The lines from the end of `start` to the start of `goal`, in order; false when none leads.
    bool Lines(size_t start, size_t goal, const std::vector<glm::vec3>& avoid,
               std::vector<size_t>& lines) const;

    const RoadNetwork& network_;
    std::vector<Path> paths_;  // one per line; empty for lines that are not car lines
};
