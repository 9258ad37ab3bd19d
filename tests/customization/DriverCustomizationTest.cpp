#include "customization/DriverCustomization.h"

#include <gtest/gtest.h>

#include "CustomizationFixture.h"

TEST_F(CustomizationTest, DriverStringIsItsUnlockFlag) {
    DriverCustomization& driver = MakeDriver(true);
    EXPECT_EQ(driver.GetSaveString(), "1");
    driver.Unlocked = false;
    EXPECT_EQ(driver.GetSaveString(), "0");

    struct Case {
        const char* text;
        bool unlocked;
    };
    const Case cases[] = {{"1", true},  {" 1 ", true}, {"0", false},  {"", false},
                          {"2", false}, {"x", false},  {"1.0", false}};
    for (const Case& c : cases) {
        driver.Unlocked = !c.unlocked;
        driver.SetDataAccordingToSaveString(c.text);
        EXPECT_EQ(driver.Unlocked, c.unlocked) << '"' << c.text << '"';
    }
}

TEST_F(CustomizationTest, DriverWithoutTemplateCreatesNothing) {
    DriverCustomization& driver = MakeDriver(true);
    engine::LogCapture log;
    EXPECT_EQ(driver.InstantiateDriver(), nullptr);
    EXPECT_EQ(driver.InstantiateDriverClass<engine::Component>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}
