#include "Server.h"

#include <chrono>
#include <sys/socket.h>
#include <thread>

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

// Every open connection holds a worker while it waits for its next request (up to the keep-alive
// time): enough workers for the terminals of a busy restaurant and a few test runs at once.
constexpr std::size_t kWorkers = 64;
constexpr time_t kKeepAliveSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 1000;
// A request whose next bytes do not come within this time is dropped.
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 10;

// Connections waiting to be accepted: a burst of clients is queued, not refused.
constexpr int kListenBacklog = 512;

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
    default:
        return "The request failed.";
    }
}

} // namespace

Server::Server(Config config)
    : config_(std::move(config)), db_(config_.dbPath), recorder_(config_.recordFile)
{
    crypto::setPasswordIterations(config_.passwordIterations);
    createSchema(db_);
    seed::permissions(db_);
    // Workers, delays and socket options are set before binding: the listening socket takes them.
    http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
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
