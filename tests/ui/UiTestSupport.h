#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventSystem.h"
#include "core/events/BackButtonEvent.h"
#include "core/events/FacebookEvent.h"
#include "core/events/PauseEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/RequestSwitchSceneEvent.h"
#include "core/events/SelectCameraEvent.h"
#include "core/events/SelectGarageEvent.h"
#include "core/events/SelectLevelEvent.h"
#include "core/events/SelectLevelPackEvent.h"
#include "core/events/SelectTutorialEvent.h"
#include "core/events/SelectTypeOfCustomization.h"
#include "core/events/SettingsEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "ui/Panel.h"
#include "ui/Popup.h"
#include "ui/SwitchPanelScript.h"

// Writes every event the user interface raises or asks for, in the order the bus delivers them.
class UiJournal {
public:
    std::vector<std::string> entries;
    // When set, panel announcements also say which panel was current while they were delivered.
    const Bus_UI::SwitchPanelScript* watched = nullptr;

    UiJournal() { Subscribe(true); }
    ~UiJournal() { Subscribe(false); }
    UiJournal(const UiJournal&) = delete;
    UiJournal& operator=(const UiJournal&) = delete;

    void OnPanelRequest(Bus_UI::RequestSwitchPanelEvent& e) {
        Add(std::string("PanelRequest ") + ToString(e.TheTypeOfPanelToChangeTo) + Flag(e.Toggle));
    }
    void OnPopupRequest(Bus_UI::RequestSwitchPopUpEvent& e) {
        Add(std::string("PopupRequest ") + ToString(e.TheTypeOfPopupToChangeTo) + Flag(e.Toggle));
    }
    void OnPanelSwitched(Bus_UI::SucceededSwitchPanelEvent& e) {
        std::string text = std::string("Switched ") + ToString(e.theTypeOfPanelItWasChangedTo);
        if (watched != nullptr) {
            text += std::string(" while ") + ToString(watched->CurrentPanel());
        }
        Add(text);
    }
    void OnPause(Bus_UI::PauseEvent& e) {
        Add(std::string("Pause ") + ToString(e.SetPauseToActivity));
    }
    void OnScene(Bus_UI::RequestSwitchSceneEvent& e) {
        Add(std::string("Scene ") + ToString(e.theTypeOfScene));
    }
    void OnLevel(SelectLevelEvent& e) {
        Add("Level " + Ids(e) + " " + ToString(e.GoToScene) + " " + ToString(e.GoToPanel));
    }
    void OnPack(SelectLevelPackEvent& e) { Add("Pack" + Flag(e.IsNull) + " " + Ids(e)); }
    void OnGarage(SelectGarageEvent& e) { Add("Garage " + Ids(e)); }
    void OnCamera(Bus_UI::SelectCameraEvent& e) { Add("Camera " + Ids(e)); }
    void OnTutorial(Bus_UI::SelectTutorialEvent& e) { Add("Tutorial " + Ids(e)); }
    void OnCustomization(SelectTypeOfCustomization& e) {
        Add(std::string("Customization ") + ToString(e.TheTypeOfCustomizationSelected));
    }
    void OnSettings(Bus_UI::SettingsEvent& e) {
        Add(std::string("Settings ") + ToString(e.SetSettingsToThisActivity) + " " +
            ToString(e.TypeOfSettingsToInfluence));
    }
    void OnFacebook(Quorvane::Events::FacebookEvent&) { Add("Facebook"); }

    // The entries so far, then forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(entries);
        return taken;
    }

private:
    static std::string Flag(bool value) { return value ? " toggle" : ""; }
    static std::string Ids(const SelectIdEvent& e) {
        return std::to_string(e.index) + (e.addToCurrentSelectedId ? " relative" : " absolute") +
               (e.stopAtEnd ? " stop" : " wrap");
    }
    void Add(std::string text) { entries.push_back(std::move(text)); }

    template <class T>
    void Hook(bool on, void (UiJournal::*method)(T&)) {
        auto& bus = Quorvane::Events::EventSystem::Instance();
        if (on) {
            bus.AddListener(Quorvane::Events::EventDelegate(this, method));
        } else {
            bus.RemoveListener(Quorvane::Events::EventDelegate(this, method));
        }
    }
    void Subscribe(bool on) {
        Hook(on, &UiJournal::OnPanelRequest);
        Hook(on, &UiJournal::OnPopupRequest);
        Hook(on, &UiJournal::OnPanelSwitched);
        Hook(on, &UiJournal::OnPause);
        Hook(on, &UiJournal::OnScene);
        Hook(on, &UiJournal::OnLevel);
        Hook(on, &UiJournal::OnPack);
        Hook(on, &UiJournal::OnGarage);
        Hook(on, &UiJournal::OnCamera);
        Hook(on, &UiJournal::OnTutorial);
        Hook(on, &UiJournal::OnCustomization);
        Hook(on, &UiJournal::OnSettings);
        Hook(on, &UiJournal::OnFacebook);
    }
};

using Lines = std::vector<std::string>;

// Every UI test starts from an empty world and leaves one behind.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Frame() { engine::Engine::Step(1.0f / 60.0f); }

    // A panel whose container is an object of its own, shown or hidden as asked.
    static Bus_UI::Panel* MakePanel(engine::Scene& scene, Bus_UI::TypeOfPanel type, bool visible) {
        auto* panel = scene.CreateObject(std::string("panel ") + ToString(type))
                          ->AddComponent<Bus_UI::Panel>();
        panel->myType = type;
        engine::GameObject* container = scene.CreateObject("container");
        container->SetActive(visible);
        panel->container = container;
        return panel;
    }
    static Bus_UI::Popup* MakePopup(engine::Scene& scene, Bus_UI::TypeOfPopup type, bool visible) {
        auto* popup = scene.CreateObject(std::string("popup ") + ToString(type))
                          ->AddComponent<Bus_UI::Popup>();
        popup->myType = type;
        engine::GameObject* container = scene.CreateObject("container");
        container->SetActive(visible);
        popup->container = container;
        return popup;
    }
};
