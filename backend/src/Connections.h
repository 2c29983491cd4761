#pragma once
// How the server holds its connections. A worker thread serves a connection only while it has a
// request in hand: a connection that has sent nothing yet, or only part of a request, or that
// waits kept alive for its next request, waits in the waiting room (one thread watching every
// such connection), so that silent or trickling devices hold no worker and never delay the
// restaurant's terminals.
//
// - A connection that sends nothing is closed after the keep-alive time (also before its first
//   request).
// - A request's head, and its body when the two are at most 64 KiB, must arrive whole within the
//   head time of its first byte: one that trickles in is dropped then,
//   however often its bytes come. A worker takes it only once it is whole.
// - A larger body (an upload), one of unknown length or one that waits for "100 Continue" is read
//   by a worker, at most bodyReaders of them at once: its first 16 KiB must come within the read
//   timeout of its head, and each further 16 KiB within the read timeout of the last, or the
//   request is refused (400) and the connection closed. A request that finds every body reader
//   busy waits in the room for one until the head time of its first byte, then gets a 503.
// - Once it has answered, a worker hands the connection back to the waiting room.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

namespace qb {

struct ConnectionTimes {
    std::chrono::seconds keepAlive{5};  // waiting for a request, the first one included
    std::chrono::seconds head{5};       // from a request's first byte to its end (heads, small bodies)
    time_t readSeconds = 5;             // for each 16 KiB of a body a worker reads
    time_t writeSeconds = 10;
    std::size_t requestsPerConnection = 1000;
    std::size_t bodyReaders = 32;  // workers reading bodies that had not come whole, at most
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
    // What the bytes waiting on a connection hold.
    enum class Arrival {
        none,     // no byte
        partial,  // part of a request that the room waits for whole
        whole,    // a whole request, of `length` bytes
        reader,   // a request whose body a worker reads (a body reader), or a head too long to look at
        closed,   // the peer closed, or the socket failed
    };
    struct Look {
        Arrival arrival = Arrival::none;
        std::size_t length = 0;
    };
    // How the bytes read as a request.
    static Look lookAt(std::string_view bytes);

    // Serves the connection's requests while they are whole, then parks it.
    bool process_and_close_socket(socket_t sock) override;

    struct Waiting {
        std::size_t served = 0;  // requests answered on it
        std::chrono::steady_clock::time_point deadline;
        bool begun = false;       // a request has begun: it has the head time to come
        bool needsReader = false; // it waits for a body reader
    };
    // reader: the connection holds one of the body readers.
    void serve(socket_t sock, std::size_t served, bool reader);
    void park(socket_t sock, std::size_t served);
    void watch();
    bool takeReader();
    void releaseReader();
    static Look look(socket_t sock);
    static void closeSocket(socket_t sock);
    // A short answer for a request refused before it was read (best effort), then the close.
    static void refuse(socket_t sock, int status, const char* reason, std::string_view message);

    const ConnectionTimes times_;
    httplib::TaskQueue* workers_ = nullptr;
    int epoll_ = -1;
    int wake_ = -1;  // an eventfd that wakes the watcher: to stop, or as a body reader is free
    mutable std::mutex mutex_;
    std::map<socket_t, Waiting> waiting_;
    std::size_t readers_ = 0;  // body readers taken
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace qb
