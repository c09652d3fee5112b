/*
 * Runs local network endpoints for client tests: a server that answers from a PageSource and
 * records what it was asked, a socket that never answers, and an address where nobody listens. The
 * server's handler runs on the library's threads while the test reads the record, so both sides
 * take the mutex in Running. The constructor registers the handler, binds, starts the thread and
 * waits until the server runs; the destructor stops the server before it joins the thread.
 */
#include "ResultsServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kestrun {

namespace {

// The most that one provider call sends: a body of 150,000 bytes goes out as 65,536, 65,536 and
// 18,928.
constexpr std::size_t kChunk = 64 * 1024;

std::string LoopbackAddress(int port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

// A listening socket on 127.0.0.1 at a port the kernel picks.
int ListenOnFreePort(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroed, so the port is 0, which asks the kernel to choose one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The order matters: getsockname can report the chosen port only after bind has assigned it. A
    // failed step skips the rest.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    // The caller owns the descriptor and must close it.
    return fd;
}

} // namespace

// Lives on the heap because the handler and the thread keep references to it, so its address must
// not change.
struct ResultsServer::Running {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<RecordedRequest> requests;
};

ResultsServer::ResultsServer(PageSource pages) : m_running(std::make_unique<Running>())
{
    Running& running = *m_running;
    running.server.Get(".*", [&running, pages = std::move(pages)](const httplib::Request& request,
                                                                  httplib::Response& response) {
        {
            // Held only while recording. The page source runs without the lock, so a slow one
            // doesn't block Requests(), but it may be called from several threads at once.
            const std::lock_guard lock(running.mutex);
            running.requests.push_back({request.path, request.get_header_value("User-Agent")});
        }
        ServedPage page = pages(request.path);
        response.status = page.status;
        if (!page.chunked) {
            response.set_content(page.body, "text/html; charset=Shift_JIS");
            return;
        }
        response.set_chunked_content_provider(
            "text/html; charset=Shift_JIS",
            [body = std::move(page.body)](std::size_t offset, httplib::DataSink& sink) {
                // The offset counts the body bytes already sent. An empty body goes straight to
                // done(), which ends the response.
                if (offset < body.size()) {
                    return sink.write(body.data() + offset, std::min(kChunk, body.size() - offset));
                }
                sink.done();
                return true;
            });
    });
    // Binding listens at once, so requests queue even before the thread runs.
    running.port = running.server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, so there is nothing to join.
    if (running.port <= 0) {
        throw std::runtime_error("cannot bind the results server");
    }
    running.thread = std::thread([&running] { running.server.listen_after_bind(); });
    // stop() does nothing until the server runs, so wait for that.
    while (!running.server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ResultsServer::~ResultsServer()
{
    // stop() makes listen_after_bind return; without it the join would wait forever.
    m_running->server.stop();
    m_running->thread.join();
}

std::string ResultsServer::Address() const
{
    return LoopbackAddress(m_running->port);
}

std::vector<RecordedRequest> ResultsServer::Requests() const
{
    const std::lock_guard lock(m_running->mutex);
    // Copied under the lock, so the caller's list doesn't change when more requests arrive.
    return m_running->requests;
}

std::vector<std::string> ResultsServer::RequestedTargets() const
{
    std::vector<std::string> targets;
    for (const RecordedRequest& request : Requests()) {
        targets.push_back(request.path);
    }
    return targets;
}

UnansweringServer::UnansweringServer() : m_socket(ListenOnFreePort(m_port)) {}

UnansweringServer::~UnansweringServer()
{
    ::close(m_socket);
}

std::string UnansweringServer::Address() const
{
    return LoopbackAddress(m_port);
}

std::string ClosedAddress()
{
    int port = 0;
    ::close(ListenOnFreePort(port));
    return LoopbackAddress(port);
}

} // namespace kestrun
