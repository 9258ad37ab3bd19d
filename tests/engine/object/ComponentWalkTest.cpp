#include "engine/object/ComponentWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// A component the walk can name in its record.
class Named : public ComponentBase<Named> {
public:
    std::string name;
};

// What the visit of "b" does to the object "a", "b", "c" it walks.
enum class Act { Nothing, DestroyLater, DestroyEarlier, DestroySelf, DestroyObject, AddOne, Stop };

struct Case {
    const char* what;
    Act act;
    ComponentWalk::Added added;
    std::vector<std::string> visited;
};

class ComponentWalkTest : public EngineTest, public ::testing::WithParamInterface<Case> {};

Named* Add(GameObject& object, const std::string& name) {
    auto* named = object.AddComponent<Named>();
    named->name = name;
    return named;
}

TEST_P(ComponentWalkTest, VisitsWhatIsThereWhenItsTurnComes) {
    const Case& c = GetParam();
    GameObject* object = GameObject::Create("walked");
    Named* a = Add(*object, "a");
    Add(*object, "b");
    Named* later = Add(*object, "c");
    std::vector<std::string> visited;
    ComponentWalk::Run(*object, c.added, [&](GameObject& owner, Component& component) {
        auto* named = dynamic_cast<Named*>(&component);
        if (named == nullptr) {
            return true;  // the transform
        }
        visited.push_back(named->name);
        if (named->name != "b") {
            return true;
        }
        switch (c.act) {
            case Act::Nothing:
                break;
            case Act::DestroyLater:
                DestroyImmediate(later);
                break;
            case Act::DestroyEarlier:
                DestroyImmediate(a);
                break;
            case Act::DestroySelf:
                DestroyImmediate(named);
                break;
            case Act::DestroyObject:
                DestroyImmediate(&owner);
                break;
            case Act::AddOne:
                Add(owner, "d");
                break;
            case Act::Stop:
                return false;
        }
        return true;
    });
    EXPECT_EQ(visited, c.visited) << c.what;
}

using Added = ComponentWalk::Added;
INSTANTIATE_TEST_SUITE_P(
    Reentrancy, ComponentWalkTest,
    ::testing::Values(
        Case{"an undisturbed walk", Act::Nothing, Added::Visited, {"a", "b", "c"}},
        Case{"a later component destroyed", Act::DestroyLater, Added::Visited, {"a", "b"}},
        Case{
            "an earlier component destroyed", Act::DestroyEarlier, Added::Visited, {"a", "b", "c"}},
        Case{"the visited component destroyed", Act::DestroySelf, Added::Visited, {"a", "b", "c"}},
        Case{"the object destroyed", Act::DestroyObject, Added::Visited, {"a", "b"}},
        Case{"a component added, visited", Act::AddOne, Added::Visited, {"a", "b", "c", "d"}},
        Case{"a component added, skipped", Act::AddOne, Added::Skipped, {"a", "b", "c"}},
        Case{"the visit ends the walk", Act::Stop, Added::Visited, {"a", "b"}}));

}  // namespace
