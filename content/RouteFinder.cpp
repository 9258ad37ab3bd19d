#include "content/RouteFinder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace {

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Lanes at right angles or against the way a vehicle faces are not where it drives.
constexpr float kLeastAlignment = 0.7f;

// Points `spacing` apart along the polyline (the k-th lies k * spacing along it), its first and
// last point kept.
std::vector<glm::vec3> Resample(const std::vector<glm::vec3>& points, float spacing) {
    std::vector<glm::vec3> out;
    if (points.empty()) {
        return out;
    }
    out.push_back(points.front());
    float next = spacing;  // along the polyline, where the next point goes
    float reached = 0.0f;  // along the polyline, at the start of this segment
    for (size_t k = 1; k < points.size(); ++k) {
        const glm::vec3 a = points[k - 1];
        const glm::vec3 b = points[k];
        const float length = glm::distance(a, b);
        while (next <= reached + length) {
            out.push_back(a + (b - a) * ((next - reached) / length));
            next += spacing;
        }
        reached += length;
    }
    if (glm::distance(out.back(), points.back()) > spacing / 4.0f) {
        out.push_back(points.back());
    }
    return out;
}

}  // namespace

void RouteFinder::Path::Append(float from, float to, std::vector<glm::vec3>& out) const {
    auto at = [this](float d) {
        const auto it = std::lower_bound(lengths.begin(), lengths.end(), d);
        if (it == lengths.begin()) {
            return points.front();
        }
        if (it == lengths.end()) {
            return points.back();
        }
        const size_t k = static_cast<size_t>(it - lengths.begin());
        const float span = lengths[k] - lengths[k - 1];
        const float t = span > 0.0f ? (d - lengths[k - 1]) / span : 0.0f;
        return points[k - 1] + (points[k] - points[k - 1]) * t;
    };
    out.push_back(at(from));
    for (size_t k = 0; k < points.size(); ++k) {
        if (lengths[k] > from && lengths[k] < to) {
            out.push_back(points[k]);
        }
    }
    out.push_back(at(to));
}

bool RouteFinder::Path::Passes(glm::vec3 place, float distance, float from) const {
    const glm::vec2 p = Flat(place);
    for (size_t k = 1; k < points.size(); ++k) {
        if (lengths[k] < from) {
            continue;
        }
        const glm::vec2 a = Flat(points[k - 1]);
        const glm::vec2 segment = Flat(points[k]) - a;
        const float square = glm::dot(segment, segment);
        const float t =
            square > 0.0f ? std::clamp(glm::dot(p - a, segment) / square, 0.0f, 1.0f) : 0.0f;
        if (glm::distance(p, a + segment * t) < distance) {
            return true;
        }
    }
    return false;
}

float RouteFinder::TightestRadius(const std::vector<glm::vec3>& points) {
    float tightest = std::numeric_limits<float>::infinity();
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        const glm::vec2 a = Flat(points[k] - points[k - 1]);
        const glm::vec2 b = Flat(points[k + 1] - points[k]);
        const float la = glm::length(a);
        const float lb = glm::length(b);
        if (la < 1e-4f || lb < 1e-4f) {
            continue;
        }
        const float turn = std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
        if (turn > 1e-3f) {
            // The circle that touches both segments at their middles.
            tightest = std::min(tightest, std::min(la, lb) / (2.0f * std::tan(turn / 2.0f)));
        }
    }
    return tightest;
}

RouteFinder::RouteFinder(const RoadNetwork& network, float tightestTurn) : network_(network) {
    paths_.resize(network.lines.size());
    for (size_t l = 0; l < network.lines.size(); ++l) {
        const RoadNetwork::Line& line = network.lines[l];
        if (!network.nodes[line.Start].AllowCars || !network.nodes[line.End].AllowCars) {
            continue;
        }
        std::vector<glm::vec3> points = network.Path(line);
        if (TightestRadius(points) < tightestTurn) {
            continue;
        }
        Path& path = paths_[l];
        path.points = std::move(points);
        path.lengths.push_back(0.0f);
        for (size_t k = 1; k < path.points.size(); ++k) {
            path.lengths.push_back(path.lengths.back() +
                                   glm::distance(path.points[k - 1], path.points[k]));
        }
    }
}

