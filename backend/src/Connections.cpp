#include "Connections.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace qb {

namespace {

// Longer heads than this are handed on whole-or-not: a body reader refuses them.
constexpr std::size_t kHeadPeek = 16 * 1024;
// A request of at most this many bytes (head and body) comes whole into the waiting room before a
// worker takes it; a larger one is read by a body reader. Well within a socket's receive buffer.
constexpr std::size_t kWholePeek = 64 * 1024;
// A body reader waits the read timeout for each of these many bytes of a body.
constexpr std::size_t kBodyStep = 16 * 1024;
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
// a head byte by byte), never past the request when its length is known. A request's reads wait
// the read timeout for each 16 KiB (kBodyStep) of it: a body that trickles in fails then, however
// often its bytes come.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t sock, time_t readSeconds, time_t writeSeconds)
        : sock_(sock), readSeconds_(readSeconds), writeSeconds_(writeSeconds)
    {
    }

    // A request begins: length, its bytes when known (0: unknown).
    void beginRequest(std::size_t length)
    {
        left_ = length;
        stepRead_ = 0;
        due_ = std::chrono::steady_clock::now() + std::chrono::seconds(readSeconds_);
    }
    // A read failed (its time ran out, the peer closed): where the next request begins is unknown.
    bool failed() const { return failed_; }

    bool buffered() const { return at_ < size_; }

    bool is_readable() const override { return buffered() || waitMilliseconds(sock_, POLLIN, millisecondsLeft()); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeSeconds_); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (!buffered()) {
            if (!waitMilliseconds(sock_, POLLIN, millisecondsLeft())) {
                failed_ = true;
                return -1;
            }
            // A large read goes straight to the caller.
            if (size >= sizeof buffer_)
                return counted(receive(ptr, within(size)));
            const ssize_t n = counted(receive(buffer_, within(sizeof buffer_)));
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
    int millisecondsLeft() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    }

    // No read ahead past a request of known length.
    std::size_t within(std::size_t size) const { return left_ > 0 ? std::min(size, left_) : size; }

    ssize_t counted(ssize_t n)
    {
        if (n <= 0) {
            failed_ = true;
            return n;
        }
        const auto got = static_cast<std::size_t>(n);
        left_ = left_ > got ? left_ - got : 0;
        stepRead_ += got;
        if (stepRead_ >= kBodyStep) {
            stepRead_ = 0;
            due_ = std::chrono::steady_clock::now() + std::chrono::seconds(readSeconds_);
        }
        return n;
    }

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
    std::size_t left_ = 0;      // bytes of the request not read yet; 0: unknown or none
    std::size_t stepRead_ = 0;  // bytes read since the read timeout began again
    std::chrono::steady_clock::time_point due_;
    bool failed_ = false;
};

// The value of a header line in a head (its name given in lower case); whether it occurs, and
// whether more than once.
struct HeaderValue {
    std::string_view value;
    int count = 0;
};

HeaderValue headerValue(std::string_view head, std::string_view lowerName)
{
    HeaderValue found;
    std::size_t at = head.find('\n');  // past the request line
    while (at != std::string_view::npos && at + 1 < head.size()) {
        const std::size_t begin = at + 1;
        const std::size_t end = std::min(head.find('\n', begin), head.size());
        const std::string_view line = head.substr(begin, end - begin);
        const std::size_t colon = line.find(':');
        if (colon == lowerName.size()) {
            bool same = true;
            for (std::size_t i = 0; i < colon && same; ++i)
                same = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == lowerName[i];
            if (same) {
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                    value.remove_prefix(1);
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
                    value.remove_suffix(1);
                found.value = value;
                ++found.count;
            }
        }
        at = end < head.size() ? end : std::string_view::npos;
    }
    return found;
}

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
    serve(sock, 0, false);
    return true;
}

void HttpServer::serve(socket_t sock, std::size_t served, bool reader)
{
    ConnectionStream stream(sock, times_.readSeconds, times_.writeSeconds);
    const auto end = [&] {
        if (reader)
            releaseReader();
        closeSocket(sock);
    };
    for (;;) {
        if (svr_sock_ == INVALID_SOCKET) {
            end();
            return;
        }
        std::size_t length = 0;
        // Bytes read ahead are the next request's only after one of unknown length, read by a body
        // reader that this connection still holds.
        if (!stream.buffered()) {
            Look l = look(sock);
            if (l.arrival == Arrival::none && served > 0 && waitMilliseconds(sock, POLLIN, kLingerMilliseconds))
                l = look(sock);
            if (l.arrival == Arrival::closed) {
                end();
                return;
            }
            if (l.arrival == Arrival::reader) {
                if (!reader && !takeReader()) {
                    park(sock, served);
                    return;
                }
                reader = true;
            } else {
                if (reader)
                    releaseReader();
                reader = false;
                if (l.arrival != Arrival::whole) {
                    park(sock, served);
                    return;
                }
                length = l.length;
            }
        }
        stream.beginRequest(length);
        const bool last = served + 1 >= times_.requestsPerConnection;
        bool connectionClosed = false;
        const bool answered = process_request(stream, last, connectionClosed, nullptr);
        ++served;
        if (!answered || connectionClosed || last || stream.failed()) {
            end();
            return;
        }
    }
}

