#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/net/LoopbackHttpServer.h"

using engine::WebLimits;
using engine::WebRequest;
using Result = WebRequest::Result;

namespace {

WebLimits ShortLimits() {
    WebLimits limits;
    limits.connectTimeoutMs = 1000;
    limits.totalTimeoutMs = 2000;
    return limits;
}

// Polls the way frames would, a few milliseconds apart; the deadline only keeps a broken
// request from hanging the test.
bool WaitUntilDone(const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

class WebRequestTest : public ::testing::Test {
protected:
    // The loopback server must be reached directly, whatever proxy the machine names.
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
    }
    void TearDown() override { WebRequest::Shutdown(); }

    size_t RequestsTo(const std::string& path) const {
        size_t count = 0;
        for (const std::string& target : server.Requests()) {
            count += target.substr(0, target.find('?')) == path ? 1 : 0;
        }
        return count;
    }

    LoopbackHttpServer server;
};

TEST_F(WebRequestTest, AnAnswerIsHandedOverInALaterPollAndMayFillTheCapExactly) {
    const std::string body = "https://example.org/game-zr-https://example.org/banner.png-zr-x";
    server.Respond("/descriptor", 200, {{"Content-Type", "text/plain"}}, body);
    WebLimits limits = ShortLimits();
    limits.maxBytes = body.size();
    const auto request = WebRequest::Get(server.Url("/descriptor"), limits);
    EXPECT_FALSE(request->isDone()) << "the frame that asked never sees the result";
    EXPECT_EQ(request->result(), Result::InProgress);
    ASSERT_TRUE(WaitUntilDone(*request));
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), body);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->url(), server.Url("/descriptor"));
}

TEST_F(WebRequestTest, TheQueryStringArrivesAsSent) {
    server.Respond("/md.request.php", 200, {}, "ok");
    const std::string target = "/md.request.php?s=0123abcd&rt=android_app&listads=&c.mraid=1&u=" +
                               WebRequest::EscapeURL("a b&c=d");
    const auto request = WebRequest::Get(server.Url(target), ShortLimits());
    ASSERT_TRUE(WaitUntilDone(*request));
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{target});
}

TEST_F(WebRequestTest, HostileAnswersFailWithoutKeepingAnyOfTheirBody) {
    server.Respond("/error", 500, {}, std::string(1024 * 1024, 'e'));
    server.HugeBody("/huge-declared", 50u * 1024 * 1024, true);
    server.HugeBody("/huge-undeclared", 50u * 1024 * 1024, false);
    server.Respond("/fat-headers", 200,
                   {{"X-A", std::string(30000, 'a')},
                    {"X-B", std::string(30000, 'b')},
                    {"X-C", std::string(30000, 'c')}},
                   "small");
    server.NeverAnswer("/silent");
    server.ResetMidBody("/reset", 10000, "the first part");
    server.Respond("/short", 200, {{"Content-Length", "1000"}}, "fewer bytes than promised");
    server.Redirect("/to-file", "file:///etc/passwd");
    server.Redirect("/loop", "/loop");
    struct Case {
        const char* path;
        Result result;
        const char* errorPart;  // ours, or the telling word of curl's message
    };
    const Case cases[] = {
        {"/missing", Result::ProtocolError, "404"},
        {"/error", Result::ProtocolError, "500"},
        {"/huge-declared", Result::DataProcessingError, "larger than"},
        {"/huge-undeclared", Result::DataProcessingError, "larger than"},
        {"/fat-headers", Result::DataProcessingError, "headers are larger than"},
        {"/silent", Result::ConnectionError, "timed out"},
        {"/reset", Result::ConnectionError, "reset"},
        {"/short", Result::ConnectionError, "closed"},
        {"/to-file", Result::ConnectionError, "\"file\""},
        {"/loop", Result::ConnectionError, "redirects"},
    };
    const WebLimits limits = ShortLimits();
    const long peakBefore = PeakMemoryKb();
    // All at once: the worker carries many transfers, and the timeouts overlap.
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (const Case& c : cases) {
        requests.push_back(WebRequest::Get(server.Url(c.path), limits));
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        const Case& c = cases[i];
        const WebRequest& request = *requests[i];
        ASSERT_TRUE(WaitUntilDone(request)) << c.path;
        EXPECT_EQ(request.result(), c.result) << c.path << ": " << request.error();
        EXPECT_EQ(request.text(), "") << c.path;
        EXPECT_NE(request.error(), "") << c.path;
        EXPECT_NE(request.error().find(c.errorPart), std::string::npos)
            << c.path << ": " << request.error();
    }
    // Loose enough for sanitizer builds; one held body alone would pass 50 MB.
    EXPECT_LT(PeakMemoryKb() - peakBefore, 48 * 1024) << "a 50 MB body was held";
    EXPECT_EQ(requests[0]->responseCode(), 404);
    EXPECT_EQ(RequestsTo("/loop"), static_cast<size_t>(limits.maxRedirects) + 1)
        << "the loop is followed only as far as the redirect cap";
}

