// quenmora-backend-load: a bounded load test of the stand-in backend on loopback.
//
// For each backend binary given (or one already running on --port), it measures:
//   - the mix of a busy evening: clients that each keep one connection open and send, at random,
//     40 % catalogue reads, 20 % today's orders, 20 % ongoing orders and 20 % new orders, for a
//     fixed time, on a freshly seeded restaurant: requests per second and latency percentiles
//     (each client as fast as it can, or all of them together at a given rate);
//   - one client alone on one kept-alive connection: requests per second;
//   - today's orders with 500 orders of the day (on a second fresh restaurant): latency;
//   - with --stalled N: requests of terminals while N connections sit open sending nothing and N
//     more have sent half a request's head, each request on a connection of its own: latency,
//     and how many stalled connections the server had closed by the last answer;
//   - with --slow-bodies N: requests of terminals, one after another for --seconds, each on a
//     connection of its own, while N connections send a request whose body comes a byte every
//     2 s (half of them small bodies, half uploads), opened again whenever the server drops one:
//     latency (the stall other clients see) and how often the server dropped a slow body.
// Binaries are measured in turns within one run, so that they share the machine's conditions,
// and a table shows them side by side. Only 127.0.0.1 is spoken to; every phase ends by itself.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kMaxClients = 128;
constexpr int kMaxSeconds = 120;
constexpr int kMaxRounds = 5;

struct Options {
    std::vector<std::string> binaries;
    int port = 0;
    int clients = 32;
    int seconds = 20;
    int rounds = 1;
    int todayOrders = 500;
    int rate = 0; // requests per second offered by all clients together; 0: each as fast as it can
    int stalled = 0; // connections that send nothing (and as many that send half a head); 0: not measured
    int slowBodies = 0; // connections whose bodies come a byte every 2 s; 0: not measured
};

[[noreturn]] void usage(const std::string& problem)
{
    if (!problem.empty())
        std::cerr << "quenmora-backend-load: " << problem << "\n";
    std::cerr << "Usage: quenmora-backend-load (--binary FILE [--binary FILE2 ...] | --port N)\n"
                 "         [--clients N (32, at most 128)] [--seconds N (20, at most 120)]\n"
                 "         [--rounds N (1, at most 5)] [--today-orders N (500)] [--rate N] [--stalled N]\n"
                 "         [--slow-bodies N]\n"
                 "Each binary is started on a free port with a fresh database for each measurement.\n"
                 "--rate N: the clients together send N requests a second on a fixed schedule, and each\n"
                 "latency counts from when its request was due (a late answer delays the next request,\n"
                 "and the wait counts); without it each client sends its next request as soon as it has\n"
                 "its answer.\n"
                 "--stalled N (at most 2000): also times terminals' requests while N connections send\n"
                 "nothing and N more have sent half a request's head.\n"
                 "--slow-bodies N (at most 2000): also times terminals' requests, for --seconds, while N\n"
                 "connections send bodies a byte every 2 s (half of them 40 bytes long, half 1 MB), each\n"
                 "opened again when the server drops it.\n";
    std::exit(2);
}

int number(const char* text, int min, int max, const char* what)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!*text || *end || n < min || n > max)
        usage(std::string("invalid ") + what + ": " + text);
    return static_cast<int>(n);
}

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--binary")
            o.binaries.push_back(value());
        else if (arg == "--port")
            o.port = number(value(), 1, 65535, "port");
        else if (arg == "--clients")
            o.clients = number(value(), 1, kMaxClients, "number of clients");
        else if (arg == "--seconds")
            o.seconds = number(value(), 1, kMaxSeconds, "number of seconds");
        else if (arg == "--rounds")
            o.rounds = number(value(), 1, kMaxRounds, "number of rounds");
        else if (arg == "--today-orders")
            o.todayOrders = number(value(), 1, 5000, "number of orders");
        else if (arg == "--rate")
            o.rate = number(value(), 1, 100000, "rate");
        else if (arg == "--stalled")
            o.stalled = number(value(), 1, 2000, "number of stalled connections");
        else if (arg == "--slow-bodies")
            o.slowBodies = number(value(), 1, 2000, "number of slow bodies");
        else
            usage("unknown option " + arg);
    }
    if (o.binaries.empty() == (o.port == 0))
        usage("give either --binary (one or more) or --port");
    return o;
}

