#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests of web clients, including hostile servers.
//
//     LoopbackHttpServer server;                       // ephemeral port, its own thread
//     server.Respond("/md.request.php", 200, {}, "a-zr-b-zr-c");
//     server.Redirect("/old", "/new");                 // 302 with Location
//     server.HugeBody("/big");                         // 50 MB, streamed until the client hangs up
//     server.NeverAnswer("/hang");                     // reads the request, then says nothing
//     server.ResetMidBody("/cut", 1000, "partial");    // Content-Length 1000, sends 7 bytes, RST
//     auto request = engine::WebRequest::Get(server.Url("/md.request.php?s=1"));
//     ...
//     server.Requests();                               // {"/md.request.php?s=1"}
//
// Routes match the path of the request target (the query is ignored); unknown paths get 404.
// Every request target is recorded in arrival order, query included, so tests can check what a
// client sent. Each connection carries one request and is closed after its answer
// ("Connection: close"). Behaviours can be set or replaced at any time.
//
// Bounded so a faulty client cannot hang a test: at most `maxConnections` are accepted (later
// connections are refused), every socket wait is a short poll that also watches for the stop,
// a request head larger than 64 KB or slower than 5 s is dropped, sends use MSG_NOSIGNAL, and the
// destructor stops the server and joins all of its threads (a held connection is released then).
//
// Header-only and self-contained (POSIX sockets, the standard library), so any test folder can
// include it as "tests/engine/net/LoopbackHttpServer.h".

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    explicit LoopbackHttpServer(int maxConnections = 64) : maxConnections_(maxConnections) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            CloseListener();
            return;
        }
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // 0 when the server could not listen.
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `target` ("/path?query").
    std::string Url(std::string_view target) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
    }

    // Answers with `status`, the headers and the body. Content-Length is added unless given.
    void Respond(const std::string& path, int status, Headers headers, std::string body) {
        Route route = Make(Kind::Respond);
        route.status = status;
        route.headers = std::move(headers);
        route.body = std::move(body);
        SetRoute(path, std::move(route));
    }
    // Answers `status` (302 unless given) with Location: `location`.
    void Redirect(const std::string& path, std::string location, int status = 302) {
        Respond(path, status, {{"Location", std::move(location)}}, "");
    }
    // A 200 whose body is `bytes` long, written in chunks until it is all sent or the client
    // hangs up; with `declareLength` false there is no Content-Length (the close ends the body).
    void HugeBody(const std::string& path, size_t bytes = 50u * 1024 * 1024,
                  bool declareLength = true) {
        Route route = Make(Kind::Huge);
        route.size = bytes;
        route.declareLength = declareLength;
        SetRoute(path, std::move(route));
    }
    // Reads the request, then holds the connection without a byte of answer until the server
    // stops (or the client hangs up).
    void NeverAnswer(const std::string& path) { SetRoute(path, Make(Kind::Hold)); }
    // Headers with Content-Length `declaredLength`, then `sentBody` (shorter), then a reset (RST).
    void ResetMidBody(const std::string& path, size_t declaredLength, std::string sentBody) {
        Route route = Make(Kind::Reset);
        route.size = declaredLength;
        route.body = std::move(sentBody);
        SetRoute(path, std::move(route));
    }

    // The request targets received so far, in arrival order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until at least `count` requests arrived or the wait ran out; returns whether they did.
    bool WaitForRequests(size_t count,
                         std::chrono::milliseconds wait = std::chrono::milliseconds(5000)) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, wait, [&] { return requests_.size() >= count; });
    }
    // Connections accepted so far.
    int Connections() const { return accepted_.load(); }

    // Stops accepting, releases held connections and joins every thread. Idempotent.
    void Stop() {
        stopping_.store(true);
        if (acceptor_.joinable()) {
            acceptor_.join();
        }
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        CloseListener();
    }

