#include "customization/GaragePanel.h"

#include <limits>
#include <string>

#include "audio/AudioManager.h"
#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/FacebookEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/SelectGarageEvent.h"
#include "core/events/SelectTypeOfCustomization.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizationManager.h"
#include "customization/DriverCustomization.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "traffic/AnimatedPerson.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace {

constexpr int32_t kNoPrice = std::numeric_limits<int32_t>::max();

void SetActiveIfDiffers(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

// Under `holder` with no offset, turn or scale of its own.
void PlaceOn(engine::Transform& transform, engine::Transform* holder) {
    transform.SetParent(holder, false);
    transform.SetLocalEulerAngles(glm::vec3(0.0f));
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

CarCustomization::CarPaintCustomization* PaintAt(CarCustomization& bus, int32_t paint) {
    if (paint < 0 || paint >= bus.CarPaintLength()) {
        return nullptr;
    }
    return &bus.carPaints[static_cast<size_t>(paint)];
}

}  // namespace

void GaragePanel::OnEnable() {
    EventSystem& events = EventSystem::Instance();
    events.AddListener(EventDelegate(this, &GaragePanel::HandleGarageEvent));
    events.AddListener(EventDelegate(this, &GaragePanel::HandleSelectTypeOfCustomization));
    events.AddListener(EventDelegate(this, &GaragePanel::HandleChangePanelEvent));
    events.AddListener(EventDelegate(this, &GaragePanel::HandleFacebookButton));
}

void GaragePanel::OnDisable() {
    EventSystem& events = EventSystem::Instance();
    events.RemoveListener(EventDelegate(this, &GaragePanel::HandleGarageEvent));
    events.RemoveListener(EventDelegate(this, &GaragePanel::HandleSelectTypeOfCustomization));
    events.RemoveListener(EventDelegate(this, &GaragePanel::HandleChangePanelEvent));
    events.RemoveListener(EventDelegate(this, &GaragePanel::HandleFacebookButton));
}

void GaragePanel::Update() {
    if (askForRating) {
        askForRating = false;
        // Not if the player has already gone on.
        if (IsVisable()) {
            EventSystem::Instance().Raise(
                Bus_UI::RequestSwitchPopUpEvent(Bus_UI::TypeOfPopup::RATE_GAME, false));
        }
    }
    if (theDriver) {
        theDriver->AnimatedPersonUpdate();
    }
}

void GaragePanel::OnDestroy() {
    ResetAll();
}

void GaragePanel::HandleGarageEvent(SelectGarageEvent& e) {
    CustomizationManager* manager = CustomizationManager::Instance();
    int32_t length = 0;
    switch (SelectedCustomization) {
        case TypeOfCustomization::Driver:
            length = manager->DriverLength();
            break;
        case TypeOfCustomization::Paint:
            length = manager->CurrentCar() != nullptr ? manager->CurrentCar()->CarPaintLength() : 0;
            break;
        case TypeOfCustomization::Car:
            length = manager->CarDataLength();
            break;
        default:
            break;
    }
    index = UtilityFunctions::CalculateSelectedId(e.index, e.stopAtEnd, 0, length,
                                                  e.addToCurrentSelectedId, index);
    HandleCustomization(index, SelectedCustomization);
    ChangeUnlock();
    SaveSelectionIfOwned();
}

void GaragePanel::HandleSelectTypeOfCustomization(SelectTypeOfCustomization& e) {
    HandleChangeTypeOfCustomization(e.TheTypeOfCustomizationSelected, false);
}

void GaragePanel::HandleChangePanelEvent(Bus_UI::SucceededSwitchPanelEvent& e) {
    if (e.theTypeOfPanelItWasChangedTo == myType) {
        SaveScore* save = SaveScore::Instance();
        if (save->AmountOfLogins() > 1 && !save->AlreadyAskedForRating() && save->AskForRating()) {
            save->SetAlreadyAskedForRating(true);
            // Next frame: the panel switch that brought us here closes every pop-up once its
            // listeners have heard of it, and would close this one at once.
            askForRating = true;
        }
        if (SelectedCustomization == TypeOfCustomization::None) {
            SelectedCustomization = TypeOfCustomization::Car;
        }
        entered = true;
        ShowCameras(true);
        HandleChangeTypeOfCustomization(SelectedCustomization, true);
        return;
    }
    if (entered) {
        entered = false;
        KeepOwnedSelection();
        ShowCameras(false);
    }
    ResetCar();
    ResetDriver();
}

void GaragePanel::HandleFacebookButton(Quorvane::Events::FacebookEvent&) {
    CarCustomization* bus = CustomizationManager::Instance()->CurrentCar();
    if (bus == nullptr || !bus->UnlockableByLikingFacebook) {
        return;
    }
    bus->Unlocked = true;
    // Stored at once: the pressed button never shows again, so the bus must not be lost.
    SaveScore::Instance()->SaveCustomizationData();
    SwitchButtons(true);
}

void GaragePanel::HandleChangeTypeOfCustomization(TypeOfCustomization typeOfCustomization,
                                                  bool reset) {
    if (typeOfCustomization == SelectedCustomization && !reset) {
        return;
    }
    CustomizationManager* manager = CustomizationManager::Instance();
    if (!theCar) {
        HandleCustomization(manager->SelectedCar(), TypeOfCustomization::Car);
    } else if (manager->CurrentCar() != nullptr && !manager->CurrentCar()->Unlocked) {
        HandleCustomization(0, TypeOfCustomization::Car);
    }
    if (!theDriver) {
        HandleCustomization(manager->SelectedDriver(), TypeOfCustomization::Driver);
    } else if (manager->CurrentDriver() != nullptr && !manager->CurrentDriver()->Unlocked) {
        HandleCustomization(0, TypeOfCustomization::Driver);
    }
    CarCustomization* bus = manager->CurrentCar();
    if (SelectedCustomization == TypeOfCustomization::Paint && bus != nullptr &&
        (bus->CurrentCarPaint() == nullptr || !bus->CurrentCarPaint()->Unlocked)) {
        HandleCustomization(0, TypeOfCustomization::Paint);
    }
    engine::Transform* button = nullptr;
    switch (typeOfCustomization) {
        case TypeOfCustomization::Driver:
            button = driverButton.Get();
            SelectedCustomization = typeOfCustomization;
            index = manager->SelectedDriver();
            break;
        case TypeOfCustomization::Paint:
            button = colorButton.Get();
            SelectedCustomization = typeOfCustomization;
            index = bus != nullptr ? bus->CurrentCarPaintIndex() : 0;
            break;
        case TypeOfCustomization::Car:
            button = carButton.Get();
            SelectedCustomization = typeOfCustomization;
            index = manager->SelectedCar();
            break;
        default:
            break;
    }
    if (button != nullptr && highLight) {
        highLight->SetParent(button, false);
    }
    ChangeUnlock();
}

void GaragePanel::HandleCustomization(int32_t _index, TypeOfCustomization _theCustomization) {
    CustomizationManager* manager = CustomizationManager::Instance();
    switch (_theCustomization) {
        case TypeOfCustomization::Driver: {
            if (_index < 0 || _index >= manager->DriverLength()) {
                engine::Log::Error("Garage has no driver " + std::to_string(_index));
                return;
            }
            ResetDriver();
            DriverCustomization* driver = manager->drivers[static_cast<size_t>(_index)];
            manager->SetCurrentDriver(driver);
            manager->SetSelectedDriver(_index);
            theDriver = driver->InstantiateDriverClass();
            if (theDriver) {
                PlaceOn(theDriver->transform(), driverHolder.Get());
                theDriver->SetToIdle();
            }
            break;
        }
        case TypeOfCustomization::Car: {
            if (_index < 0 || _index >= manager->CarDataLength()) {
                engine::Log::Error("Garage has no bus " + std::to_string(_index));
                return;
            }
            ResetCar();
            CarCustomization* bus = manager->carData[static_cast<size_t>(_index)];
            manager->SetCurrentCar(bus);
            manager->SetSelectedCar(_index);
            theCar = bus->QuickInstantiateCarController();
            if (theCar) {
                // A bus on show stands still: no physics pushes it, no controls drive it.
                if (auto* body = theCar->GetComponent<engine::Rigidbody>()) {
                    body->isKinematic = true;
                }
                theCar->SetEnabled(false);
                PlaceOn(theCar->transform(), carHolder.Get());
            }
            break;
        }
        case TypeOfCustomization::Paint:
            if (manager->CurrentCar() != nullptr) {
                manager->CurrentCar()->CustomizePaint(false, _index);
            }
            break;
        default:
            break;
    }
}

void GaragePanel::HandleChangeIndex(int32_t newIndex) {
    index = newIndex;
    HandleCustomization(index, SelectedCustomization);
    ChangeUnlock();
}

GaragePanel::Offer GaragePanel::CurrentOffer() const {
    CustomizationManager* manager = CustomizationManager::Instance();
    switch (SelectedCustomization) {
        case TypeOfCustomization::Driver:
            if (DriverCustomization* driver = manager->CurrentDriver()) {
                return {driver->Unlocked, driver->DriverCost()};
            }
            break;
        case TypeOfCustomization::Paint:
            if (manager->CurrentCar() != nullptr) {
                if (auto* paint = manager->CurrentCar()->CurrentCarPaint()) {
                    return {paint->Unlocked, paint->PaintCost()};
                }
            }
            break;
        case TypeOfCustomization::Car:
            if (CarCustomization* bus = manager->CurrentCar()) {
                return {bus->Unlocked, bus->CarCost()};
            }
            break;
        default:
            break;
    }
    return {false, kNoPrice};
}

void GaragePanel::ChangeUnlock() {
    const Offer offer = CurrentOffer();
    bool social = false;
    if (SelectedCustomization == TypeOfCustomization::Car) {
        CarCustomization* bus = CustomizationManager::Instance()->CurrentCar();
        social = bus != nullptr && bus->UnlockableByLikingFacebook &&
                 !SaveScore::Instance()->LikedOnFaceBook();
    }
    SetActiveIfDiffers(facebookButton, social);
    if (unlockButtonText) {
        unlockButtonText->text = "Unlock for: " + std::to_string(offer.price);
    }
    SwitchButtons(offer.owned);
    UpdateCaption();
}

void GaragePanel::SwitchButtons(bool unlocked) {
    SetActiveIfDiffers(unlockButtonParent, !unlocked);
    SetActiveIfDiffers(buyButton, !unlocked);
    SetActiveIfDiffers(playButton, unlocked);
    if (unlocked) {
        SetActiveIfDiffers(facebookButton, false);
    }
}

void GaragePanel::TryToBuy() {
    const Offer offer = CurrentOffer();
    if (offer.owned) {
        return;
    }
    SaveScore* save = SaveScore::Instance();
    if (save->Money() <= offer.price) {
        EventSystem::Instance().Raise(
            Bus_UI::RequestSwitchPopUpEvent(Bus_UI::TypeOfPopup::NOT_ENOUGH_GOLD, false));
        return;
    }
    CustomizationManager* manager = CustomizationManager::Instance();
    {
        // The gold and what it bought are stored together: a kill in between loses neither.
        engine::StoreBatch batch = save->Batch();
        save->SetMoney(save->Money() - offer.price);
        switch (SelectedCustomization) {
            case TypeOfCustomization::Driver:
                manager->CurrentDriver()->Unlocked = true;
                break;
            case TypeOfCustomization::Paint:
                manager->CurrentCar()->CurrentCarPaint()->Unlocked = true;
                break;
            case TypeOfCustomization::Car:
                manager->CurrentCar()->Unlocked = true;
                break;
            default:
                break;
        }
        save->SaveCustomizationData();
        batch.Commit();
    }
    AudioManager::Instance()->PlayBuySound();
    SwitchButtons(true);
}

void GaragePanel::ResetCar() {
    if (theCar) {
        engine::DestroyImmediate(&theCar->gameObject());
    }
    theCar.Reset();
}

void GaragePanel::ResetDriver() {
    if (theDriver) {
        engine::DestroyImmediate(&theDriver->gameObject());
    }
    theDriver.Reset();
}

void GaragePanel::ResetAll() {
    ResetCar();
    ResetDriver();
}

void GaragePanel::KeepOwnedSelection() {
    CustomizationManager* manager = CustomizationManager::Instance();
    for (CarCustomization* bus : manager->carData) {
        CarCustomization::CarPaintCustomization* paint = PaintAt(*bus, bus->CurrentCarPaintIndex());
        if (paint != nullptr && !paint->Unlocked) {
            bus->SetCurrentCarPaintIndex(0);
        }
    }
    if (manager->CurrentCar() != nullptr && !manager->CurrentCar()->Unlocked &&
        manager->CarDataLength() > 0) {
        manager->SetSelectedCar(0);
        manager->SetCurrentCar(manager->carData.front());
    }
    if (manager->CurrentDriver() != nullptr && !manager->CurrentDriver()->Unlocked &&
        manager->DriverLength() > 0) {
        manager->SetSelectedDriver(0);
        manager->SetCurrentDriver(manager->drivers.front());
    }
    SaveSelectionIfOwned();
}

void GaragePanel::SaveSelectionIfOwned() {
    CustomizationManager* manager = CustomizationManager::Instance();
    CarCustomization* bus = manager->CurrentCar();
    DriverCustomization* driver = manager->CurrentDriver();
    if (bus == nullptr || !bus->Unlocked || driver == nullptr || !driver->Unlocked) {
        return;
    }
    CarCustomization::CarPaintCustomization* paint = PaintAt(*bus, bus->CurrentCarPaintIndex());
    if (paint != nullptr && !paint->Unlocked) {
        return;
    }
    SaveScore::Instance()->SaveCustomizationData();
}

void GaragePanel::ShowCameras(bool garage) {
    SetActiveIfDiffers(garageCamera, garage);
    SetActiveIfDiffers(menuCamera, !garage);
}

void GaragePanel::UpdateCaption() {
    if (!captionText) {
        return;
    }
    CustomizationManager* manager = CustomizationManager::Instance();
    std::string caption;
    switch (SelectedCustomization) {
        case TypeOfCustomization::Car:
            if (manager->CurrentCar() != nullptr) {
                caption = manager->CurrentCar()->NameOfTheCar();
            }
            break;
        case TypeOfCustomization::Paint:
            if (manager->CurrentCar() != nullptr) {
                caption = "Paint " +
                          std::to_string(manager->CurrentCar()->CurrentCarPaintIndex() + 1) +
                          " of " + std::to_string(manager->CurrentCar()->CarPaintLength());
            }
            break;
        case TypeOfCustomization::Driver:
            if (manager->CurrentDriver() != nullptr) {
                caption = manager->CurrentDriver()->nameOfTheDriver;
            }
            break;
        default:
            break;
    }
    captionText->text = caption;
}
