#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/events/BackButtonEvent.h"
#include "core/events/BaseEvent.h"
#include "core/events/ChangeMoneyEvent.h"
#include "core/events/CustomActionEvent.h"
#include "core/events/EnteredParkingSpotEvent.h"
#include "core/events/FacebookEvent.h"
#include "core/events/GameEvent.h"
#include "core/events/MissionCompletionEvent.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/RequestSwitchSceneEvent.h"
#include "core/events/RestartEvent.h"
#include "core/events/SelectCameraEvent.h"
#include "core/events/SelectGarageEvent.h"
#include "core/events/SelectIdEvent.h"
#include "core/events/SelectLevelEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SelectTutorialEvent.h"
#include "core/events/SelectTypeOfCustomization.h"
#include "core/events/SettingsEvent.h"
#include "core/events/SucceedSwitchLevelPackEvent.h"
#include "core/events/SucceedSwitchSceneEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "core/events/ThroughRedLightEvent.h"
#include "core/events/ToggleStateEvent.h"
#include "core/events/UIActionEvent.h"
#include "core/events/UIEvent.h"
#include "core/events/UIUpdateValueEvent.h"
#include "core/events/UpDownValueEvent.h"

using namespace Quorvane::Events;
using namespace Bus_UI;

namespace {

// The bus dispatches on TypeId(); a class that names the wrong class in its EventClass<> (a
// copy-paste slip) would reach another class's handlers. Every class must answer with its own id.
TEST(EventCatalogue, EveryClassReportsItsOwnExactClass) {
    std::vector<std::pair<std::unique_ptr<BaseEvent>, EventTypeId>> events;
    auto add = [&]<class T>(std::unique_ptr<T> e) {
        events.emplace_back(std::move(e), EventTypeOf<T>());
    };
    add(std::make_unique<GameEvent>());
    add(std::make_unique<UIEvent>());
    add(std::make_unique<UIActionEvent>());
    add(std::make_unique<CustomActionEvent>());
    add(std::make_unique<ToggleStateEvent>());
    add(std::make_unique<UIUpdateValueEvent>());
    add(std::make_unique<UpDownValueEvent>());
    add(std::make_unique<FacebookEvent>());
    add(std::make_unique<BackButtonEvent>());
    add(std::make_unique<RequestSwitchSceneEvent>(TypeOfScene::GAME));
    add(std::make_unique<SucceedSwitchSceneEvent>(TypeOfScene::GAME));
    add(std::make_unique<PauseEvent>(SetToActivity::Active));
    add(std::make_unique<ChangeMoneyEvent>(10, 20));
    add(std::make_unique<RestartEvent>());
    add(std::make_unique<ThroughRedLightEvent>());
    add(std::make_unique<MissionCompletionEvent>(nullptr));
    add(std::make_unique<SucceedSwitchLevelPackEvent>(nullptr));
    add(std::make_unique<EnteredParkingSpotEvent>(nullptr, true));
    add(std::make_unique<SelectIdEvent>(1, true, false));
    add(std::make_unique<SelectGarageEvent>(1, true, false));
    add(std::make_unique<SelectLevelEvent>(1, true, true, TypeOfScene::GAME, TypeOfPanel::NONE));
    add(std::make_unique<SelectLevelPackEvent>(false, 1, true, false));
    add(std::make_unique<SelectCameraEvent>(1, true, false));
    add(std::make_unique<SelectTutorialEvent>(3, false, true));
    add(std::make_unique<SelectTypeOfCustomization>(TypeOfCustomization::Paint));
    add(std::make_unique<RequestSwitchPanelEvent>(TypeOfPanel::SHOP, true));
    add(std::make_unique<RequestSwitchPopUpEvent>(TypeOfPopup::SETTINGS, true));
    add(std::make_unique<SettingsEvent>(SetToActivity::Toggle, TypeOfSettings::MUSIC));
    add(std::make_unique<SucceededSwitchPanelEvent>(TypeOfPanel::GARAGE));

    std::set<EventTypeId> seen;
    for (const auto& [event, expected] : events) {
        const BaseEvent& e = *event;
        EXPECT_EQ(e.TypeId(), expected) << typeid(e).name();
        EXPECT_TRUE(seen.insert(expected).second) << typeid(e).name();
    }
}

}  // namespace
