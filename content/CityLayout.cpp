#include "content/CityLayout.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

glm::vec3 Vec3(const nlohmann::json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

}  // namespace

bool CityLayout::Load(const std::string& folder, std::string& error) {
    std::ifstream in(folder + "/city.json");
    if (!in) {
        error = "city.json: cannot be read";
        return false;
    }
    std::string entry = "file";
    try {
        nlohmann::json root = nlohmann::json::parse(in);
        entry = "ring";
        const auto& ring = root.at("ring");
        minX = ring.at("minX").get<float>();
        minZ = ring.at("minZ").get<float>();
        maxX = ring.at("maxX").get<float>();
        maxZ = ring.at("maxZ").get<float>();
        roadWidth = ring.at("roadWidth").get<float>();
        cornerRadius = ring.at("cornerRadius").get<float>();
        if (maxX - minX < 4 * cornerRadius || maxZ - minZ < 4 * cornerRadius || roadWidth <= 0 ||
            cornerRadius <= LaneOffset()) {
            error = "city.json: ring: the ring is too small for its corners or road";
            return false;
        }
        const auto& list = root.at("stops");
        stops.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            entry = "stops[" + std::to_string(i) + "]";
            Stop stop;
            stop.name = list[i].at("name").get<std::string>();
            stop.position = Vec3(list[i].at("position"));
            stop.heading = list[i].at("heading").get<float>();
            if (FindStop(stop.name) != nullptr) {
                error = "city.json: " + entry + ".name: \"" + stop.name + "\" is used twice";
                return false;
            }
            stops.push_back(stop);
        }
    } catch (const nlohmann::json::exception& e) {
        error = "city.json: " + entry + ": " + e.what();
        return false;
    }
    return true;
}

const CityLayout::Stop* CityLayout::FindStop(const std::string& name) const {
    for (const Stop& stop : stops) {
        if (stop.name == name) {
            return &stop;
        }
    }
    return nullptr;
}

std::vector<glm::vec3> CityLayout::DrivingLine(float spacing) const {
    // The right lane of a clockwise ring lies on its inner side: an inset rectangle whose corners
    // are arcs of the corner radius less the lane offset.
    const float inset = LaneOffset();
    const float x0 = minX + inset, x1 = maxX - inset, z0 = minZ + inset, z1 = maxZ - inset;
    const float r = cornerRadius - inset;
    std::vector<glm::vec3> points;
    auto straight = [&](glm::vec3 from, glm::vec3 to) {
        const float length = glm::length(to - from);
        const int steps = std::max(1, static_cast<int>(length / spacing));
        for (int i = 0; i < steps; ++i) {
            points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
        }
    };
    auto arc = [&](glm::vec3 center, float fromDegrees) {
        // Clockwise seen from above in this frame: the angle measured from +X towards +Z falls.
        const float length = r * 3.14159265f / 2.0f;
        const int steps = std::max(2, static_cast<int>(length / spacing));
        for (int i = 0; i < steps; ++i) {
            const float a = glm::radians(fromDegrees - 90.0f * static_cast<float>(i) / steps);
            points.push_back(center + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * r);
        }
    };
    straight({x0, 0, z0 + r}, {x0, 0, z1 - r});  // west side, heading +Z
    arc({x0 + r, 0, z1 - r}, 180.0f);            // north-west corner
    straight({x0 + r, 0, z1}, {x1 - r, 0, z1});  // north side, heading +X
    arc({x1 - r, 0, z1 - r}, 90.0f);             // north-east corner
    straight({x1, 0, z1 - r}, {x1, 0, z0 + r});  // east side, heading -Z
    arc({x1 - r, 0, z0 + r}, 0.0f);              // south-east corner
    straight({x1 - r, 0, z0}, {x0 + r, 0, z0});  // south side, heading -X
    arc({x0 + r, 0, z0 + r}, -90.0f);            // south-west corner
    return points;
}
