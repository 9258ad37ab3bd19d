/*
 * Runs the house banner against an HTTP server inside the test process, from the descriptor
 * request through the picture to the address a click opens. The fixture points the global
 * promotion settings at that server, builds a banner object and steps engine frames until its
 * requests end. One test follows the good path, one runs with no server set, and a table feeds in
 * bad answers and checks the log. SetUp and TearDown reset the engine, application and settings,
 * because these are shared by the whole process. The PNG writer is compiled into this file with
 * static linkage, so its functions cannot clash with another copy.
 */
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "ads/HouseAd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ads/PromotionSettings.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Application.h"
#include "engine/object/Objects.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace {

// A PNG of `width` x `height`: the left half red, the right half blue.
std::string TwoColourPng(int width, int height) {
    // Three bytes per pixel with no padding between rows: 64 x 32 takes 6144 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stored one after another, so in a 64 pixel wide image the pixel (1, 1)
            // starts at byte (64 + 1) * 3 = 195.
            unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 3)];
            // Integer division gives the middle column of an odd width to the blue half.
            const bool left = x < width / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
        }
    }
    std::string png;
    // The writer takes a plain function pointer, so the lambda cannot capture and the string
    // travels through the context argument. The callback appends rather than assigns, so the
    // result is whole however many pieces it comes in. The last argument is the length of a row in
    // bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &png, width, height, 3, pixels.data(), width * 3);
    return png;
}

// Looks for a substring within single messages; text spread over two entries is not found, and an
// empty log gives false even for an empty part.
bool Contains(const engine::LogCapture& log, std::string_view part) {
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

class HouseAdTest : public ::testing::Test {
protected:
    // Settings go back to their defaults before the server's address is put in, so nothing set by
    // an earlier test carries over.
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        engine::Application::Reset();
        // The loopback server is reached directly whatever the machine's proxy settings.
        for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(proxy);
        }
        // Opening an address starts a program that does nothing.
        engine::Application::SetUrlOpener("true");
        PromotionSettings::Current() = PromotionSettings();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that got no port.
        ASSERT_NE(server.Port(), 0);
        PromotionSettings::Current().server = server.Url("");
    }
    // The loopback server is a member of the fixture and is destroyed only after TearDown, so the
    // engine and the web requests stop while it still exists.
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::WebRequest::Shutdown();
        engine::Application::Reset();
        PromotionSettings::Current() = PromotionSettings();
    }

    // The starting size of 10 x 10 differs from the 300 x 250 expected later, which lets a test
    // see that the banner resized itself. The object belongs to the engine; the returned pointer
    // must not be used after Engine::Shutdown.
    HouseAd* MakeBanner() {
        engine::GameObject* object = engine::GameObject::Create("PromotionBanner");
        object->AddComponent<engine::RectTransform>()->sizeDelta = {10, 10};
        object->AddComponent<engine::Button>();
        HouseAd* ad = object->AddComponent<HouseAd>();
        // Short limits keep the hostile cases quick.
        for (engine::WebLimits* limits :
             {&ad->descriptorLimits, &ad->imageLimits, &ad->linkLimits}) {
            // A server that never answers costs at most about 1.5 seconds per request, far below
            // the 20 seconds that Settle allows.
            limits->connectTimeoutMs = 1000;
            limits->totalTimeoutMs = 1500;
        }
        return ad;
    }

    // Frames until the banner has no request under way (or a generous real-time limit).
    static void Settle(const HouseAd& ad) {
        // Running out of time is not reported here; the caller's own expectations have to notice
        // it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // One frame runs before Busy is first read, so that a request which starts during a frame
        // is not missed.
        engine::Engine::Step(1.0f / 60.0f);
        while (ad.Busy() && std::chrono::steady_clock::now() < deadline) {
            // The answers arrive in real time, not in frame time, so the loop sleeps between
            // frames instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine::Engine::Step(1.0f / 60.0f);
        }
        // One more frame lets work that follows the end of a request take place before the test
        // looks.
        engine::Engine::Step(1.0f / 60.0f);
    }

    void ServeGoodBanner() {
        // The descriptor has three pieces between "-zr-" markers: one that is ignored, the address
        // for clicks and the address of the picture.
        server.Respond("/md.request.php", 200, {},
                       "ignored-zr-" + server.Url("/click?id=7") + "-zr-" + server.Url("/b.png"));
        server.Respond("/b.png", 200, {{"Content-Type", "image/png"}}, TwoColourPng(64, 32));
        server.Respond("/click", 200, {}, "https://example.org/promoted\n");
    }

    LoopbackHttpServer server;
    engine::LogCapture log;
};

