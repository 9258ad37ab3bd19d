#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Bounds on one web request. Everything a server sends is outside input: the transfer stops at
// the first limit it meets and the request fails.
struct WebLimits {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 6000;
    size_t maxBytes = 16 * 1024;  // the body; a longer answer fails, nothing of it is kept
    long maxRedirects = 3;        // redirects are followed only to http and https addresses
};

// A web GET run off the frame thread. Start it with Get and poll isDone() from the frame thread
// in later frames; the result never arrives in the frame that asked: the first isDone() after Get
// is always false, and result(), responseCode(), text() and error() show only what isDone() has
// handed over. Dropping the handle cancels the transfer. Only http and https addresses are
// fetched.
class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // no answer, refused, reset, timed out, refused address
        ProtocolError,        // the server answered with an HTTP error status
        DataProcessingError,  // the answer broke a limit (too large)
    };

    static std::unique_ptr<WebRequest> Get(std::string url, const WebLimits& limits = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const;
    bool isDone() const;
    Result result() const;
    long responseCode() const;  // 0 until an answer came
    // The body; empty unless the request succeeded.
    const std::string& text() const;
    // Why it failed, for the log; empty on success.
    const std::string& error() const;

    // Percent-encodes everything but unreserved characters (for query values).
    static std::string EscapeURL(std::string_view text);

    // Cancels every transfer and stops the worker (end of the program, tests). Get starts it again.
    static void Shutdown();

    struct State;  // shared with the worker

private:
    explicit WebRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace engine
