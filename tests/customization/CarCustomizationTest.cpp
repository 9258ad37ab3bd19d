#include "customization/CarCustomization.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CustomizationFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

std::vector<bool> PaintFlags(const CarCustomization& car) {
    std::vector<bool> flags;
    for (const auto& paint : car.CarPaints()) {
        flags.push_back(paint.Unlocked);
    }
    return flags;
}

void SetPaintFlags(CarCustomization& car, const std::vector<bool>& flags) {
    for (size_t i = 0; i < flags.size(); ++i) {
        car.carPaints[i].Unlocked = flags[i];
    }
}

glm::vec4 Paint(const CarCustomization& car, int index) {
    return car.CarPaints()[static_cast<size_t>(index)].PaintColor().ToVec4();
}

}  // namespace

TEST_F(CustomizationTest, SaveStringHoldsOnlyThePaintFieldOfAnUnlockedBus) {
    struct Case {
        const char* name;
        bool unlocked;
        std::vector<bool> paints;
        int currentPaint;
        std::string expected;
    };
    const Case cases[] = {
        {"locked", false, {true, false, true}, 2, ""},
        {"no paints", true, {}, 0, "|||||||"},
        {"three paints", true, {true, false, true}, 2, "|2>1>0>1||||||"},
        {"one paint", true, {false}, 0, "|0>0||||||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarCustomization& car = MakeCar(static_cast<int>(c.paints.size()), c.unlocked);
        SetPaintFlags(car, c.paints);
        car.SetCurrentCarPaintIndex(c.currentPaint);
        EXPECT_EQ(car.GetSaveString(), c.expected);
    }
}

TEST_F(CustomizationTest, ReadingABusStringRestoresOwnershipAndPaints) {
    struct Case {
        const char* name;
        int paintCount;
        std::string saveString;
        bool unlocked;
        std::vector<bool> paints;  // authored: {true, false, true, ...} cut to paintCount
        int currentPaint;          // start value 5 shows an untouched index
        std::optional<std::string> error;
    };
    const std::string notSeven = "String Array was not 7, save string is: ";
    const Case cases[] = {
        {"empty keeps authored state", 3, "", false, {true, false, true}, 5, {}},
        {"no paints", 0, "|||||||", true, {}, 0, {}},
        {"full", 3, "|2>0>1>0||||||", true, {false, true, false}, 2, {}},
        {"fewer flags keep the rest", 3, "|1>0||||||", true, {false, false, true}, 1, {}},
        {"extra flags ignored", 2, "|0>0>1>1>1||||||", true, {false, true}, 0, {}},
        {"unparsed flag locks", 2, "|0>x>1||||||", true, {false, true}, 0, {}},
        {"flag 2 locks", 2, "|0>2> 1 ||||||", true, {false, true}, 0, {}},
        {"unparsed index reads 0", 2, "|abc>1>1||||||", true, {true, true}, 0, {}},
        {"index beyond the list kept", 2, "|7>1>1||||||", true, {true, true}, 7, {}},
        {"seven fields",
         3,
         "|1>0>0>0|||||",
         true,
         {true, false, true},
         5,
         notSeven + "|1>0>0>0|||||"},
        {"nine fields",
         3,
         "|1>0>0>0|||||||",
         true,
         {true, false, true},
         5,
         notSeven + "|1>0>0>0|||||||"},
        {"no bars", 3, "1>0>0>0", true, {true, false, true}, 5, notSeven + "1>0>0>0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarCustomization& car = MakeCar(c.paintCount, false);
        std::vector<bool> authored = {true, false, true};
        authored.resize(static_cast<size_t>(c.paintCount));
        SetPaintFlags(car, authored);
        car.SetCurrentCarPaintIndex(5);
        LogCapture log;
        car.SetDataAccordingToSaveString(c.saveString);
        EXPECT_EQ(car.Unlocked, c.unlocked);
        EXPECT_EQ(PaintFlags(car), c.paints);
        EXPECT_EQ(car.CurrentCarPaintIndex(), c.currentPaint);
        EXPECT_EQ(car.CurrentCarPaint(), nullptr);  // reading never applies a paint
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, *c.error));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        }
    }
}

