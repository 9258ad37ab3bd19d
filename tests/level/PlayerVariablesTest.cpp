#include "level/PlayerVariables.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "level/DirectionalArrow.h"

using namespace engine;

namespace {

class PlayerVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Shutdown(); }
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(PlayerVariablesTest, ANewViewPointHasTheCameraDefaults) {
    PlayerVariables::CameraViewPoint p;
    EXPECT_FALSE(p.ToLookAtPoint);
    EXPECT_FALSE(p.ForceAtLocation);
    EXPECT_EQ(p.Distance, 0.0f);
    EXPECT_EQ(p.Height, 0.0f);
    EXPECT_EQ(p.HeightOffset, 0.0f);
    EXPECT_EQ(p.HeightDamping, 2.0f);
    EXPECT_EQ(p.RotationDamping, 3.0f);
    EXPECT_EQ(p.MinimumFOV, 50.0f);
    EXPECT_EQ(p.MaximumFOV, 70.0f);
    EXPECT_EQ(p.MaximumTilt, 5.0f);
    EXPECT_TRUE(p.ShowArrow);
    EXPECT_EQ(p.ArrowOffset, glm::vec3(0.0f));

    PlayerVariables::PassengerSeat seat;
    EXPECT_FALSE(seat.placeToSit);
    EXPECT_FALSE(seat.Available);

    PlayerVariables bus;
    EXPECT_EQ(bus.TheDirectionalArrow(), nullptr);
    EXPECT_TRUE(bus.PlacesToSit().empty());
    EXPECT_TRUE(bus.TheCameraViewPoints().empty());
    EXPECT_TRUE(bus.PathToBus().empty());
    EXPECT_EQ(bus.DoorAnimation(), nullptr);
    EXPECT_EQ(bus.OpenAnimation(), nullptr);
    EXPECT_EQ(bus.CloseAnimation(), nullptr);
}

// Each bus made from a template gets its own seats and views, pointing into its own hierarchy.
TEST_F(PlayerVariablesTest, ACopiedBusHasItsOwnSeatsAndViewPoints) {
    GameObject* bus = CreateTemplate("Bus");
    GameObject* seatObject = GameObject::Create("Seat", *bus->scene());
    seatObject->transform().SetParent(&bus->transform(), false);
    GameObject* arrowObject = GameObject::Create("Arrow", *bus->scene());
    arrowObject->transform().SetParent(&bus->transform(), false);
    auto* variables = bus->AddComponent<PlayerVariables>();
    variables->theDirectionalArrow = arrowObject->AddComponent<DirectionalArrow>();
    variables->placesToSit.push_back({&seatObject->transform(), true});
    PlayerVariables::CameraViewPoint view;
    view.ToLookAtPoint = &seatObject->transform();
    variables->theCameraViewPoints.push_back(view);
    variables->pathToBus.push_back(&seatObject->transform());

    auto* copy = Instantiate(*bus)->GetComponent<PlayerVariables>();
    ASSERT_NE(copy, nullptr);
    Transform* copiedSeat = copy->transform().Find("Seat");
    ASSERT_NE(copiedSeat, nullptr);
    EXPECT_EQ(copy->PlacesToSit()[0].placeToSit.Get(), copiedSeat);
    EXPECT_EQ(copy->TheCameraViewPoints()[0].ToLookAtPoint.Get(), copiedSeat);
    EXPECT_EQ(copy->PathToBus()[0].Get(), copiedSeat);
    EXPECT_EQ(&copy->TheDirectionalArrow()->transform(), copy->transform().Find("Arrow"));

    copy->PlacesToSit()[0].Available = false;  // taken in the running level only
    EXPECT_TRUE(variables->PlacesToSit()[0].Available);
}

class DirectionalArrowTest : public PlayerVariablesTest {
protected:
    // An arrow model at the origin with its authored local rotation.
    DirectionalArrow* MakeArrow(const glm::vec3& euler) {
        GameObject* object = GameObject::Create("Arrow");
        object->transform().SetLocalEulerAngles(euler);
        renderer = object->AddComponent<MeshRenderer>();
        return object->AddComponent<DirectionalArrow>();
    }
    static Transform* Target(const glm::vec3& position) {
        GameObject* target = GameObject::Create("Stop");
        target->transform().SetPosition(position);
        return &target->transform();
    }
    MeshRenderer* renderer = nullptr;
};

TEST_F(DirectionalArrowTest, PointsAtTheTargetKeepingItsAuthoredTurn) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 target;
    };
    for (Case c : {Case{{0, 0, 0}, {10, 0, 0}}, Case{{0, 0, 0}, {0, 0, -4}},
                   Case{{90, 0, 0}, {3, 0, 3}}, Case{{0, 180, 30}, {-2, 5, 1}}}) {
        SCOPED_TRACE(c.target.x);
        SetUp();
        DirectionalArrow* arrow = MakeArrow(c.euler);
        arrow->SetTarget(Target(c.target));
        Engine::Step(0.02f);
        glm::quat expected =
            Rotation::LookRotation(glm::normalize(c.target)) * Rotation::Euler(c.euler);
        EXPECT_LT(Rotation::Angle(arrow->transform().rotation(), expected), 0.05f);

        // It keeps pointing as the target moves.
        arrow->target->SetPosition(-c.target);
        Engine::Step(0.02f);
        expected = Rotation::LookRotation(glm::normalize(-c.target)) * Rotation::Euler(c.euler);
        EXPECT_LT(Rotation::Angle(arrow->transform().rotation(), expected), 0.05f);
    }
}

TEST_F(DirectionalArrowTest, ATargetShowsTheArrowAndNoneHidesIt) {
    DirectionalArrow* arrow = MakeArrow({0, 0, 0});
    Engine::Step(0.02f);
    arrow->SetTarget(nullptr);
    EXPECT_FALSE(arrow->enabled());
    EXPECT_FALSE(renderer->enabled());

    Transform* stop = Target({5, 0, 0});
    arrow->SetTarget(stop);
    EXPECT_TRUE(arrow->enabled());
    EXPECT_TRUE(renderer->enabled());

    // Switched off, it no longer turns.
    arrow->TurnOff();
    EXPECT_FALSE(renderer->enabled());
    glm::quat before = arrow->transform().rotation();
    Engine::Step(0.02f);
    EXPECT_EQ(arrow->transform().rotation(), before);
    arrow->TurnOn();
    Engine::Step(0.02f);
    EXPECT_GT(glm::dot(arrow->transform().forward(), glm::vec3(1, 0, 0)), 0.999f);
}

TEST_F(DirectionalArrowTest, IsHiddenInTheMenus) {
    DirectionalArrow* arrow = nullptr;
    SceneManager::SetBuildList({{"init", nullptr}, {"menu", [&](Scene&) {
                                                        arrow = MakeArrow({0, 0, 0});
                                                    }}});
    SceneManager::LoadScene(1);
    Engine::Step(0.02f);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->enabled());
    EXPECT_FALSE(renderer->enabled());
}

}  // namespace