// A backend started for one measurement: a free port, a fresh database file, its standard input
// held open (it stops when the input closes, also when this tool dies).
class Backend {
public:
    explicit Backend(const std::string& binary)
    {
        char dir[] = "/tmp/quenmora-load-XXXXXX";
        if (!mkdtemp(dir))
            throw std::runtime_error("cannot create a temporary directory");
        dir_ = dir;
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            throw std::runtime_error("cannot create pipes");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string db = dir_ + "/load.sqlite";
        std::vector<std::string> args{binary, "--port", "0", "--db", db, "--exit-on-stdin-close"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        if (rc != 0)
            throw std::runtime_error("cannot start " + binary);
        // The ready line names the port.
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            const auto at = text.find("ready on http://127.0.0.1:");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                port_ = std::atoi(text.c_str() + at + std::strlen("ready on http://127.0.0.1:"));
                break;
            }
        }
        output_ = out[0];
        if (port_ <= 0)
            throw std::runtime_error(binary + " did not start: " + text);
    }

    ~Backend()
    {
        close(input_);
        int status = 0;
        for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        close(output_);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::remove((dir_ + "/load.sqlite" + suffix).c_str());
        rmdir(dir_.c_str());
    }

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
    int input_ = -1, output_ = -1;
    int port_ = 0;
    std::string dir_;
};

struct Answer {
    int status = 0;
    std::string body;
};

class Connection {
public:
    Connection(int port, std::string token) : client_("127.0.0.1", port), token_(std::move(token))
    {
        client_.set_keep_alive(true);
        // A POS terminal's HTTP stack turns Nagle off; without it every request with a body waits
        // for the server's delayed acknowledgement (about 40 ms) between its headers and its body.
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(60, 0);
        client_.set_write_timeout(60, 0);
        client_.set_connection_timeout(10, 0);
    }

    Answer get(const std::string& path)
    {
        return answer(client_.Get(path.c_str(), headers()));
    }

    Answer post(const std::string& path, const Json& body)
    {
        return answer(client_.Post(path.c_str(), headers(), body.dump(), "application/json"));
    }

private:
    httplib::Headers headers() const
    {
        httplib::Headers h{{"Accept", "application/json"}};
        if (!token_.empty())
            h.emplace("Authorization", "Bearer " + token_);
        return h;
    }

    // The body is moved, not copied: the clients share the cores with the server.
    static Answer answer(httplib::Result r)
    {
        if (!r)
            return {};
        return {r->status, std::move(r->body)};
    }

    httplib::Client client_;
    std::string token_;
};

// What a client needs to place orders: the demo admin's token, dishes without variations and
// the pickup order type.
struct Setup {
    std::string token;
    std::vector<std::pair<std::int64_t, double>> dishes;
    std::int64_t pickup = 0;
};

Setup prepare(int port)
{
    Setup s;
    Connection anonymous(port, "");
    const Answer login = anonymous.post("/api/v1/auth/login", Json{{"email", qb::build::demoEmail},
                                                                   {"password", qb::build::demoPassword},
                                                                   {"device_name", "Load test"}});
    const Json signedIn = Json::parse(login.body, nullptr, false);
    if (login.status != 200 || !signedIn.is_object() || !signedIn.value("token", Json()).is_string())
        throw std::runtime_error("the demo admin cannot sign in: " + std::to_string(login.status));
    s.token = signedIn["token"].get<std::string>();
    Connection c(port, s.token);
    const Json items = Json::parse(c.get("/api/v1/pos/items").body, nullptr, false);
    for (const auto& item : items.value("menu_items", Json::array()))
        if (item.value("variations", Json::array()).empty() && item.value("price", 0.0) > 0
            && item.value("is_available", false))
            s.dishes.emplace_back(item["id"].get<std::int64_t>(), item["price"].get<double>());
    const Json types = Json::parse(c.get("/api/v1/pos/order-types").body, nullptr, false);
    for (const auto& t : types.value("order_types", Json::array()))
        if (t.value("type", "") == "takeaway")
            s.pickup = t["id"].get<std::int64_t>();
    if (s.dishes.empty() || !s.pickup)
        throw std::runtime_error("the demo catalogue has no dish or no pickup order type");
    return s;
}

