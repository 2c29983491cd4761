#include "Connections.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace qb {

namespace {

// Longer heads than this are handed on whole-or-not: the worker refuses them.
constexpr std::size_t kHeadPeek = 16 * 1024;
// How often the waiting room looks at its deadlines.
constexpr int kWatchMilliseconds = 200;
// A kept-alive client mostly sends its next request as soon as it has read the answer: the worker
// waits this long for it before the connection goes to the waiting room (and on to another worker).
constexpr int kLingerMilliseconds = 30;

bool waitMilliseconds(socket_t sock, short events, int milliseconds)
{
    pollfd p{sock, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, milliseconds);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

bool waitFor(socket_t sock, short events, time_t seconds)
{
    return waitMilliseconds(sock, events, static_cast<int>(seconds * 1000));
}

void addressOf(const sockaddr_storage& a, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// A connection's bytes as the request reader takes them: read ahead in blocks (the reader takes
// a head byte by byte), each wait bounded by the read or write timeout.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t sock, time_t readSeconds, time_t writeSeconds)
        : sock_(sock), readSeconds_(readSeconds), writeSeconds_(writeSeconds)
    {
    }

    bool buffered() const { return at_ < size_; }

    bool is_readable() const override { return buffered() || waitFor(sock_, POLLIN, readSeconds_); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeSeconds_); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (!buffered()) {
            if (!waitFor(sock_, POLLIN, readSeconds_))
                return -1;
            // A large read goes straight to the caller.
            if (size >= sizeof buffer_)
                return receive(ptr, size);
            const ssize_t n = receive(buffer_, sizeof buffer_);
            if (n <= 0)
                return n;
            at_ = 0;
            size_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, size_ - at_);
        std::memcpy(ptr, buffer_ + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        for (;;) {
            const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            addressOf(a, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            addressOf(a, ip, port);
    }

    socket_t socket() const override { return sock_; }

private:
    ssize_t receive(char* into, std::size_t size)
    {
        for (;;) {
            const ssize_t n = ::recv(sock_, into, size, 0);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

    socket_t sock_;
    time_t readSeconds_;
    time_t writeSeconds_;
    char buffer_[4096];
    std::size_t at_ = 0, size_ = 0;
};

} // namespace

HttpServer::HttpServer(ConnectionTimes times) : times_(times)
{
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0)
        throw std::runtime_error("cannot watch connections");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    watcher_ = std::thread([this] { watch(); });
}

HttpServer::~HttpServer()
{
    stopWaiting();
    ::close(wake_);
    ::close(epoll_);
}

void HttpServer::setWorkers(httplib::TaskQueue* workers)
{
    const std::lock_guard lock(mutex_);
    workers_ = workers;
}

void HttpServer::stopWaiting()
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_ && !watcher_.joinable())
            return;
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    if (watcher_.joinable())
        watcher_.join();
    const std::lock_guard lock(mutex_);
    for (const auto& entry : waiting_)
        closeSocket(entry.first);
    waiting_.clear();
    workers_ = nullptr;
}

std::size_t HttpServer::waiting() const
{
    const std::lock_guard lock(mutex_);
    return waiting_.size();
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    serve(sock, 0);
    return true;
}

void HttpServer::serve(socket_t sock, std::size_t served)
{
    ConnectionStream stream(sock, times_.readSeconds, times_.writeSeconds);
    for (;;) {
        if (svr_sock_ == INVALID_SOCKET) {
            closeSocket(sock);
            return;
        }
        if (!stream.buffered()) {
            bool anyBytes = false, closed = false;
            bool whole = headWaiting(sock, anyBytes, closed);
            if (!whole && !closed && !anyBytes && served > 0 && waitMilliseconds(sock, POLLIN, kLingerMilliseconds))
                whole = headWaiting(sock, anyBytes, closed);
            if (!whole) {
                if (closed)
                    closeSocket(sock);
                else
                    park(sock, served);
                return;
            }
        }
        const bool last = served + 1 >= times_.requestsPerConnection;
        bool connectionClosed = false;
        const bool answered = process_request(stream, last, connectionClosed, nullptr);
        ++served;
        if (!answered || connectionClosed || last) {
            closeSocket(sock);
            return;
        }
    }
}

void HttpServer::park(socket_t sock, std::size_t served)
{
    std::unique_lock lock(mutex_);
    if (stopping_) {
        lock.unlock();
        closeSocket(sock);
        return;
    }
    waiting_[sock] = Waiting{served, std::chrono::steady_clock::now() + times_.keepAlive, false};
    // Edge-triggered: told again only when more bytes come. Bytes already there are told at once.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = sock;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &event) != 0) {
        waiting_.erase(sock);
        lock.unlock();
        closeSocket(sock);
    }
}

void HttpServer::watch()
{
    std::vector<epoll_event> events(256);
    for (;;) {
        const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kWatchMilliseconds);
        std::vector<socket_t> closing;
        std::vector<std::pair<socket_t, std::size_t>> ready;
        httplib::TaskQueue* workers = nullptr;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            const auto now = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) {
                const socket_t sock = events[static_cast<std::size_t>(i)].data.fd;
                const auto it = waiting_.find(sock);
                if (it == waiting_.end())
                    continue;
                bool anyBytes = false, closed = false;
                const bool whole = headWaiting(sock, anyBytes, closed);
                if (closed || whole) {
                    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, sock, nullptr);
                    if (closed)
                        closing.push_back(sock);
                    else
                        ready.emplace_back(sock, it->second.served);
                    waiting_.erase(it);
                } else if (anyBytes && !it->second.headBegun) {
                    // The head has begun: it has the head time to end, whenever its bytes come.
                    it->second.headBegun = true;
                    it->second.deadline = now + times_.head;
                }
            }
            for (auto it = waiting_.begin(); it != waiting_.end();) {
                if (it->second.deadline > now) {
                    ++it;
                    continue;
                }
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
                closing.push_back(it->first);
                it = waiting_.erase(it);
            }
            workers = workers_;
        }
        for (const socket_t sock : closing)
            closeSocket(sock);
        for (const auto& [sock, served] : ready) {
            if (!workers) {
                closeSocket(sock);
                continue;
            }
            const std::size_t count = served;
            const socket_t connection = sock;
            workers->enqueue([this, connection, count] { serve(connection, count); });
        }
    }
}

bool HttpServer::headWaiting(socket_t sock, bool& anyBytes, bool& closed)
{
    char peeked[kHeadPeek];
    ssize_t n;
    do
        n = ::recv(sock, peeked, sizeof peeked, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n == 0) {
        closed = true;
        return false;
    }
    if (n < 0) {
        closed = errno != EAGAIN && errno != EWOULDBLOCK;
        return false;
    }
    anyBytes = true;
    const std::string_view bytes(peeked, static_cast<std::size_t>(n));
    return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos
        || bytes.size() == sizeof peeked;
}

void HttpServer::closeSocket(socket_t sock)
{
    // Bytes left unread (a head that never ended) would make the close a reset: read them first.
    char unread[kHeadPeek];
    for (int i = 0; i < 4 && ::recv(sock, unread, sizeof unread, MSG_DONTWAIT) > 0; ++i) {
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

} // namespace qb