TEST_F(CustomizationTest, BusStringRoundTrips) {
    CarCustomization& saved = MakeCar(4);
    SetPaintFlags(saved, {true, true, false, true});
    saved.SetCurrentCarPaintIndex(3);
    CarCustomization& loaded = MakeCar(4, false);
    loaded.SetDataAccordingToSaveString(saved.GetSaveString());
    EXPECT_TRUE(loaded.Unlocked);
    EXPECT_EQ(PaintFlags(loaded), PaintFlags(saved));
    EXPECT_EQ(loaded.GetSaveString(), "|3>1>1>0>1||||||");
}

TEST_F(CustomizationTest, BoolTextIsOneOrZero) {
    EXPECT_EQ(CarCustomization::boolToString(true), "1");
    EXPECT_EQ(CarCustomization::boolToString(false), "0");
    for (const char* yes : {"1", " 1", "+1", "01"}) {
        EXPECT_TRUE(CarCustomization::stringToBool(yes)) << yes;
    }
    for (const char* no : {"0", "", "2", "-1", "true", "1.0", "1x"}) {
        EXPECT_FALSE(CarCustomization::stringToBool(no)) << no;
    }
}

TEST_F(CustomizationTest, CountsAreCachedOnFirstUse) {
    CarCustomization& car = MakeCar(3);
    EXPECT_EQ(car.CarPaintLength(), 3);
    car.carPaints.emplace_back();  // lists never change in play; the cache shows it is kept
    EXPECT_EQ(car.CarPaintLength(), 3);
    EXPECT_EQ(car.DecalsLength(), 2);
    EXPECT_EQ(car.RoofAccesoriesLength(), 2);
    EXPECT_EQ(car.WheelsLength(), 2);
    EXPECT_EQ(car.GlassesLength(), 0);
    EXPECT_EQ(car.NeonsLength(), 0);
}

