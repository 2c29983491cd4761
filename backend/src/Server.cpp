#include "Server.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include "Api.h"
#include "Crypto.h"
#include "Schema.h"
#include "Seed.h"
#include "routes/Routes.h"

namespace qb {

namespace {

// Whole requests: uploads of up to 10 MB with their multipart framing. JSON bodies are held to
// 1 MB by the route wrapper, files to their own limits by the routes that take them.
constexpr std::size_t kMaxBody = 16 * 1024 * 1024;

// A worker serves a connection while it has a request to read and answer; a connection waiting
// for its next request, or for the rest of a request, waits without one (Connections.h).
// kWorkers wait from the start, enough for the terminals of a busy restaurant and a few test
// runs at once, and more are started while every one is busy (a long write, an upload), up to
// kMostWorkers. Bodies too large to wait for whole in the waiting room (uploads) are read by at
// most kBodyReaders workers at once, so that the rest always serve the terminals.
constexpr std::size_t kWorkers = 64;
constexpr std::size_t kMostWorkers = 256;
constexpr std::size_t kBodyReaders = 32;
// No request needs more header lines than this.
constexpr std::size_t kMaxHeaders = 100;
// A connection waits this long for its next request (the first one too).
constexpr time_t kKeepAliveSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 1000;
// A request whose head (and small body) does not come whole within this time of its first byte,
// or a larger body each 16 KiB of which does not come within it, is dropped.
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 10;

ConnectionTimes connectionTimes()
{
    ConnectionTimes t;
    t.keepAlive = std::chrono::seconds(kKeepAliveSeconds);
    t.head = std::chrono::seconds(kReadTimeoutSeconds);
    t.readSeconds = kReadTimeoutSeconds;
    t.writeSeconds = kWriteTimeoutSeconds;
    t.requestsPerConnection = kKeepAliveRequests;
    t.bodyReaders = kBodyReaders;
    return t;
}

// Connections waiting to be accepted: a burst of clients is queued, not refused.
constexpr int kListenBacklog = 512;

// The worker threads: a connection is served at once by a free worker, or by a new one while
// there are fewer than `most`. Workers stay until the server stops (each keeps its own database
// connection). Before they stop, the connections' waiting room is closed (`beforeStop`), so that
// it hands them nothing more.
class Workers : public httplib::TaskQueue {
public:
    Workers(std::size_t first, std::size_t most, std::function<void()> beforeStop)
        : most_(most), beforeStop_(std::move(beforeStop))
    {
        std::lock_guard lock(mutex_);
        while (threads_.size() < first)
            start();
    }

    void enqueue(std::function<void()> job) override
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (threads_.size() - busy_ < jobs_.size() && threads_.size() < most_)
                start();
        }
        wake_.notify_one();
    }

    void shutdown() override
    {
        if (beforeStop_)
            beforeStop_();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            t.join();
    }

private:
    // Called with the mutex held.
    void start()
    {
        threads_.emplace_back([this] { work(); });
    }

    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
                if (jobs_.empty())
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                ++busy_;
            }
            job();
            std::lock_guard lock(mutex_);
            --busy_;
        }
    }

    const std::size_t most_;
    const std::function<void()> beforeStop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
};

const char* statusText(int status)
{
    switch (status) {
    case 400:
        return "The request could not be read.";
    case 404:
        return "Not found.";
    case 405:
        return "Method not allowed.";
    case 413:
        return "The request body is too large.";
    case 414:
        return "The request address is too long.";
    case 431:
        return "The request has too many header lines.";
    default:
        return "The request failed.";
    }
}

} // namespace

Server::Server(Config config)
    : config_(std::move(config)), db_(config_.dbPath), recorder_(config_.recordFile), http_(connectionTimes())
{
    crypto::setPasswordIterations(config_.passwordIterations);
    createSchema(db_);
    seed::permissions(db_);
    // Workers, delays and socket options are set before binding: the listening socket takes them.
    http_.new_task_queue = [this] {
        auto* workers = new Workers(kWorkers, kMostWorkers, [this] { http_.stopWaiting(); });
        http_.setWorkers(workers);
        return workers;
    };
    // Address reuse only: a restart binds at once while old connections linger, but a second
    // server on a port in use fails instead of sharing it (no SO_REUSEPORT).
    http_.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
        listenSocket_ = sock;
    });
    // Answers go out at once, not after the delayed acknowledgement of the previous one.
    http_.set_tcp_nodelay(true);
    http_.set_keep_alive_timeout(kKeepAliveSeconds);
    http_.set_keep_alive_max_count(kKeepAliveRequests);
    http_.set_read_timeout(kReadTimeoutSeconds, 0);
    http_.set_write_timeout(kWriteTimeoutSeconds, 0);
}

int Server::bind()
{
    if (config_.port == 0) {
        config_.port = http_.bind_to_any_port("127.0.0.1");
        if (config_.port <= 0)
            throw std::runtime_error("cannot bind 127.0.0.1");
    } else if (!http_.bind_to_port("127.0.0.1", config_.port)) {
        throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(config_.port)
                                 + " (is another server running there?)");
    }
    // The library listens with a short queue; listening again on the socket sets a longer one.
    if (listenSocket_ >= 0)
        ::listen(listenSocket_, kListenBacklog);
    // Seeded after binding so that addresses in the demo data carry the real port.
    seeded_ = seed::demo(db_, config_);

    http_.set_payload_max_length(kMaxBody);
    http_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.headers.size() <= kMaxHeaders)
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 431;
        return httplib::Server::HandlerResponse::Handled;
    });
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty())
            return;
        const Json body = {{"status", false},
                           {"success", false},
                           {"message", statusText(res.status)},
                           {"errors", Json::object()}};
        res.set_content(body.dump(), "application/json");
    });
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        const Json body = {{"status", false},
                           {"success", false},
                           {"message", "The server could not complete the request."},
                           {"errors", Json::object()}};
        res.set_content(body.dump(), "application/json");
    });
    if (recorder_.enabled())
        http_.set_logger(
            [this](const httplib::Request& req, const httplib::Response& res) { recorder_.afterResponse(req, res); });

    Api api(http_, db_, config_, &recorder_);
    authRoutes(api);
    branchRoutes(api);
    dashboardRoutes(api);
    posCatalogueRoutes(api);
    menuRoutes(api);
    orderRoutes(api);
    kotRoutes(api);
    floorRoutes(api);
    reservationRoutes(api);
    waiterRequestRoutes(api);
    menuAdminRoutes(api);
    uploadRoutes(api);
    tablePageRoutes(api);
    customerRoutes(api);
    staffRoutes(api);
    deliveryRoutes(api);
    expenseRoutes(api);
    paymentRoutes(api);
    reportRoutes(api);
    settingsRoutes(api);
    whatsappRoutes(api);
    return config_.port;
}

bool Server::run()
{
    const bool ok = http_.listen_after_bind();
    finished_ = true;
    return ok;
}

void Server::stop()
{
    // The listener ignores a stop that comes before it runs: wait until it runs or has ended.
    while (!finished_) {
        if (http_.is_running()) {
            http_.stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace qb
