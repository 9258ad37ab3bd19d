#pragma once

#include "content/GridLayout.h"
#include "content/RoadNetwork.h"

// The traffic network of a grid district, generated from its layout: a car line for every lane
// of every street in its driving direction (right-hand traffic), every left, right and straight
// turn through every junction rounded by its shaping points, the loop round the depot street's
// turning pad, pedestrian lines along every pavement and both ways over every zebra crossing, and
// the railway both ways.
class GridNetwork {
public:
    // Shaping points of a turn through a junction.
    static constexpr int kTurnPoints = 6;
    // The spacing of the shaping points along straight streets, pavements and the track.
    static constexpr float kStraightSpacing = 12.0f;
    // Where cars wait before the railway, from the nearer rail.
    static constexpr float kCrossingClearance = 6.0f;

    static RoadNetwork Build(const GridLayout& layout);

    // The turns a car in `lane` (0 along the kerb) may take out of `from` into the other arms
    // that exist: with one lane every turn; with two, right and straight from the kerb lane, left
    // and straight from the inner one, and any turn there is when that leaves none.
    static std::vector<GridLayout::Arm> Turns(const GridLayout& layout, int i, int j,
                                              GridLayout::Arm from, int lane);
};