TEST_F(WebRequestTest, RefusedAddressesFailWithoutTouchingTheNetwork) {
    const std::string port = std::to_string(server.Port());
    const std::string urls[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/plain,x",
        "/relative",
        "ftp://127.0.0.1:" + port + "/",
        "http://127.0.0.1:" + port + "/a b",
        "https://",
        "",
    };
    for (const std::string& url : urls) {
        const auto request = WebRequest::Get(url, ShortLimits());
        EXPECT_FALSE(request->isDone()) << url;
        ASSERT_TRUE(WaitUntilDone(*request)) << url;
        EXPECT_EQ(request->result(), Result::ConnectionError) << url;
        EXPECT_NE(request->error().find("refused the address"), std::string::npos)
            << url << ": " << request->error();
        EXPECT_EQ(request->text(), "") << url;
        EXPECT_EQ(request->responseCode(), 0) << url;
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(WebRequestTest, RedirectsToAnotherWebAddressAreFollowed) {
    server.Redirect("/old", "/new");
    server.Redirect("/elsewhere", server.Url("/new?from=elsewhere"), 301);
    server.Respond("/new", 200, {}, "moved here");
    for (const char* path : {"/old", "/elsewhere"}) {
        const auto request = WebRequest::Get(server.Url(path), ShortLimits());
        ASSERT_TRUE(WaitUntilDone(*request)) << path;
        EXPECT_EQ(request->result(), Result::Success) << path << ": " << request->error();
        EXPECT_EQ(request->responseCode(), 200) << path;
        EXPECT_EQ(request->text(), "moved here") << path;
    }
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"/old", "/new", "/elsewhere", "/new?from=elsewhere"}));
}

TEST_F(WebRequestTest, DroppingHandlesMidTransferLeavesTheWorkerServing) {
    server.NeverAnswer("/silent");
    server.HugeBody("/huge", 50u * 1024 * 1024, false);
    server.Respond("/after", 200, {}, "still here");
    WebLimits patient = ShortLimits();
    patient.totalTimeoutMs = 60000;
    patient.maxBytes = 100u * 1024 * 1024;
    auto silent = WebRequest::Get(server.Url("/silent"), patient);
    auto huge = WebRequest::Get(server.Url("/huge"), patient);
    ASSERT_TRUE(server.WaitForRequests(2));
    silent.reset();
    huge.reset();
    const auto after = WebRequest::Get(server.Url("/after"), ShortLimits());
    ASSERT_TRUE(WaitUntilDone(*after));
    EXPECT_EQ(after->text(), "still here") << after->error();
}

TEST_F(WebRequestTest, ShutdownCancelsAHangingTransferAndGetStartsAgain) {
    server.NeverAnswer("/silent");
    server.Respond("/after", 200, {}, "back");
    WebLimits patient = ShortLimits();
    patient.totalTimeoutMs = 60000;
    const auto silent = WebRequest::Get(server.Url("/silent"), patient);
    ASSERT_TRUE(server.WaitForRequests(1));
    WebRequest::Shutdown();
    ASSERT_TRUE(WaitUntilDone(*silent));
    EXPECT_EQ(silent->result(), Result::ConnectionError);
    EXPECT_EQ(silent->error(), "the request was cancelled");
    WebRequest::Shutdown();  // nothing left to stop
    const auto after = WebRequest::Get(server.Url("/after"), ShortLimits());
    ASSERT_TRUE(WaitUntilDone(*after));
    EXPECT_EQ(after->text(), "back") << after->error();
}

TEST_F(WebRequestTest, EngineShutdownStopsTheWorker) {
    server.NeverAnswer("/silent");
    WebLimits patient = ShortLimits();
    patient.totalTimeoutMs = 60000;
    const auto silent = WebRequest::Get(server.Url("/silent"), patient);
    ASSERT_TRUE(server.WaitForRequests(1));
    engine::Engine::Shutdown();
    ASSERT_TRUE(WaitUntilDone(*silent));
    EXPECT_EQ(silent->error(), "the request was cancelled");
}

// The program may end with a transfer in flight and a handle that outlives the exit hook.
TEST(WebRequestDeathTest, ExitingWithATransferInFlightIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, no inherited threads
    EXPECT_EXIT(
        {
            // Made before the first Get, so they are destroyed after the worker's exit hook.
            static LoopbackHttpServer server;
            static std::unique_ptr<WebRequest> held;
            server.NeverAnswer("/silent");
            WebLimits patient = ShortLimits();
            patient.totalTimeoutMs = 60000;
            held = WebRequest::Get(server.Url("/silent"), patient);
            std::fprintf(stderr, "%s\n", server.WaitForRequests(1) ? "in flight" : "no request");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "in flight");
}

TEST(WebRequest, EscapeUrlKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},         {"a b", "a%20b"},
        {"&=?#/+%", "%26%3D%3F%23%2F%2B%25"}, {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\n", 2), "%00%0A"},   {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebRequest::EscapeURL(c.text), c.escaped) << c.escaped;
    }
}