// The number of pieces is the number of markers plus one, so empty text gives one empty piece and
// two adjoining markers give three. Empty pieces are kept, as dropping them would shift the later
// ones.
TEST(HouseAdSplitTest, DescriptorPiecesSplitOnTheMarker) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {{"", {""}},
                 {"a-zr-b", {"a", "b"}},
                 {"a-zr-b-zr-c", {"a", "b", "c"}},
                 {"-zr--zr-", {"", "", ""}},
                 {"a-zr-b-zr-c-zr-d", {"a", "b", "c", "d"}},
                 {"a-z-r-b", {"a-z-r-b"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(HouseAd::SplitDescriptor(c.text), c.pieces) << c.text;
    }
}

TEST_F(HouseAdTest, GoodAnswersShowTheBannerAndAClickOpensThePromotion) {
    ServeGoodBanner();
    HouseAd* ad = MakeBanner();
    Settle(*ad);
    ASSERT_TRUE(ad->BannerShown());
    // The descriptor's query keys, in the server's order.
    const std::vector<std::string> requests = server.Requests();
    // Only the descriptor and the picture are fetched to show the banner; the click address is not
    // contacted before a click.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0],
              "/md.request.php?s=00000000000000000000000000000000&o=0000000000000000"
              "&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads=&c.mraid=1"
              "&sdk=banner&u_wv=MozillaAndroid");
    EXPECT_EQ(requests[1], "/b.png");
    EXPECT_EQ(ad->bannerurl, server.Url("/click?id=7"));
    // The picture fills the banner's size, its halves where the image has them.
    ASSERT_EQ(ad->bannerimg->width(), 300);
    ASSERT_EQ(ad->bannerimg->height(), 250);
    EXPECT_EQ(ad->bannerimg->format(), engine::Texture::Format::RGB8);
    // The samples lie far from the seam at x = 150, where scaling could mix the two colours.
    EXPECT_EQ(ad->bannerimg->GetPixel(10, 120), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ad->bannerimg->GetPixel(290, 120), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(ad->gameObject().GetComponent<engine::RectTransform>()->sizeDelta,
              glm::vec2(300, 250));

    ad->ButtonClick();
    Settle(*ad);
    // The click address already has a query, so the extra key joins it with "&". The address
    // opened is the body of that answer, without its trailing newline.
    EXPECT_EQ(server.Requests().back(), "/click?id=7&givelink=1");
    EXPECT_EQ(ad->OpenedAddress(), "https://example.org/promoted");

    // Once per object: asking again makes no request.
    const size_t asked = server.Requests().size();
    ad->StartAds();
    Settle(*ad);
    EXPECT_EQ(server.Requests().size(), asked);
}

// The good answers stay in place, so a request made by mistake would reach the server and show up
// in its list.
TEST_F(HouseAdTest, WithoutAServerNothingIsAskedAndNothingShows) {
    ServeGoodBanner();
    PromotionSettings::Current().server.clear();
    HouseAd* ad = MakeBanner();
    Settle(*ad);
    EXPECT_FALSE(ad->BannerShown());
    EXPECT_TRUE(server.Requests().empty());
    ad->ButtonClick();
    Settle(*ad);
    EXPECT_TRUE(server.Requests().empty());
}

// Whatever the server does, the game runs on: no banner, or no address opened, and a log line.
TEST_F(HouseAdTest, HostileAnswersLeaveNoBannerAndOpenNothing) {
    const std::string png = TwoColourPng(8, 8);
    // Each row sets up one bad answer and names the text the log must then hold. Where bannerShown
    // is true, the descriptor and picture are good and the failure comes only with the click.
    const struct {
        const char* name;
        std::function<void(LoopbackHttpServer&)> serve;
        bool bannerShown;
        const char* logged;
    } cases[] = {
        {"two pieces",
         [](LoopbackHttpServer& s) { s.Respond("/md.request.php", 200, {}, "a-zr-b"); }, false,
         "Wrong www.text returned, www text = a-zr-b"},
        {"no marker",
         [](LoopbackHttpServer& s) { s.Respond("/md.request.php", 200, {}, "<html>hi</html>"); },
         false, "Wrong www.text returned, www text = <html>hi</html>"},
        {"server error", [](LoopbackHttpServer& s) { s.Respond("/md.request.php", 500, {}, "x"); },
         false, "the banner's descriptor failed"},
        {"50 MB descriptor", [](LoopbackHttpServer& s) { s.HugeBody("/md.request.php"); }, false,
         "the banner's descriptor failed"},
        {"never answers", [](LoopbackHttpServer& s) { s.NeverAnswer("/md.request.php"); }, false,
         "the banner's descriptor failed"},
        {"reset mid-body",
         [](LoopbackHttpServer& s) { s.ResetMidBody("/md.request.php", 1000, "a-zr-http://x"); },
         false, "the banner's descriptor failed"},
        {"redirect to a file",
         [](LoopbackHttpServer& s) { s.Redirect("/md.request.php", "file:///etc/passwd"); }, false,
         "the banner's descriptor failed"},
        {"file picture",
         [](LoopbackHttpServer& s) {
             // The descriptor itself is well formed here, so the refusal concerns the picture's
             // address alone.
             s.Respond("/md.request.php", 200, {},
                       "a-zr-" + s.Url("/click?i=1") + "-zr-file:///etc/passwd");
         },
         false, "only http and https addresses are followed"},
        {"not an image",
         [](LoopbackHttpServer& s) {
             s.Respond("/md.request.php", 200, {},
                       "a-zr-" + s.Url("/click?i=1") + "-zr-" + s.Url("/b.png"));
             s.Respond("/b.png", 200, {}, "GIF89a but not really an image at all");
         },
         false, "the banner's picture is not an image"},
        {"50 MB picture",
         [](LoopbackHttpServer& s) {
             s.Respond("/md.request.php", 200, {},
                       "a-zr-" + s.Url("/click?i=1") + "-zr-" + s.Url("/b.png"));
             s.HugeBody("/b.png");
         },
         false, "the banner's picture failed"},
        {"picture cut short",
         [png](LoopbackHttpServer& s) {
             s.Respond("/md.request.php", 200, {},
                       "a-zr-" + s.Url("/click?i=1") + "-zr-" + s.Url("/b.png"));
             s.ResetMidBody("/b.png", png.size() * 4, png);
         },
         false, "the banner's picture failed"},
        {"javascript link",
         [png](LoopbackHttpServer& s) {
             s.Respond("/md.request.php", 200, {},
                       "a-zr-" + s.Url("/click?i=1") + "-zr-" + s.Url("/b.png"));
             s.Respond("/b.png", 200, {}, png);
             s.Respond("/click", 200, {}, "javascript:alert(1)");
         },
         true, "refused to open 'javascript:alert(1)'"},
        {"link that redirects to a file",
         [png](LoopbackHttpServer& s) {
             s.Respond("/md.request.php", 200, {},
                       "a-zr-" + s.Url("/click?i=1") + "-zr-" + s.Url("/b.png"));
             s.Respond("/b.png", 200, {}, png);
             s.Redirect("/click", "file:///etc/passwd");
         },
         true, "the promotion's address failed"},
        {"javascript click address",
         [](LoopbackHttpServer& s) {
             // The picture's address is plain http, so the logged refusal can only be about the
             // click address.
             s.Respond("/md.request.php", 200, {},
                       "a-zr-javascript:alert(1)-zr-" + s.Url("/b.png"));
         },
         false, "only http and https addresses are followed"},
    };
    // SetUp runs once for the whole table, so each round clears the engine and the log itself and
    // uses a server of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        log.Clear();
        LoopbackHttpServer hostile;
        PromotionSettings::Current().server = hostile.Url("");
        c.serve(hostile);
        HouseAd* ad = MakeBanner();
        Settle(*ad);
        EXPECT_EQ(ad->BannerShown(), c.bannerShown);
        // The click comes before the log is checked because the link cases fail only then. In the
        // other rows it shows that clicking without a banner opens nothing.
        ad->ButtonClick();
        Settle(*ad);
        EXPECT_TRUE(ad->OpenedAddress().empty());
        EXPECT_TRUE(Contains(log, c.logged)) << "log has no '" << c.logged << "'";
        // The game goes on.
        engine::Engine::Step(1.0f / 60.0f);
    }
}