Json newOrder(const Setup& s, std::mt19937& random)
{
    Json items = Json::array();
    const int lines = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < lines; ++i) {
        const auto& [id, price] = s.dishes[random() % s.dishes.size()];
        const int quantity = 1 + static_cast<int>(random() % 2);
        items.push_back({{"id", id},
                         {"item_id", id},
                         {"quantity", quantity},
                         {"price", price},
                         {"variant_id", nullptr},
                         {"note", ""},
                         {"modifier_ids", Json::array()}});
    }
    return Json{{"items", items},
                {"customer", {{"name", "Walk-in Guest"}, {"phone", ""}, {"email", ""}}},
                {"actions", {"kot"}},
                {"order_type", "takeaway"},
                {"order_type_id", s.pickup},
                {"pax", 1},
                {"note", ""}};
}

enum Kind { Catalogue, Today, Ongoing, NewOrder, Kinds };
const char* kKindNames[Kinds] = {"catalogue reads", "today's orders", "ongoing orders", "new orders"};
const char* kCataloguePaths[] = {"/api/v1/pos/items", "/api/v1/pos/categories", "/api/v1/pos/menus",
                                 "/api/v1/pos/tables", "/api/v1/pos/taxes", "/api/v1/pos/order-types"};

struct Latencies {
    std::vector<double> ms;
    long errors = 0;

    void merge(const Latencies& other)
    {
        ms.insert(ms.end(), other.ms.begin(), other.ms.end());
        errors += other.errors;
    }
    double percentile(double p)
    {
        if (ms.empty())
            return 0;
        std::sort(ms.begin(), ms.end());
        const auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(ms.size() - 1) + 0.5);
        return ms[std::min(index, ms.size() - 1)];
    }
};

// CPU time the process has used so far (user and system), in seconds; 0 when it cannot be read.
double cpuSeconds(pid_t pid)
{
    if (pid <= 0)
        return 0;
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f)
        return 0;
    char buffer[1024];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    // The fields after the command name (which may hold spaces) start after the last ')'.
    const char* p = std::strrchr(buffer, ')');
    if (!p)
        return 0;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return 0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct MixResult {
    double seconds = 0;
    double serverCpu = -1; // seconds of the server's CPU time during the mix; negative: unknown
    Latencies all;
    Latencies kinds[Kinds];
};

// The mix for `seconds`: each client as fast as it can, or, with a `rate`, each client on a
// schedule of its own (the clients' schedules interleaved), latencies counted from when each
// request was due, so that a server that falls behind shows it.
MixResult mix(int port, const Setup& s, int clients, int seconds, int rate)
{
    std::vector<std::array<Latencies, Kinds>> perClient(static_cast<std::size_t>(clients));
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(1000 + t));
            Connection c(port, s.token);
            auto& mine = perClient[static_cast<std::size_t>(t)];
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(rate > 0 ? static_cast<double>(clients) / rate : 0.0));
            auto due = start + interval * t / clients;
            while (Clock::now() < end) {
                const unsigned roll = random() % 10;
                const Kind kind = roll < 4 ? Catalogue : roll < 6 ? Today : roll < 8 ? Ongoing : NewOrder;
                if (rate > 0) {
                    std::this_thread::sleep_until(due);
                    if (due >= end)
                        break;
                }
                const auto begin = rate > 0 ? due : Clock::now();
                due += interval;
                Answer a;
                switch (kind) {
                case Catalogue:
                    a = c.get(kCataloguePaths[random() % std::size(kCataloguePaths)]);
                    break;
                case Today:
                    a = c.get("/api/v1/orders?date_range=today");
                    break;
                case Ongoing:
                    a = c.get("/api/v1/pos/orders?status=kot");
                    break;
                default:
                    a = c.post("/api/v1/pos/orders", newOrder(s, random));
                    break;
                }
                const double ms = since(begin);
                if (Clock::now() > end + std::chrono::seconds(1))
                    break; // answered after the end: not counted
                mine[kind].ms.push_back(ms);
                if (a.status < 200 || a.status > 299)
                    ++mine[kind].errors;
            }
        });
    for (auto& t : threads)
        t.join();
    MixResult r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& client : perClient)
        for (int k = 0; k < Kinds; ++k) {
            r.kinds[k].merge(client[static_cast<std::size_t>(k)]);
            r.all.merge(client[static_cast<std::size_t>(k)]);
        }
    return r;
}

