/*
 * A blocking client for a Unix stream socket: it connects when constructed, sends text, closes its
 * sending side to mark the end of the request, and reads until the peer closes.
 */
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

// One connection to the developer console's socket, as a developer's tool would make it.
class ConsoleClient {
public:
    explicit ConsoleClient(const std::string& path) {
        _fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed address and the size less one keep the path terminated.
        strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            close(_fd);
            _fd = -1;
        }
    }
    ~ConsoleClient() {
        if (_fd >= 0) {
            close(_fd);
        }
    }
    ConsoleClient(const ConsoleClient&) = delete;
    ConsoleClient& operator=(const ConsoleClient&) = delete;

    bool connected() const { return _fd >= 0; }

    // With MSG_NOSIGNAL a peer that has already closed causes an error here instead of a signal
    // that would end the test process.
    void send(const std::string& text) { ::send(_fd, text.data(), text.size(), MSG_NOSIGNAL); }
    // Only the sending side closes, so the peer sees the end of input and its reply can still
    // arrive.
    void endRequest() { shutdown(_fd, SHUT_WR); }

    // Everything the console sends until it closes the connection (a generous minute at most).
    std::string reply() {
        std::string text;
        char buffer[4096];
        pollfd fds{_fd, POLLIN, 0};
        // The timeout is in milliseconds and starts anew for each wait.
        while (poll(&fds, 1, 60000) > 0) {
            const ssize_t n = recv(_fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

    std::string ask(const std::string& request) {
        send(request);
        endRequest();
        return reply();
    }

private:
    // -1 means there is no connection.
    int _fd = -1;
};