TEST_F(CustomizationTest, CreatingABusAppliesTheWholeSelectionToTheCopy) {
    CarCustomization& car = MakeCar(3);
    engine::GameObject* busTemplate = &car.CarPrefab()->gameObject();
    auto* templateBehaviour = busTemplate->GetComponent<CustomizeBehaviour>();
    std::shared_ptr<engine::Material> templatePaint = templateBehaviour->body->materials[1];
    const engine::Color wheelColor(0.2f, 0.3f, 0.4f, 1.0f);

    CarController* controller =
        car.InstantiateCarController(2, 1, 0, 0, wheelColor, 4, 4, "BUS 42");
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller, car.CarPrefab().Get());
    engine::GameObject* bus = &controller->gameObject();
    CustomizeBehaviour* behaviour = car.currentBehaviour.Get();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(&behaviour->gameObject(), bus);

    // Paint and decal on material 1 of the copy only; the trim and the template keep theirs.
    EXPECT_EQ(car.CurrentCarPaintIndex(), 2);
    EXPECT_EQ(car.CurrentCarPaint(), &car.CarPaints()[2]);
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 2));
    EXPECT_EQ(PaintMaterial(car).GetTexture("_DecalMap"), car.Decals()[1].DecalTexture());
    EXPECT_EQ(car.CurrentDecal(), &car.Decals()[1]);
    EXPECT_FALSE(behaviour->body->materials[0]->HasColor("_Color") &&
                 behaviour->body->materials[0]->color() == Paint(car, 2));
    EXPECT_EQ(templateBehaviour->body->materials[1], templatePaint);
    EXPECT_NE(templatePaint->color(), Paint(car, 2));

    // The lamp takes the placeholder's place and pose; the placeholder goes at the frame's end.
    engine::GameObject* placeholder = &bus->transform().Find("Body/RoofPlaceholder")->gameObject();
    engine::Ref<engine::GameObject> oldRoof = placeholder;
    engine::GameObject* lamp = behaviour->RoofAccesory.Get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_NE(lamp, placeholder);
    EXPECT_EQ(lamp->name, "Lamp");
    EXPECT_EQ(lamp->transform().parent(), &behaviour->body->transform());
    EXPECT_EQ(lamp->transform().localPosition(), glm::vec3(0.0f, 3.0f, -1.0f));
    EXPECT_NEAR(lamp->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(lamp->transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(car.CurrentRoofAccesory(), &car.RoofAccesories()[0]);

    // Rims replace both wheels in place, the empty entry stays empty, and the colour reaches
    // every material of the new wheels.
    ASSERT_EQ(behaviour->wheels.size(), 3u);
    EXPECT_FALSE(behaviour->wheels[1]);
    std::vector<engine::Ref<engine::GameObject>> oldWheels;
    for (size_t i : {size_t{0}, size_t{2}}) {
        engine::MeshRenderer* wheel = behaviour->wheels[i].Get();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->gameObject().name, "Rim");
        EXPECT_EQ(wheel->transform().parent(), &bus->transform());
        EXPECT_EQ(wheel->transform().localPosition().x, i == 0 ? -1.0f : 1.0f);
        ASSERT_EQ(wheel->materials.size(), 1u);
        EXPECT_EQ(wheel->materials[0]->color(), wheelColor.ToVec4());
    }
    EXPECT_EQ(car.CurrentWheelColor(), wheelColor);
    auto* rimTemplate = car.Wheels()[0].WheelObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_NE(rimTemplate->materials[0]->color(), wheelColor.ToVec4());

    // Plates show the text; the empty entry is skipped.
    EXPECT_EQ(behaviour->licenseTexts[0]->text, "BUS 42");
    EXPECT_EQ(behaviour->licenseTexts[1]->text, "BUS 42");
    EXPECT_EQ(car.currentLicensePlateText, "BUS 42");

    // Glass and neon are taken but not applied.
    EXPECT_EQ(car.CurrentGlassIndex(), 0);
    EXPECT_EQ(car.CurrentNeon(), nullptr);

    Frame();
    EXPECT_FALSE(oldRoof);
    EXPECT_EQ(bus->transform().Find("Body/RoofPlaceholder"), nullptr);
    EXPECT_EQ(bus->GetComponentsInChildren<engine::MeshRenderer>().size(), 4u);  // body, lamp, rims
}

TEST_F(CustomizationTest, QuickCreationUsesTheCurrentSelection) {
    CarCustomization& car = MakeCar(3);
    car.SetCurrentCarPaintIndex(1);
    car.SetCurrentRoofAccesoryIndex(1);
    car.SetCurrentWheelIndex(1);
    car.SetCurrentWheelColor(engine::Color::Red);
    car.currentLicensePlateText = "QUICK";
    engine::GameObject* bus = car.QuickInstantiateCar();
    ASSERT_NE(bus, nullptr);
    EXPECT_NE(bus->GetComponent<CarController>(), nullptr);
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 1));
    EXPECT_EQ(car.currentBehaviour->licenseTexts[0]->text, "QUICK");
    // An option without an object leaves an empty object on the roof and on the axles.
    engine::GameObject* roof = car.currentBehaviour->RoofAccesory.Get();
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(roof->transform().localPosition(), glm::vec3(0.0f, 3.0f, -1.0f));
    for (const auto& wheel : car.currentBehaviour->wheels) {
        EXPECT_FALSE(wheel);
    }
    EXPECT_EQ(car.CurrentWheel(), &car.Wheels()[1]);

    CarController* controller = car.QuickInstantiateCarController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&car.currentBehaviour->gameObject(), &controller->gameObject());
}