// One client, one kept-alive connection, small answers: what a terminal alone gets.
double singleClient(int port, const Setup& s, int seconds)
{
    Connection c(port, s.token);
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    long done = 0;
    while (Clock::now() < end) {
        c.get("/api/v1/pos/categories");
        ++done;
    }
    return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

struct TodayResult {
    std::int64_t orders = 0;
    Latencies latency;
};

// Places orders until the day has `wanted` orders, then times today's orders a number of times.
TodayResult todayOrders(int port, const Setup& s, int wanted)
{
    Connection c(port, s.token);
    auto countToday = [&]() -> std::int64_t {
        const Json list = Json::parse(c.get("/api/v1/orders?date_range=today").body, nullptr, false);
        const Json counts = list.value("status_counts", Json::object());
        return counts.value("all", Json(0)).is_number() ? counts["all"].get<std::int64_t>() : 0;
    };
    const std::int64_t missing = std::max<std::int64_t>(0, wanted - countToday());
    std::vector<std::thread> threads;
    std::atomic<std::int64_t> next{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(77 + t));
            Connection mine(port, s.token);
            while (next++ < missing)
                mine.post("/api/v1/pos/orders", newOrder(s, random));
        });
    for (auto& t : threads)
        t.join();
    TodayResult r;
    r.orders = countToday();
    for (int i = 0; i < 30; ++i) {
        const auto begin = Clock::now();
        const Answer a = c.get("/api/v1/orders?date_range=today");
        r.latency.ms.push_back(since(begin));
        if (a.status != 200)
            ++r.latency.errors;
    }
    return r;
}

struct StalledResult {
    Latencies latency;
    int closed = -1; // stalled connections the server had closed by the last answer; -1: not measured
};

