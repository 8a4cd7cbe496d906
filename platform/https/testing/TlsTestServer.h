#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane::https::testing {

// An HTTPS server on 127.0.0.1 for tests, with a certificate authority and a server
// certificate (for the address 127.0.0.1) made when it starts. It answers every request with
// `status`, or, while `stall` is set, not at all until it stops. With `trusted` false its
// certificate comes from another authority than the one in `caFile`.
class TlsTestServer {
public:
    struct Request {
        std::string requestLine;  // "POST /path?query HTTP/1.1"
        std::string headers;
        std::string body;
    };

    TlsTestServer(const std::string& folder, bool trusted = true);
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;
    ~TlsTestServer();

    int port() const { return listenPort; }
    // "127.0.0.1:PORT".
    std::string hostAndPort() const;
    // The PEM file of the authority that clients should trust.
    const std::string& caFile() const { return caPath; }

    void setStatus(int status);
    void setStall(bool stall);
    std::vector<Request> requests() const;
    // Waits up to a minute for `count` requests to have arrived.
    bool awaitRequests(std::size_t count) const;

private:
    void serve();
    void answer(int client);

    std::string caPath;
    void* context = nullptr;  // SSL_CTX
    int listenSocket = -1;
    int listenPort = 0;
    int status = 200;
    bool stall = false;
    bool stopping = false;
    std::vector<Request> received;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::thread thread;
};

}  // namespace orvane::https::testing