TEST_F(CustomizationTest, ReselectingTheCurrentOptionNeedsReset) {
    CarCustomization& car = MakeCar(3);
    car.InstantiateCar(0, 0, 0, 0, engine::Color::Blue, 0, 0, "A");
    engine::Material& paint = PaintMaterial(car);
    CustomizeBehaviour& behaviour = *car.currentBehaviour;
    engine::Ref<engine::GameObject> roof = behaviour.RoofAccesory;
    engine::Ref<engine::MeshRenderer> wheel = behaviour.wheels[0];
    const glm::vec4 marker(0.9f, 0.8f, 0.7f, 0.6f);
    paint.SetColor(marker);
    behaviour.wheels[0]->materials[0]->SetColor(marker);
    behaviour.licenseTexts[0]->text = "changed";

    car.CustomizePaint(false, 0);
    car.CustomizeRoofAccesory(false, 0);
    car.CustomizeWheels(false, 0);
    car.CustomizeColorWheels(false, engine::Color::Blue);
    car.CustomizeLicensePlate(false, "A");
    EXPECT_EQ(paint.color(), marker);
    EXPECT_EQ(behaviour.RoofAccesory, roof);
    EXPECT_EQ(behaviour.wheels[0], wheel);
    EXPECT_EQ(behaviour.wheels[0]->materials[0]->color(), marker);
    EXPECT_EQ(behaviour.licenseTexts[0]->text, "changed");

    car.CustomizePaint(true, 0);
    car.CustomizeColorWheels(true, engine::Color::Blue);
    car.CustomizeLicensePlate(true, "A");
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 0));
    EXPECT_EQ(behaviour.wheels[0]->materials[0]->color(), engine::Color::Blue.ToVec4());
    EXPECT_EQ(behaviour.licenseTexts[0]->text, "A");

    car.SetToCurrentCustomization();  // roof and wheels are replaced again
    EXPECT_NE(behaviour.RoofAccesory, roof);
    EXPECT_NE(behaviour.wheels[0], wheel);
}

TEST_F(CustomizationTest, InvalidChoicesChangeNothing) {
    CarCustomization& car = MakeCar(3);
    car.InstantiateCar(1, 0, 0, 0, engine::Color::White, 0, 0, "");
    CustomizeBehaviour& behaviour = *car.currentBehaviour;
    engine::Ref<engine::GameObject> roof = behaviour.RoofAccesory;
    for (int index : {-1, 3, 100}) {
        car.CustomizePaint(true, index);
        car.CustomizeDecal(true, index);
        car.CustomizeRoofAccesory(true, index);
        car.CustomizeWheels(true, index);
    }
    EXPECT_EQ(car.CurrentCarPaintIndex(), 1);
    EXPECT_EQ(car.CurrentCarPaint(), &car.CarPaints()[1]);
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 1));
    EXPECT_EQ(car.CurrentDecalIndex(), 0);
    EXPECT_EQ(behaviour.RoofAccesory, roof);

    // A body material index outside the body's materials leaves paint and decal as they were.
    for (int number : {2, -1}) {
        behaviour.bodyMaterialNumber = number;
        car.CustomizePaint(true, 2);
        car.CustomizeDecal(true, 1);
        EXPECT_EQ(car.CurrentCarPaintIndex(), 1);
        EXPECT_EQ(car.CurrentCarPaint(), &car.CarPaints()[1]);
        EXPECT_EQ(car.CurrentDecal(), &car.Decals()[0]);
    }
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 1));
}

TEST_F(CustomizationTest, SavedPaintBeyondTheListIsNotApplied) {
    CarCustomization& car = MakeCar(2, false);
    car.SetDataAccordingToSaveString("|7>1>1||||||");
    car.QuickInstantiateCar();
    EXPECT_EQ(car.CurrentCarPaintIndex(), 7);
    EXPECT_EQ(car.CurrentCarPaint(), nullptr);
    EXPECT_EQ(PaintMaterial(car).color(), glm::vec4(1.0f));  // as authored
}

