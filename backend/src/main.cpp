// quenmora-backend: the stand-in for the hosted restaurant backend, on loopback only.
#include "Server.h"

#include <cerrno>
#include <csignal>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Answers of order lists take a megabyte or more. By default the allocator maps such blocks
    // afresh and gives them back to the system after each answer (page faults, and a TLB flush
    // on every core running a worker); kept in the heap, they are reused from one answer to
    // the next.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    std::string message;
    bool isError = false;
    auto config = qb::parseCommandLine(argc, argv, message, isError);
    if (!config) {
        (isError ? std::cerr : std::cout) << message;
        return isError ? 2 : 0;
    }

    // Termination signals are taken by a thread of their own, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        qb::Server server(*config);
        const int port = server.bind();
        if (server.seeded())
            std::cout << "quenmora-backend: seeded the demo restaurant into " << config->dbPath << std::endl;
        std::cout << "quenmora-backend ready on http://127.0.0.1:" << port << std::endl;

        std::thread watcher([&] {
            int signal = 0;
            sigwait(&signals, &signal);
            server.stop();
        });
        if (config->exitOnStdinClose) {
            // End of input (the parent closed it or died) stops the server the way SIGTERM does.
            std::thread([] {
                char buffer[256];
                ssize_t n = 0;
                while ((n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
                }
                kill(getpid(), SIGTERM);
            }).detach();
        }
        const bool ok = server.run();
        pthread_kill(watcher.native_handle(), SIGTERM); // wakes the watcher when the server ended by itself
        watcher.join();
        std::cout << "quenmora-backend stopped" << std::endl;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "quenmora-backend: " << e.what() << std::endl;
        return 1;
    }
}
