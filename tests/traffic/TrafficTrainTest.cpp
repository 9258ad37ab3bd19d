/*
 * Runs a TrafficTrain along small hand-built networks and checks which lines its carts follow, how
 * far apart they stand, how many are drawn and when each part is visible. Head builds the front
 * part and a cart template, Initialize places it on the first node and creates the carts, and Step
 * then moves the whole train. Calling Initialize again on the same head begins a new life. Two
 * tests copy the cart list right after Initialize, because carts drop out of the head's own list
 * as they finish.
 */
#include "traffic/TrafficTrain.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TrafficFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/TrafficTrainCart.h"

using namespace Traffic;

namespace {

// An eighth is exact in binary, so 16 frames make exactly the 2.0 second delay used below; at
// speed 4 a frame covers 0.5.
constexpr float kFrame = 0.125f;
using LineId = std::pair<const WayPoint*, int>;

// A head 4 long and carts 2 long (boxes along their own z), each with a lamp on an inactive child.
class TrainTest : public TrafficTest {
protected:
    TrafficTrain* Head(int carts, float delay = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Train");
        object->AddComponent<engine::BoxCollider>()->size = {1, 1, 4};
        AddLamp(*object);
        auto* head = object->AddComponent<TrafficTrain>();
        head->movementSpeed = 4.0f;
        head->rotationSpeed = 100.0f;
        head->delayTimer = delay;
        head->minAmountOfCarts = carts;
        // The maximum itself is not drawn, so carts + 1 gives exactly the requested number.
        head->maxAmountOfCarts = carts + 1;
        if (carts > 0) {
            engine::GameObject* cart = engine::CreateTemplate("Cart");
            cart->AddComponent<engine::BoxCollider>()->size = {1, 1, 2};
            AddLamp(*cart);
            head->typeOfCartsForThisTrain.emplace_back(cart->AddComponent<TrafficTrainCart>());
        }
        return head;
    }
    // The lamp is the one renderer on a head or cart, and it is inactive, so a train that switches
    // just its active children is caught.
    static void AddLamp(engine::GameObject& object) {
        engine::GameObject* lamp = engine::GameObject::Create("Lamp", *object.scene());
        lamp->transform().SetParent(&object.transform(), false);
        lamp->AddComponent<engine::MeshRenderer>();
        lamp->SetActive(false);
    }
    static bool Shown(const MoveableClass& owner) {
        for (auto* r : owner.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (!r->enabled()) {
                return false;
            }
        }
        for (auto* c : owner.gameObject().GetComponentsInChildren<engine::Collider>(true)) {
            if (!c->enabled()) {
                return false;
            }
        }
        return true;
    }
    // Judges renderers alone, while Shown asks for colliders too. A partly switched object is
    // therefore neither Shown nor Hidden.
    static bool Hidden(const MoveableClass& owner) {
        for (auto* r : owner.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->enabled()) {
                return false;
            }
        }
        return true;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
        }
    }
    // A node can own several lines, so the owner alone would not tell two branches apart.
    static LineId Line(const MoveableClass& mover) {
        return {mover.currentLineOwner.Get(), mover.currentLineIndex};
    }
};

// Every cart travels the head's lines in the head's order, through branches drawn at random and
// past branches the train may not take.
TEST_F(TrainTest, CartsTravelTheHeadsLinesInTheHeadsOrder) {
    struct Case {
        const char* network;
        int seed;
    };
    for (const Case& c : {Case{"chain", 1}, Case{"fork", 1}, Case{"fork", 2}, Case{"fork", 3},
                          Case{"road branch", 1}, Case{"road branch", 4}}) {
        SCOPED_TRACE(std::string(c.network) + " seed " + std::to_string(c.seed));
        engine::Engine::Shutdown();
        engine::Random::Seed(static_cast<uint32_t>(c.seed));
        const std::string network = c.network;
        WayPoint* a = Node({0, 0, 0});
        WayPoint* b = Node({10, 0, 0});
        AddLine(a, a, b, {Shaping({5, 0, 2})});
        if (network == "chain") {
            WayPoint* d = Node({20, 0, 0});
            AddLine(b, b, d);
            AddLine(d, d, Node({20, 0, 10}));
        } else {
            WayPoint* left = Node({20, 0, 10});
            WayPoint* right = Node({20, 0, -10});
            AddLine(b, b, left);
            // This is b's second line, index 1, after the left branch at index 0. The left branch
            // goes on for one more line, while the right one ends at its node.
            AddLine(b, b, right, {Shaping({15, 0, -6})});
            AddLine(left, left, Node({30, 0, 10}));
            if (network == "road branch") {
                left->AllowTrains = false;  // only the right branch is railway
            }
        }
        TrafficTrain* head = Head(3);
        head->Initialize(a, nullptr, nullptr);
        std::vector<engine::Ref<TrafficTrainCart>> carts = head->myTrainCarts;
        ASSERT_EQ(carts.size(), 3u);
        std::vector<LineId> headLines{Line(*head)};
        std::vector<std::vector<LineId>> cartLines(carts.size());
        // The cap of 400 frames, 50 seconds, lets a stuck train fail at the checks below instead
        // of looping forever. The loop ends earlier once the head is done and the last cart has
        // left.
        for (int frame = 0; frame < 400 && !(head->reachedEnd && head->myTrainCarts.empty());
             ++frame) {
            Step();
            if (Line(*head) != headLines.back()) {
                headLines.push_back(Line(*head));
            }
            for (size_t i = 0; i < carts.size(); ++i) {
                // A finished cart's reference turns empty, and a cart with a negative index has no
                // line to record, so both are skipped. Recording a line just when it changes
                // compares the order of lines, not the time spent on them.
                if (carts[i] && carts[i]->currentLineIndex >= 0 &&
                    (cartLines[i].empty() || Line(*carts[i]) != cartLines[i].back())) {
                    cartLines[i].push_back(Line(*carts[i]));
                }
            }
        }
        EXPECT_TRUE(head->reachedEnd);
        EXPECT_TRUE(head->myTrainCarts.empty());
        if (network == "road branch") {
            EXPECT_EQ(headLines[1], (LineId{b, 1}));
        }
        for (size_t i = 0; i < carts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cartLines[i], headLines);
        }
    }
}

