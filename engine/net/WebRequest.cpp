#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/net/Application.h"

namespace engine {

namespace {

// Headers are outside input too; curl bounds one header line, this bounds all of them.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr const char* kUserAgent = "busgame/1.1";
constexpr const char* kCancelled = "the request was cancelled";

}  // namespace

struct WebRequest::State {
    State(std::string address, const WebLimits& bounds) : url(std::move(address)), limits(bounds) {}

    const std::string url;
    const WebLimits limits;

    // Set when the handle is dropped; the worker removes the transfer at its next wake.
    std::atomic<bool> cancelled{false};
    // Set once, after the four fields below are final; they are not written again.
    std::atomic<bool> finished{false};
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string text;
    std::string error;

    // Frame thread only: what isDone() has handed over.
    bool polled = false;
    bool handedOver = false;

    // Worker only: the transfer in flight.
    CURL* easy = nullptr;
    std::string body;
    size_t headerBytes = 0;
    bool tooLarge = false;
    bool headersTooLarge = false;
    char curlError[CURL_ERROR_SIZE] = {};

    void Finish(Result outcome, std::string message) {
        result = outcome;
        error = std::move(message);
        if (outcome == Result::Success) {
            text = std::move(body);
        }
        std::string().swap(body);
        finished.store(true, std::memory_order_release);
    }
};

namespace {

using State = WebRequest::State;

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    State& state = *static_cast<State*>(user);
    const size_t bytes = size * count;
    if (state.cancelled.load(std::memory_order_relaxed)) {
        return 0;
    }
    // Content-Length may be missing or lie, so the cap is kept here, on what really arrives.
    if (bytes > state.limits.maxBytes - state.body.size()) {
        state.tooLarge = true;
        return 0;
    }
    state.body.append(data, bytes);
    return bytes;
}

size_t CountHeader(char* data, size_t size, size_t count, void* user) {
    State& state = *static_cast<State*>(user);
    const size_t bytes = size * count;
    state.headerBytes += bytes;
    if (state.headerBytes > kMaxHeaderBytes) {
        state.headersTooLarge = true;
        return 0;
    }
    return bytes;
}

// Every option that bounds the transfer must take; a libcurl that refuses one gets no transfer.
CURLcode Configure(CURL* easy, State& state) {
    const WebLimits& limits = state.limits;
    // curl reads 0 and negative values as "no limit"; a zero limit here means "as short as can be".
    const long connectMs = std::max(1L, limits.connectTimeoutMs);
    const long totalMs = std::max(1L, limits.totalTimeoutMs);
    const auto maxFileSize = static_cast<curl_off_t>(
        std::min<size_t>(limits.maxBytes, std::numeric_limits<curl_off_t>::max()));
    const CURLcode codes[] = {
        curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str()),
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.curlError),
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, limits.maxRedirects)),
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs),
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs),
        // 0 would mean unlimited to curl; the write callback still refuses every byte then.
        limits.maxBytes > 0 ? curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxFileSize)
                            : CURLE_OK,
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody),
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state),
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CountHeader),
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state),
        // An error page is not the resource; stop before reading its body.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L),
        // We never ask for compression, and never unpack it either: no decompression bombs.
        curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L),
        curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent),
        // Removing a transfer that is still resolving a name must not wait for the resolver.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L),
    };
    for (CURLcode code : codes) {
        if (code != CURLE_OK) {
            return code;
        }
    }
    return CURLE_OK;
}

// The one worker thread. It owns the curl multi handle and every transfer in flight; the frame
// thread only queues requests, flags cancellations and wakes it.
class WebWorker {
public:
    // Made once and never destroyed: a handle dropped by a static destructor after the exit hook
    // still finds a stopped worker rather than a destroyed one.
    static WebWorker& Instance() {
        std::call_once(once_, [] {
            initialised_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
            instance_.store(new WebWorker, std::memory_order_release);
            // Registered after curl (and its TLS library) registered theirs, so it runs first.
            std::atexit([] { instance_.load(std::memory_order_acquire)->Close(); });
        });
        return *instance_.load(std::memory_order_acquire);
    }
    static WebWorker* Existing() { return instance_.load(std::memory_order_acquire); }

