#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {

// What the loopback server answers to one request.
struct ServedPage {
    int status = 200;
    std::string body;     // sent as it is: Shift-JIS bytes, or anything hostile
    bool chunked = false; // sent in chunks without a length, so the size shows only while reading
};

struct RecordedRequest {
    std::string path;
    std::string agent;

    friend bool operator==(const RecordedRequest&, const RecordedRequest&) = default;
};

// The page the server gives for a request target (the path, or the whole
// URL when the request came through it as a proxy).
using PageSource = std::function<ServedPage(const std::string& target)>;

// A real HTTP server on 127.0.0.1, on a free port, for the life of the
// object; it records every request's target and agent name.
class ResultsServer
{
public:
    explicit ResultsServer(PageSource pages);
    ~ResultsServer();
    ResultsServer(const ResultsServer&) = delete;
    ResultsServer& operator=(const ResultsServer&) = delete;

    std::string Address() const; // "http://127.0.0.1:PORT"
    std::vector<RecordedRequest> Requests() const;
    std::vector<std::string> RequestedTargets() const;

private:
    struct Running;
    std::unique_ptr<Running> m_running;
};

// Accepts connections (the kernel completes them) and never answers.
class UnansweringServer
{
public:
    UnansweringServer();
    ~UnansweringServer();
    UnansweringServer(const UnansweringServer&) = delete;
    UnansweringServer& operator=(const UnansweringServer&) = delete;

    std::string Address() const;

private:
    int m_port = 0; // before m_socket: opening the socket sets it
    int m_socket = -1;
};

// An address where nothing listens: a port that was free a moment ago.
std::string ClosedAddress();

} // namespace kestrun
