/*
 * Gives traffic tests an empty world and builders for nodes, shaping points and the lines that
 * join them. A test that shuts the engine down midway has to build its nodes anew.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "engine/random/Random.h"
#include "traffic/BezierPoint.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

// A fresh world per test with helpers to lay out a small way-point network by hand.
class TrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        // A fixed seed makes draws from this generator repeat from run to run.
        engine::Random::Seed(7);
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static Traffic::WayPoint* Node(const glm::vec3& position, const std::string& name = "Node") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<Traffic::WayPoint>();
    }

    static Traffic::BezierPoint* Shaping(const glm::vec3& position) {
        auto* point = engine::GameObject::Create("Bezier")->AddComponent<Traffic::BezierPoint>();
        // Only this field is set; the object's transform is left as created.
        point->myPosition = position;
        return point;
    }

    // Lists on `at` a line from `start` to `end` through `shaping`.
    static Traffic::WayPointManager::Line& AddLine(
        Traffic::WayPoint* at, Traffic::WayPoint* start, Traffic::WayPoint* end,
        const std::vector<Traffic::BezierPoint*>& shaping = {}) {
        Traffic::WayPointManager::Line line;
        // Either end may be null, which gives a test a broken line.
        line.Start = start;
        line.End = end;
        for (Traffic::BezierPoint* point : shaping) {
            line.bPoints.emplace_back(point);
        }
        at->Lines.push_back(line);
        // Refers to the stored copy; adding another line to the same node may invalidate it.
        return at->Lines.back();
    }
};