    void Start(std::shared_ptr<State> state) {
        std::lock_guard lock(mutex_);
        if (!initialised_) {
            state->Finish(WebRequest::Result::ConnectionError, "the web client did not start");
            return;
        }
        if (closed_ || stopping_) {
            state->Finish(WebRequest::Result::ConnectionError, kCancelled);
            return;
        }
        if (multi_ == nullptr) {
            multi_ = curl_multi_init();
            if (multi_ == nullptr) {
                state->Finish(WebRequest::Result::ConnectionError, "the web client did not start");
                return;
            }
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                curl_multi_cleanup(multi_);
                multi_ = nullptr;
                state->Finish(WebRequest::Result::ConnectionError, "the web client did not start");
                return;
            }
            if (!registeredAtShutdown_) {
                registeredAtShutdown_ = true;
                Engine::AtShutdown([this] {
                    registeredAtShutdown_ = false;
                    Stop();
                });
            }
        }
        incoming_.push_back(std::move(state));
        curl_multi_wakeup(multi_);
    }

    void Wake() {
        std::lock_guard lock(mutex_);
        if (multi_ != nullptr && !stopping_) {
            curl_multi_wakeup(multi_);
        }
    }

    // Cancels every transfer and joins the thread; Start begins a new one.
    void Stop() {
        std::thread thread;
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                return;
            }
            stopping_ = true;
            curl_multi_wakeup(multi_);
            thread = std::move(thread_);
        }
        thread.join();
        std::lock_guard lock(mutex_);
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        stopping_ = false;
    }

private:
    WebWorker() = default;

    // At exit: stop for good, so nothing runs while libraries tear themselves down.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        Stop();
    }

    void Run() {
        while (true) {
            std::vector<std::shared_ptr<State>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    break;
                }
                fresh.swap(incoming_);
            }
            for (auto& state : fresh) {
                Begin(std::move(state));
            }
            DropCancelled();
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            // Waits for sockets, curl's next timer or a wake-up, whichever comes first.
            if (curl_multi_poll(multi_, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        for (auto& state : active_) {
            End(*state);
            state->Finish(WebRequest::Result::ConnectionError, kCancelled);
        }
        active_.clear();
        std::lock_guard lock(mutex_);
        for (auto& state : incoming_) {
            state->Finish(WebRequest::Result::ConnectionError, kCancelled);
        }
        incoming_.clear();
    }

    void Begin(std::shared_ptr<State> state) {
        if (state->cancelled.load()) {
            state->Finish(WebRequest::Result::ConnectionError, kCancelled);
            return;
        }
        state->easy = curl_easy_init();
        if (state->easy == nullptr) {
            state->Finish(WebRequest::Result::ConnectionError, "the web client did not start");
            return;
        }
        const CURLcode code = Configure(state->easy, *state);
        if (code != CURLE_OK) {
            curl_easy_cleanup(state->easy);
            state->easy = nullptr;
            state->Finish(WebRequest::Result::ConnectionError,
                          std::string("cannot set up the request: ") + curl_easy_strerror(code));
            return;
        }
        if (curl_multi_add_handle(multi_, state->easy) != CURLM_OK) {
            curl_easy_cleanup(state->easy);
            state->easy = nullptr;
            state->Finish(WebRequest::Result::ConnectionError, "cannot start the request");
            return;
        }
        active_.push_back(std::move(state));
    }

    void End(State& state) {
        curl_multi_remove_handle(multi_, state.easy);
        curl_easy_cleanup(state.easy);
        state.easy = nullptr;
    }

    void DropCancelled() {
        std::erase_if(active_, [this](const std::shared_ptr<State>& state) {
            if (!state->cancelled.load()) {
                return false;
            }
            End(*state);
            state->Finish(WebRequest::Result::ConnectionError, kCancelled);
            return true;
        });
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The message dies with the handle; keep what we need first.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            const auto it = std::find_if(active_.begin(), active_.end(),
                                         [easy](const auto& state) { return state->easy == easy; });
            if (it == active_.end()) {
                continue;
            }
            std::shared_ptr<State> state = *it;
            active_.erase(it);
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &state->responseCode);
            End(*state);
            Conclude(*state, code);
        }
    }

    static void Conclude(State& state, CURLcode code) {
        using Result = WebRequest::Result;
        const long status = state.responseCode;
        // An error status wins over whatever limit its (unread) body would have broken.
        if (status >= 400) {
            state.Finish(Result::ProtocolError, "HTTP status " + std::to_string(status));
        } else if (state.headersTooLarge) {
            state.Finish(Result::DataProcessingError, "the answer's headers are larger than " +
                                                          std::to_string(kMaxHeaderBytes) +
                                                          " bytes");
        } else if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            state.Finish(
                Result::DataProcessingError,
                "the answer is larger than " + std::to_string(state.limits.maxBytes) + " bytes");
        } else if (code == CURLE_OK) {
            state.Finish(Result::Success, {});
        } else {
            state.Finish(Result::ConnectionError,
                         state.curlError[0] != '\0' ? state.curlError : curl_easy_strerror(code));
        }
    }

    static inline std::once_flag once_;
    static inline std::atomic<WebWorker*> instance_{nullptr};
    static inline bool initialised_ = false;  // written once inside once_

    std::mutex mutex_;
    CURLM* multi_ = nullptr;  // made and freed under mutex_; used by the thread in between
    std::thread thread_;
    bool stopping_ = false;
    bool closed_ = false;
    bool registeredAtShutdown_ = false;  // frame thread only
    std::vector<std::shared_ptr<State>> incoming_;
    std::vector<std::shared_ptr<State>> active_;  // worker only
};

