#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// The district as authored in city.json: a ring road driven clockwise, its stops, and the line a
// careful driver follows around it.
class CityLayout {
public:
    struct Stop {
        std::string name;
        glm::vec3 position{0.0f};  // where the bus stands, in the right lane
        float heading = 0.0f;      // degrees; 0 looks along +Z
    };

    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    float roadWidth = 12.0f;
    float cornerRadius = 18.0f;
    std::vector<Stop> stops;

    // Reads city.json from `folder`; on failure `error` names the file, the entry and the fault.
    bool Load(const std::string& folder, std::string& error);
    const Stop* FindStop(const std::string& name) const;

    // The centre line of the right lane around the ring, as points about `spacing` apart, in
    // driving order, starting at the south-west corner's exit heading north.
    std::vector<glm::vec3> DrivingLine(float spacing = 2.0f) const;
    // Distance of the right lane's centre from the road's centre.
    float LaneOffset() const { return roadWidth / 4.0f; }
};
