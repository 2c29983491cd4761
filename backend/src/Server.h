#pragma once
// The stand-in backend: an HTTP server on 127.0.0.1 over one SQLite database.
#include "Config.h"
#include "Connections.h"
#include "Db.h"
#include "Recorder.h"

#include <httplib.h>

#include <atomic>

namespace qb {

class Server {
public:
    // Opens the database, creates missing tables and seeds the demo restaurant on first start.
    explicit Server(Config config);

    // Binds 127.0.0.1 on the configured port (0: a free port); returns the port.
    int bind();
    // Serves until stop().
    bool run();
    // Safe from another thread, also before run() has started listening.
    void stop();
    bool seeded() const { return seeded_; }

private:
    std::atomic<bool> finished_{false};
    Config config_;
    Db db_;
    Recorder recorder_;
    HttpServer http_;
    bool seeded_ = false;
    socket_t listenSocket_ = -1;
};

} // namespace qb