// Never destroyed, so a handle read during static destruction still gets a valid string.
const std::string& Empty() {
    static const auto* empty = new std::string;
    return *empty;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, const WebLimits& limits) {
    auto state = std::make_shared<State>(std::move(url), limits);
    if (Application::IsWebUrl(state->url)) {
        WebWorker::Instance().Start(state);
    } else {
        // No worker, no network: the refusal is handed over like any other result.
        state->Finish(Result::ConnectionError, "refused the address '" + state->url +
                                                   "': only http and https addresses are fetched");
    }
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(state)));
}

WebRequest::WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

WebRequest::~WebRequest() {
    if (state_->finished.load(std::memory_order_acquire)) {
        return;
    }
    state_->cancelled.store(true);
    if (WebWorker* worker = WebWorker::Existing()) {
        worker->Wake();
    }
}

const std::string& WebRequest::url() const {
    return state_->url;
}

bool WebRequest::isDone() const {
    State& state = *state_;
    if (!state.handedOver) {
        // The first poll never sees a result, so neither does the frame that asked.
        if (state.polled && state.finished.load(std::memory_order_acquire)) {
            state.handedOver = true;
        }
        state.polled = true;
    }
    return state.handedOver;
}

WebRequest::Result WebRequest::result() const {
    return state_->handedOver ? state_->result : Result::InProgress;
}

long WebRequest::responseCode() const {
    return state_->handedOver ? state_->responseCode : 0;
}

const std::string& WebRequest::text() const {
    return state_->handedOver ? state_->text : Empty();
}

const std::string& WebRequest::error() const {
    return state_->handedOver ? state_->error : Empty();
}

std::string WebRequest::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                                byte == '.' || byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

void WebRequest::Shutdown() {
    if (WebWorker* worker = WebWorker::Existing()) {
        worker->Stop();
    }
}

}  // namespace engine
