#pragma once
// How the server holds its connections. A worker thread serves a connection only while it has a
// request to read: a connection that has sent nothing yet, or only part of a request's head, or
// that waits kept alive for its next request, waits in the waiting room (one thread watching
// every such connection), so that silent or trickling devices hold no worker and never delay the
// restaurant's terminals.
//
// - A connection that sends nothing is closed after the keep-alive time (also before its first
//   request).
// - A request's head must arrive whole within the read timeout of its first byte: one that
//   trickles in is dropped then, however often its bytes come.
// - Once its head is whole a worker reads the request (its body with the read timeout between
//   bytes), answers it, and hands the connection back to the waiting room.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace qb {

struct ConnectionTimes {
    std::chrono::seconds keepAlive{5};  // waiting for a request, the first one included
    std::chrono::seconds head{5};       // from a head's first byte to its end
    time_t readSeconds = 5;             // between the bytes of a body
    time_t writeSeconds = 10;
    std::size_t requestsPerConnection = 1000;
};

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(ConnectionTimes times);
    ~HttpServer() override;

    // The workers the accepted connections are handed to (the task queue the server made).
    void setWorkers(httplib::TaskQueue* workers);
    // Stops the waiting room: the connections in it are closed, and any handed back later too.
    void stopWaiting();

    // The connections waiting now (tests, diagnostics).
    std::size_t waiting() const;

private:
    // Serves the connection's requests while their heads are whole, then parks it.
    bool process_and_close_socket(socket_t sock) override;

    struct Waiting {
        std::size_t served = 0;  // requests answered on it
        std::chrono::steady_clock::time_point deadline;
        bool headBegun = false;
    };
    void serve(socket_t sock, std::size_t served);
    void park(socket_t sock, std::size_t served);
    void watch();
    // Whether the bytes waiting on the socket hold a whole head; false on none. closed: the peer
    // closed or the socket failed.
    static bool headWaiting(socket_t sock, bool& anyBytes, bool& closed);
    static void closeSocket(socket_t sock);

    const ConnectionTimes times_;
    httplib::TaskQueue* workers_ = nullptr;
    int epoll_ = -1;
    int wake_ = -1;  // an eventfd that wakes the watcher to stop
    mutable std::mutex mutex_;
    std::map<socket_t, Waiting> waiting_;
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace qb