int openConnection(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Terminals' requests, each on a new connection (as after a terminal wakes), while `stalled`
// connections send nothing and as many have sent half a request's head and then nothing.
StalledResult stalledConnections(int port, const Setup& s, int stalled)
{
    std::vector<int> sockets;
    const std::string half = "GET /api/v1/pos/categories HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer ";
    for (int i = 0; i < 2 * stalled; ++i) {
        const int fd = openConnection(port);
        if (fd < 0)
            throw std::runtime_error("cannot open stalled connection " + std::to_string(i + 1));
        if (i % 2 == 1 && ::send(fd, half.data(), half.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(half.size()))
            throw std::runtime_error("cannot send half a request");
        sockets.push_back(fd);
    }
    StalledResult r;
    for (int i = 0; i < 20; ++i) {
        const auto begin = Clock::now();
        Connection c(port, s.token);
        const Answer a = c.get("/api/v1/pos/categories");
        r.latency.ms.push_back(since(begin));
        if (a.status != 200)
            ++r.latency.errors;
    }
    r.closed = 0;
    for (int fd : sockets) {
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        r.closed += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : 1;
        close(fd);
    }
    return r;
}

struct SlowResult {
    Latencies latency;
    long dropped = 0; // slow bodies the server dropped (each opened again)
};

// Terminals' requests, one after another for `seconds`, each on a new connection, while `slow`
// connections send a sign-in whose body comes a byte every 2 s (every other one an upload of
// 1 MB, the rest 40 bytes); one the server drops (closes or answers) is opened again at once.
SlowResult slowBodies(int port, const Setup& s, int slow, int seconds)
{
    const auto head = [](std::size_t length) {
        return "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "Content-Length: "
            + std::to_string(length) + "\r\n\r\n";
    };
    std::atomic<bool> sending{true};
    std::atomic<long> dropped{0};
    std::vector<int> sockets(static_cast<std::size_t>(slow), -1);
    const auto open = [&](std::size_t i) {
        sockets[i] = openConnection(port);
        const std::string h = head(i % 2 == 0 ? 40 : 1'000'000);
        if (sockets[i] >= 0)
            ::send(sockets[i], h.data(), h.size(), MSG_NOSIGNAL);
    };
    for (std::size_t i = 0; i < sockets.size(); ++i)
        open(i);
    std::thread trickle([&] {
        while (sending) {
            for (std::size_t i = 0; i < sockets.size(); ++i) {
                char byte = 0;
                const ssize_t n = sockets[i] < 0 ? 0 : ::recv(sockets[i], &byte, 1, MSG_DONTWAIT);
                const bool gone = sockets[i] < 0 || n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)
                    || ::send(sockets[i], " ", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1;
                if (gone) {
                    if (sockets[i] >= 0)
                        close(sockets[i]);
                    ++dropped;
                    open(i);
                }
            }
            for (int t = 0; t < 20 && sending; ++t)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    SlowResult r;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const auto begin = Clock::now();
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(300, 0);
        c.set_connection_timeout(300, 0);
        const auto a = c.Get("/api/v1/pos/categories", {{"Authorization", "Bearer " + s.token}});
        r.latency.ms.push_back(since(begin));
        if (!a || a->status != 200)
            ++r.latency.errors;
    }
    sending = false;
    trickle.join();
    for (int fd : sockets)
        if (fd >= 0)
            close(fd);
    r.dropped = dropped;
    return r;
}

struct Figures {
    std::string name;
    MixResult mix;
    double single = 0;
    TodayResult today;
    StalledResult stalled;
    SlowResult slow;
};

// A server to measure: its port, and its process when this tool started it (0 otherwise).
using WithBackend = std::function<void(const std::function<void(int port, pid_t pid)>&)>;

void measure(Figures& f, const WithBackend& withBackend, const Options& o)
{
    withBackend([&](int port, pid_t pid) {
        const Setup s = prepare(port);
        const double before = cpuSeconds(pid);
        f.mix = mix(port, s, o.clients, o.seconds, o.rate);
        if (pid > 0)
            f.mix.serverCpu = cpuSeconds(pid) - before;
    });
    withBackend([&](int port, pid_t) {
        const Setup s = prepare(port);
        f.single = singleClient(port, s, 3);
        f.today = todayOrders(port, s, o.todayOrders);
    });
    if (o.stalled > 0)
        withBackend([&](int port, pid_t) { f.stalled = stalledConnections(port, prepare(port), o.stalled); });
    if (o.slowBodies > 0)
        withBackend([&](int port, pid_t) { f.slow = slowBodies(port, prepare(port), o.slowBodies, o.seconds); });
}

std::string fixed(double v, int digits = 1)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
    return buffer;
}

void report(std::vector<Figures>& all, const Options& o)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    auto row = [&](const std::string& label, auto value) {
        std::vector<std::string> cells;
        for (auto& f : all)
            cells.push_back(value(f));
        rows.emplace_back(label, cells);
    };
    row("mix: requests/s", [](Figures& f) {
        return fixed(static_cast<double>(f.mix.all.ms.size()) / f.mix.seconds, 0);
    });
    row("mix: p50 / p99 / max ms", [](Figures& f) {
        return fixed(f.mix.all.percentile(50)) + " / " + fixed(f.mix.all.percentile(99)) + " / "
            + fixed(f.mix.all.percentile(100));
    });
    row("mix: server CPU s per 1,000 requests", [](Figures& f) {
        return f.mix.serverCpu < 0 || f.mix.all.ms.empty()
            ? std::string("-")
            : fixed(f.mix.serverCpu * 1000.0 / static_cast<double>(f.mix.all.ms.size()), 2);
    });
    row("mix: failed requests", [](Figures& f) { return std::to_string(f.mix.all.errors); });
    for (int k = 0; k < Kinds; ++k)
        row(std::string("  ") + kKindNames[k] + ": n, p50 / p99 ms", [k](Figures& f) {
            return std::to_string(f.mix.kinds[k].ms.size()) + ", " + fixed(f.mix.kinds[k].percentile(50)) + " / "
                + fixed(f.mix.kinds[k].percentile(99));
        });
    row("one keep-alive client: requests/s", [](Figures& f) { return fixed(f.single, 0); });
    row("today's orders: orders of the day", [](Figures& f) { return std::to_string(f.today.orders); });
    row("today's orders: p50 / max ms", [](Figures& f) {
        return fixed(f.today.latency.percentile(50)) + " / " + fixed(f.today.latency.percentile(100));
    });
    if (o.stalled > 0) {
        row("stalled connections: request p50 / max ms", [](Figures& f) {
            return fixed(f.stalled.latency.percentile(50)) + " / " + fixed(f.stalled.latency.percentile(100));
        });
        row("stalled connections: failed requests", [](Figures& f) { return std::to_string(f.stalled.latency.errors); });
        row("stalled connections: closed by then", [](Figures& f) { return std::to_string(f.stalled.closed); });
    }
    if (o.slowBodies > 0) {
        row("slow bodies: requests, p50 / max ms", [](Figures& f) {
            return std::to_string(f.slow.latency.ms.size()) + ", " + fixed(f.slow.latency.percentile(50)) + " / "
                + fixed(f.slow.latency.percentile(100));
        });
        row("slow bodies: failed requests", [](Figures& f) { return std::to_string(f.slow.latency.errors); });
        row("slow bodies: dropped by the server", [](Figures& f) { return std::to_string(f.slow.dropped); });
    }

    std::size_t labelWidth = 0;
    for (auto& [label, cells] : rows)
        labelWidth = std::max(labelWidth, label.size());
    std::vector<std::size_t> widths;
    for (auto& f : all)
        widths.push_back(f.name.size());
    for (auto& [label, cells] : rows)
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    std::cout << "\n" << o.clients << " clients, " << o.seconds << " s of mix (40 % catalogue, 20 % today's orders, "
              << "20 % ongoing orders, 20 % new orders)";
    if (o.rate > 0)
        std::cout << ", " << o.rate << " requests/s offered";
    if (o.stalled > 0)
        std::cout << "; " << o.stalled << " connections sending nothing and " << o.stalled << " half-sent";
    if (o.slowBodies > 0)
        std::cout << "; " << o.slowBodies << " bodies coming a byte every 2 s";
    std::cout << "\n";
    std::cout << std::string(labelWidth, ' ');
    for (std::size_t i = 0; i < all.size(); ++i)
        std::cout << "  " << std::string(widths[i] - all[i].name.size(), ' ') << all[i].name;
    std::cout << "\n";
    for (auto& [label, cells] : rows) {
        std::cout << label << std::string(labelWidth - label.size(), ' ');
        for (std::size_t i = 0; i < cells.size(); ++i)
            std::cout << "  " << std::string(widths[i] - cells[i].size(), ' ') << cells[i];
        std::cout << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = parse(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    try {
        std::vector<Figures> all;
        if (o.port) {
            Figures f;
            f.name = "port " + std::to_string(o.port);
            measure(f, [&](const auto& run) { run(o.port, 0); }, o);
            all.push_back(std::move(f));
        } else {
            for (int round = 0; round < o.rounds; ++round)
                for (std::size_t b = 0; b < o.binaries.size(); ++b) {
                    Figures f;
                    f.name = "#" + std::to_string(b + 1) + (o.rounds > 1 ? "." + std::to_string(round + 1) : "");
                    std::cerr << "measuring " << f.name << ": " << o.binaries[b] << std::endl;
                    measure(
                        f,
                        [&](const auto& run) {
                            Backend backend(o.binaries[b]);
                            run(backend.port(), backend.pid());
                        },
                        o);
                    all.push_back(std::move(f));
                }
            for (std::size_t b = 0; b < o.binaries.size(); ++b)
                std::cout << "#" << b + 1 << " = " << o.binaries[b] << "\n";
        }
        report(all, o);
    } catch (const std::exception& e) {
        std::cerr << "quenmora-backend-load: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
