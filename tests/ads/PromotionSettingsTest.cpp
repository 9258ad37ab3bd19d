/*
 * Checks how promotion settings are parsed from text and turned into the descriptor's address. The
 * table pairs each text with the verdict, the resulting server and the start of the error, which
 * names the line at fault.
 */
#include "ads/PromotionSettings.h"

#include <gtest/gtest.h>

#include <string>

TEST(PromotionSettingsTest, ReadsTheSettingsFileAndRefusesWhatIsWrong) {
    const std::string account(32, 'a');
    const std::string app = "0123456789abcdef";
    const struct {
        std::string text;
        bool ok;
        const char* server;
        const char* error;
    } cases[] = {
        {"# promotion\nserver = https://promo.example/ads/\naccount=" + account + "\napp=" + app +
             "\n",
         true, "https://promo.example/ads", ""},
        {"", true, "", ""},
        {"server = file:///etc/passwd\n", false, "", "line 1: the promotion server must be"},
        {"\nserver = http://x/?a=1\n", false, "", "line 2: the promotion server's address must"},
        {"account = 1234\n", false, "", "line 1: the account code must be 32 hexadecimal"},
        {"app = " + std::string(16, 'g') + "\n", false, "", "line 1: the app code must be 16"},
        {"colour = red\n", false, "", "line 1: unknown key 'colour'"},
        {"server\n", false, "", "line 1: expected key = value"},
        {std::string(5000, '#'), false, "", "longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        PromotionSettings settings;
        std::string error;
        EXPECT_EQ(PromotionSettings::Parse(c.text, settings, error), c.ok);
        EXPECT_EQ(settings.server, c.server);
        // Only the beginning is compared; an empty expectation matches any error text.
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        // Empty text is accepted too, but it sets no codes to compare.
        if (c.ok && !c.text.empty()) {
            EXPECT_EQ(settings.accountCode, account);
            EXPECT_EQ(settings.appCode, app);
        }
    }
}

TEST(PromotionSettingsTest, TheDescriptorAddressEncodesTheCodes) {
    PromotionSettings settings;
    settings.server = "http://127.0.0.1:8080";
    settings.accountCode = std::string(32, 'F');
    EXPECT_EQ(settings.DescriptorUrl(),
              "http://127.0.0.1:8080/md.request.php?s=FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
              "&o=0000000000000000&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null"
              "&listads=&c.mraid=1&sdk=banner&u_wv=MozillaAndroid");
}