private:
    enum class Kind { Respond, Huge, Hold, Reset };
    struct Route {
        Kind kind = Kind::Respond;
        int status = 200;
        Headers headers;
        std::string body;
        size_t size = 0;
        bool declareLength = true;
    };

    static Route Make(Kind kind) {
        Route route;
        route.kind = kind;
        return route;
    }

    static constexpr int kSliceMs = 20;  // every wait is cut into slices that watch the stop
    static constexpr size_t kMaxRequestHead = 64 * 1024;
    static constexpr auto kRequestDeadline = std::chrono::seconds(5);

    void SetRoute(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }

    void CloseListener() {
        if (listener_ >= 0) {
            ::close(listener_);
            listener_ = -1;
        }
    }

    // True when `fd` is ready for `events` (or has hung up) before the stop.
    bool Wait(int fd, short events) const {
        while (!stopping_.load()) {
            pollfd entry{fd, events, 0};
            const int ready = ::poll(&entry, 1, kSliceMs);
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
        }
        return false;
    }

    void AcceptLoop() {
        while (accepted_.load() < maxConnections_ && Wait(listener_, POLLIN)) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            accepted_.fetch_add(1);
            // A backstop below the polls: no single socket call may block for long.
            const timeval timeout{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, client] {
                Serve(client);
                ::close(client);
            });
        }
        // Past the connection budget, or stopping: later clients are refused.
        CloseListener();
    }

    // Reads one request head; returns the request target, or "" when none arrived in time.
    std::string ReadTarget(int fd) const {
        std::string head;
        const auto deadline = std::chrono::steady_clock::now() + kRequestDeadline;
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (head.size() > kMaxRequestHead || std::chrono::steady_clock::now() > deadline ||
                !Wait(fd, POLLIN)) {
                return {};
            }
            char buffer[4096];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return {};
            }
            head.append(buffer, static_cast<size_t>(got));
        }
        // "GET <target> HTTP/1.1"
        const size_t start = head.find(' ');
        const size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
        if (end == std::string::npos) {
            return {};
        }
        return head.substr(start + 1, end - start - 1);
    }

    bool SendAll(int fd, std::string_view bytes) const {
        while (!bytes.empty()) {
            if (!Wait(fd, POLLOUT)) {
                return false;
            }
            const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            if (sent <= 0) {
                return false;  // the client hung up
            }
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }

    static std::string Head(int status, const Headers& headers, size_t bodyLength,
                            bool declareLength) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
        bool hasLength = false;
        for (const auto& [name, value] : headers) {
            head += name + ": " + value + "\r\n";
            hasLength = hasLength || EqualsNoCase(name, "Content-Length");
        }
        if (declareLength && !hasLength) {
            head += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
        }
        return head + "Connection: close\r\n\r\n";
    }

    static const char* Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 301:
                return "Moved Permanently";
            case 302:
                return "Found";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }

    static bool EqualsNoCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }

    void Serve(int fd) {
        const std::string target = ReadTarget(fd);
        if (target.empty()) {
            return;
        }
        Route route = Make(Kind::Respond);
        route.status = 404;
        route.body = "not found";
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
            const auto found = routes_.find(target.substr(0, target.find('?')));
            if (found != routes_.end()) {
                route = found->second;
            }
        }
        arrived_.notify_all();
        switch (route.kind) {
            case Kind::Respond:
                SendAll(fd,
                        Head(route.status, route.headers, route.body.size(), true) + route.body);
                break;
            case Kind::Huge:
                ServeHuge(fd, route);
                break;
            case Kind::Hold:
                Hold(fd);
                break;
            case Kind::Reset: {
                SendAll(fd, Head(200, {}, route.size, true) + route.body);
                // Linger {on, 0 s}: close() sends a reset instead of a clean end.
                const linger reset{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                break;
            }
        }
    }

    void ServeHuge(int fd, const Route& route) const {
        if (!SendAll(fd, Head(200, {}, route.size, route.declareLength))) {
            return;
        }
        const std::string chunk(64 * 1024, 'x');
        for (size_t left = route.size; left > 0;) {
            const size_t bytes = std::min(left, chunk.size());
            if (!SendAll(fd, std::string_view(chunk).substr(0, bytes))) {
                return;
            }
            left -= bytes;
        }
    }

    void Hold(int fd) const {
        char buffer[256];
        while (Wait(fd, POLLIN)) {
            if (::recv(fd, buffer, sizeof buffer, 0) <= 0) {
                return;  // the client hung up; nothing left to hold
            }
        }
    }

    const int maxConnections_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread acceptor_;

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> workers_;
};