TEST_F(TrainTest, CartsStandOneBehindTheOtherAndKeepTheirSpacingOnTheWay) {
    WayPoint* a = Node({0, 0, 0});
    // The 60 frames cover at most 30 units, so the train stays whole, far from the end at 100.
    AddLine(a, a, Node({100, 0, 0}));
    TrafficTrain* head = Head(3);
    head->Initialize(a, nullptr, nullptr);
    ASSERT_EQ(head->myTrainCarts.size(), 3u);
    // The head's half (2), then a whole cart (2) for each cart ahead, then the cart's half (1).
    const std::vector<float> behind = {3.0f, 5.0f, 7.0f};
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        const glm::vec3 front = head->transform().position();
        for (size_t i = 0; i < behind.size(); ++i) {
            const glm::vec3 at = head->myTrainCarts[i]->transform().position();
            EXPECT_NEAR(front.x - at.x, behind[i], 1e-3f);
            EXPECT_NEAR(at.z, 0.0f, 1e-3f);
            EXPECT_EQ(head->myTrainCarts[i]->gameObject().name, "Train Cart " + std::to_string(i));
        }
        Step();
    }
    // Guards against a train that keeps its spacing by standing still.
    EXPECT_GT(head->transform().position().x, 20.0f);
}

TEST_F(TrainTest, TheNumberOfCartsIsDrawnFromTheMinimumUpToButExcludingTheMaximum) {
    struct Case {
        int min, max;
        bool templates;
        std::set<int> expected;
    };
    // Limits 0 and 5 give 0 to 4 carts, and limits 2 and 3 give 2. With no cart templates the
    // minimum of 2 has no effect and the train stays without carts.
    for (const Case& c :
         {Case{0, 5, true, {0, 1, 2, 3, 4}}, Case{2, 3, true, {2}}, Case{2, 5, false, {0}}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        engine::Engine::Shutdown();
        WayPoint* a = Node({0, 0, 0});
        AddLine(a, a, Node({10, 0, 0}));
        TrafficTrain* head = Head(1);
        head->minAmountOfCarts = c.min;
        head->maxAmountOfCarts = c.max;
        if (!c.templates) {
            head->typeOfCartsForThisTrain.clear();
        }
        std::set<int> seen;
        // With five equally likely sizes, 100 draws miss one of them about once in a billion runs.
        for (int life = 0; life < 100; ++life) {
            head->Initialize(a, nullptr, nullptr);
            seen.insert(static_cast<int>(head->myTrainCarts.size()));
        }
        EXPECT_EQ(seen, c.expected);
        // A new life replaces the carts of the last one.
        size_t cartsInScene = 0;
        // The prefix leaves out the template, which is named Cart. No frame is stepped, so the old
        // carts must be gone by the time Initialize returns.
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("Untagged")) {
            cartsInScene += object->name.starts_with("Train Cart ") ? 1 : 0;
        }
        EXPECT_EQ(cartsInScene, head->myTrainCarts.size());
    }
}

// Invisible until it moves; the delay holds only the first life; the head hides at its end while
// its carts go on, and each cart leaves the train at its own end.
TEST_F(TrainTest, TheTrainShowsWhenItMovesAndHidesPartByPartAtTheEnd) {
    WayPoint* a = Node({0, 0, 0});
    AddLine(a, a, Node({8, 0, 0}));
    TrafficTrain* head = Head(2, 2.0f);
    head->Initialize(a, nullptr, nullptr);
    std::vector<engine::Ref<TrafficTrainCart>> carts = head->myTrainCarts;
    EXPECT_TRUE(Hidden(*head));
    EXPECT_FALSE(head->GetComponent<engine::Collider>()->enabled());
    for (const auto& cart : carts) {
        EXPECT_TRUE(Hidden(*cart));
    }
    Step(16);  // exactly the delay
    EXPECT_EQ(head->transform().position(), glm::vec3(0.0f));
    EXPECT_TRUE(Hidden(*head));
    // Frame 17 is the first past the delay. It shows the carts too, although they still stand
    // behind the start.
    Step();
    EXPECT_GT(head->transform().position().x, 0.0f);
    EXPECT_TRUE(Shown(*head));
    for (const auto& cart : carts) {
        EXPECT_TRUE(Shown(*cart));
    }
    while (!head->reachedEnd) {
        Step();
    }
    EXPECT_TRUE(Hidden(*head));
    // The carts trail the head by 3 and 5, so both are still under way when it reaches the end.
    EXPECT_EQ(head->myTrainCarts.size(), 2u);
    EXPECT_TRUE(Shown(*carts[1]));
    // Cart 0 runs 2 units ahead of cart 1, about 4 frames at speed 4, so the second must still
    // exist when the first is gone.
    while (carts[0]) {
        Step();
    }
    EXPECT_EQ(head->myTrainCarts.size(), 1u);
    EXPECT_TRUE(carts[1]);

    head->Initialize(a, nullptr, nullptr);  // a second life starts at once
    // One step is enough now: a repeated delay would hold the head at x 0 for 16 more frames.
    Step();
    EXPECT_GT(head->transform().position().x, 0.0f);
}

}  // namespace
