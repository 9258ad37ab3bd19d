#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

// A traffic network as plain data: nodes, the directed lines that leave each node with the points
// that shape them, and the nodes where each kind of traffic may appear. The scene's way points are
// made from this; it has no behaviour of its own.
class RoadNetwork {
public:
    struct Node {
        glm::vec3 position{0.0f};
        bool AllowCars = false;
        bool AllowPedestrians = false;
        bool AllowTrains = false;
        std::vector<size_t> Lines;  // indexes into `lines` of the lines leaving this node
    };

    struct Line {
        size_t Start = 0;
        size_t End = 0;
        std::vector<glm::vec3> bPoints;  // in travel order, between Start and End
    };

    std::vector<Node> nodes;
    std::vector<Line> lines;
    std::vector<size_t> TrafficCarWayPointList;
    std::vector<size_t> PedestriansWayPointList;
    std::vector<size_t> TrainWayPointList;

    size_t AddNode(glm::vec3 position, bool cars, bool pedestrians, bool trains);
    // Adds the line to the lines of its start node.
    size_t AddLine(size_t start, size_t end, std::vector<glm::vec3> points = {});
    // The node at `position` (within a centimetre), if there is one.
    const Node* Find(glm::vec3 position) const;
    // Start, the shaping points and End, in travel order.
    std::vector<glm::vec3> Path(const Line& line) const;
};