bool RouteFinder::Locate(glm::vec3 position, glm::vec3 direction, float reach,
                         const std::vector<glm::vec3>& avoid, Place& place) const {
    const glm::vec2 p = Flat(position);
    glm::vec2 facing = Flat(direction);
    if (glm::length(facing) < 1e-4f) {
        return false;
    }
    facing = glm::normalize(facing);
    float best = reach;
    bool found = false;
    for (size_t l = 0; l < paths_.size(); ++l) {
        const Path& path = paths_[l];
        for (size_t k = 1; k < path.points.size(); ++k) {
            const glm::vec2 a = Flat(path.points[k - 1]);
            const glm::vec2 segment = Flat(path.points[k]) - a;
            const float length = glm::length(segment);
            if (length < 1e-4f || glm::dot(segment / length, facing) < kLeastAlignment) {
                continue;
            }
            const float t = std::clamp(glm::dot(p - a, segment) / (length * length), 0.0f, 1.0f);
            const float distance = glm::distance(p, a + segment * t);
            const float along = path.lengths[k - 1] + t * length;
            if (distance < best &&
                std::none_of(avoid.begin(), avoid.end(), [&path, along](const glm::vec3& at) {
                    return path.Passes(at, kClearance, along);
                })) {
                best = distance;
                found = true;
                place = {l, along};
            }
        }
    }
    return found;
}

bool RouteFinder::Lines(size_t start, size_t goal, const std::vector<glm::vec3>& avoid,
                        std::vector<size_t>& lines) const {
    // Shortest drive between the end of `start` and the start of `goal` over the nodes.
    const size_t from = network_.lines[start].End;
    const size_t to = network_.lines[goal].Start;
    const float none = std::numeric_limits<float>::infinity();
    std::vector<float> distance(network_.nodes.size(), none);
    std::vector<size_t> via(network_.nodes.size(), network_.lines.size());
    using Entry = std::pair<float, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[from] = 0.0f;
    open.emplace(0.0f, from);
    while (!open.empty()) {
        const auto [d, node] = open.top();
        open.pop();
        if (node == to) {
            break;
        }
        if (d > distance[node]) {
            continue;
        }
        for (size_t l : network_.nodes[node].Lines) {
            if (paths_[l].points.empty()) {
                continue;
            }
            const size_t next = network_.lines[l].End;
            const bool blocked = std::any_of(
                avoid.begin(), avoid.end(),
                [this, l](const glm::vec3& place) { return paths_[l].Passes(place, kClearance); });
            const float through = d + paths_[l].Length() + (blocked ? kDetour : 0.0f);
            if (through < distance[next]) {
                distance[next] = through;
                via[next] = l;
                open.emplace(through, next);
            }
        }
    }
    if (distance[to] == none) {
        return false;
    }
    lines.clear();
    for (size_t node = to; node != from;) {
        const size_t l = via[node];
        lines.push_back(l);
        node = network_.lines[l].Start;
    }
    std::reverse(lines.begin(), lines.end());
    return true;
}

RouteFinder::Route RouteFinder::Find(glm::vec3 from, glm::vec3 fromDirection, glm::vec3 to,
                                     glm::vec3 toDirection, float spacing, float reach,
                                     const std::vector<glm::vec3>& avoid) const {
    Place start;
    Place goal;
    // Beside a lane that leads clear of the places to avoid, if there is one; else the nearest.
    if (spacing <= 0.0f ||
        !(Locate(from, fromDirection, reach, avoid, start) ||
          Locate(from, fromDirection, reach, {}, start)) ||
        !Locate(to, toDirection, reach, {}, goal)) {
        return {};
    }
    std::vector<glm::vec3> points;
    size_t mark = 0;
    if (start.line == goal.line && goal.along >= start.along) {
        paths_[start.line].Append(start.along, goal.along, points);
    } else {
        std::vector<size_t> between;
        if (!Lines(start.line, goal.line, avoid, between)) {
            return {};
        }
        paths_[start.line].Append(start.along, paths_[start.line].Length(), points);
        for (size_t l : between) {
            const Path& path = paths_[l];
            points.insert(points.end(), path.points.begin() + 1, path.points.end());
        }
        paths_[goal.line].Append(0.0f, goal.along, points);
    }
    mark = points.size() - 1;
    const Path& last = paths_[goal.line];
    last.Append(goal.along, last.Length(), points);
    // Repeated points (a line's end is the next one's start) would make zero-length steps.
    std::vector<glm::vec3> clean;
    float markAlong = 0.0f;
    for (size_t k = 0; k < points.size(); ++k) {
        if (clean.empty() || glm::distance(clean.back(), points[k]) > 1e-3f) {
            if (!clean.empty() && k <= mark) {
                markAlong += glm::distance(clean.back(), points[k]);
            }
            clean.push_back(points[k]);
        }
    }
    Route route;
    route.points = Resample(clean, spacing);
    route.goal = std::min(static_cast<size_t>(markAlong / spacing + 0.5f), route.points.size() - 1);
    return route;
}