TEST_F(CustomizationTest, OptionsActOnTheBusCreatedLast) {
    CarCustomization& car = MakeCar(3);
    engine::GameObject* first = car.InstantiateCar(0, 0, 0, 0, engine::Color::White, 0, 0, "");
    engine::Material& firstPaint = *first->GetComponent<CustomizeBehaviour>()->body->materials[1];
    engine::GameObject* second = car.InstantiateCar(0, 0, 0, 0, engine::Color::White, 0, 0, "");
    EXPECT_EQ(&car.currentBehaviour->gameObject(), second);
    car.CustomizePaint(false, 2);
    car.CustomizeLicensePlate(false, "SECOND");
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 2));
    EXPECT_EQ(firstPaint.color(), Paint(car, 0));
    EXPECT_EQ(first->GetComponent<CustomizeBehaviour>()->licenseTexts[0]->text, "");
}

TEST_F(CustomizationTest, ResetRemovesTheBusAndForgetsTheAppliedOptions) {
    CarCustomization& car = MakeCar(3);
    car.SetCurrentCarPaintIndex(2);
    car.SetCurrentDecalIndex(1);
    car.currentLicensePlateText = "OLD";
    engine::Ref<engine::GameObject> bus = car.QuickInstantiateCar();
    EXPECT_EQ(car.CurrentWheelColor(), engine::Color::Clear);

    car.Reset();
    EXPECT_FALSE(car.currentBehaviour);
    EXPECT_EQ(car.CurrentCarPaint(), nullptr);
    EXPECT_EQ(car.CurrentDecal(), nullptr);
    EXPECT_EQ(car.CurrentRoofAccesory(), nullptr);
    EXPECT_EQ(car.CurrentWheel(), nullptr);
    EXPECT_EQ(car.CurrentGlass(), nullptr);
    EXPECT_EQ(car.CurrentNeon(), nullptr);
    EXPECT_EQ(car.currentLicensePlateText, "");
    EXPECT_EQ(car.CurrentWheelColor(), engine::Color::White);
    EXPECT_EQ(car.CurrentCarPaintIndex(), 2);
    EXPECT_EQ(car.CurrentDecalIndex(), 1);
    Frame();
    EXPECT_FALSE(bus);
    car.Reset();  // nothing left to remove

    car.QuickInstantiateCar();
    EXPECT_EQ(car.currentBehaviour->wheels[0]->materials[0]->color(),
              engine::Color::White.ToVec4());
    EXPECT_EQ(PaintMaterial(car).color(), Paint(car, 2));
}

TEST_F(CustomizationTest, StartWheelColourIsTransparentBlackOnEveryWheelMaterial) {
    CarCustomization& car = MakeCar(1);
    car.SetCurrentWheelIndex(-1);  // keep the authored two-material wheels
    car.QuickInstantiateCar();
    for (const auto& wheel : car.currentBehaviour->wheels) {
        if (!wheel) {
            continue;
        }
        ASSERT_EQ(wheel->materials.size(), 2u);
        for (const auto& material : wheel->materials) {
            EXPECT_EQ(material->color(), glm::vec4(0.0f));
        }
    }
}

TEST_F(CustomizationTest, TemplateWithoutCustomizeBehaviourGetsOneAfterAnError) {
    CarCustomization& car = MakeCar(2, true, false);
    LogCapture log;
    engine::GameObject* bus = car.QuickInstantiateCar();
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Expected to find component of type "
                             "CustomizeBehaviour but found none"));
    EXPECT_EQ(car.currentBehaviour.Get(), bus->GetComponent<CustomizeBehaviour>());
    // With no body, wheels or plates the options only move the selection where they can.
    car.CustomizeRoofAccesory(false, 1);
    car.CustomizePaint(false, 1);
    EXPECT_EQ(car.CurrentRoofAccesoryIndex(), 1);
    EXPECT_EQ(car.CurrentCarPaint(), nullptr);
}

TEST_F(CustomizationTest, BusWithoutTemplateIsNotCreated) {
    CarCustomization car;
    LogCapture log;
    EXPECT_EQ(car.QuickInstantiateCar(), nullptr);
    EXPECT_EQ(car.QuickInstantiateCarController(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}