bool HttpServer::takeReader()
{
    const std::lock_guard lock(mutex_);
    if (readers_ >= times_.bodyReaders)
        return false;
    ++readers_;
    return true;
}

void HttpServer::releaseReader()
{
    {
        const std::lock_guard lock(mutex_);
        --readers_;
    }
    // A request waiting in the room for a reader may take it now.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void HttpServer::park(socket_t sock, std::size_t served)
{
    std::unique_lock lock(mutex_);
    if (stopping_) {
        lock.unlock();
        closeSocket(sock);
        return;
    }
    waiting_[sock] = Waiting{served, std::chrono::steady_clock::now() + times_.keepAlive, false, false};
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
    struct Ready {
        socket_t sock;
        std::size_t served;
        bool reader;
    };
    std::vector<epoll_event> events(256);
    for (;;) {
        const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kWatchMilliseconds);
        std::vector<socket_t> closing, refusing;
        std::vector<Ready> ready;
        httplib::TaskQueue* workers = nullptr;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            const auto now = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) {
                const socket_t sock = events[static_cast<std::size_t>(i)].data.fd;
                if (sock == wake_) {
                    std::uint64_t count = 0;
                    [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
                    continue;
                }
                const auto it = waiting_.find(sock);
                if (it == waiting_.end())
                    continue;
                const Look l = look(sock);
                if (l.arrival == Arrival::closed || l.arrival == Arrival::whole) {
                    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, sock, nullptr);
                    if (l.arrival == Arrival::closed)
                        closing.push_back(sock);
                    else
                        ready.push_back({sock, it->second.served, false});
                    waiting_.erase(it);
                    continue;
                }
                if (l.arrival == Arrival::reader)
                    it->second.needsReader = true;
                if (l.arrival != Arrival::none && !it->second.begun) {
                    // A request has begun: it has the head time to come, whenever its bytes come.
                    it->second.begun = true;
                    it->second.deadline = now + times_.head;
                }
            }
            for (auto it = waiting_.begin(); it != waiting_.end();) {
                const bool readerFree = it->second.needsReader && readers_ < times_.bodyReaders;
                if (!readerFree && it->second.deadline > now) {
                    ++it;
                    continue;
                }
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
                if (readerFree) {
                    ++readers_;
                    ready.push_back({it->first, it->second.served, true});
                } else {
                    (it->second.needsReader ? refusing : closing).push_back(it->first);
                }
                it = waiting_.erase(it);
            }
            workers = workers_;
        }
        for (const socket_t sock : closing)
            closeSocket(sock);
        for (const socket_t sock : refusing)
            refuse(sock, 503, "Service Unavailable", "The server is busy; try again in a moment.");
        for (const Ready& r : ready) {
            if (!workers) {
                if (r.reader)
                    releaseReader();
                closeSocket(r.sock);
                continue;
            }
            const socket_t connection = r.sock;
            const std::size_t count = r.served;
            const bool reader = r.reader;
            workers->enqueue([this, connection, count, reader] { serve(connection, count, reader); });
        }
    }
}

HttpServer::Look HttpServer::lookAt(std::string_view bytes)
{
    if (bytes.empty())
        return {Arrival::none, 0};
    const std::string_view start = bytes.substr(0, kHeadPeek);
    std::size_t headLength = std::string_view::npos;
    if (const std::size_t crlf = start.find("\r\n\r\n"); crlf != std::string_view::npos)
        headLength = crlf + 4;
    if (const std::size_t lf = start.find("\n\n"); lf != std::string_view::npos && lf + 2 < headLength)
        headLength = lf + 2;
    if (headLength == std::string_view::npos)
        return {start.size() == kHeadPeek ? Arrival::reader : Arrival::partial, 0};
    const std::string_view head = bytes.substr(0, headLength);
    const HeaderValue length = headerValue(head, "content-length");
    // Bodies of unknown length, and the odd head, go to a body reader: the request reader decides.
    if (headerValue(head, "transfer-encoding").count > 0 || headerValue(head, "expect").count > 0 || length.count > 1)
        return {Arrival::reader, 0};
    std::size_t body = 0;
    if (length.count == 1) {
        if (length.value.empty() || length.value.size() > 12
            || length.value.find_first_not_of("0123456789") != std::string_view::npos)
            return {Arrival::reader, 0};
        body = static_cast<std::size_t>(std::stoull(std::string(length.value)));
    }
    if (headLength + body > kWholePeek)
        return {Arrival::reader, 0};
    if (bytes.size() < headLength + body)
        return {Arrival::partial, 0};
    return {Arrival::whole, headLength + body};
}

HttpServer::Look HttpServer::look(socket_t sock)
{
    char peeked[kWholePeek];
    ssize_t n;
    do
        n = ::recv(sock, peeked, sizeof peeked, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n == 0)
        return {Arrival::closed, 0};
    if (n < 0)
        return {errno == EAGAIN || errno == EWOULDBLOCK ? Arrival::none : Arrival::closed, 0};
    return lookAt(std::string_view(peeked, static_cast<std::size_t>(n)));
}

void HttpServer::refuse(socket_t sock, int status, const char* reason, std::string_view message)
{
    const std::string body = "{\"status\":false,\"success\":false,\"message\":\"" + std::string(message)
        + "\",\"errors\":{}}";
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason
        + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
    [[maybe_unused]] const ssize_t sent = ::send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    closeSocket(sock);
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
