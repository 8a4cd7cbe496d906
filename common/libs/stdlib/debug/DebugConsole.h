#pragma once

#include <sys/socket.h>

#include <string>

#include "common/libs/stdlib/util/Function.h"

namespace lumo::thread {
class Thread;
}

// The developer console's listener: one-line requests on a Unix socket that only the user can
// reach (mode 0600, and the peer's credentials are checked), answered one connection at a time
// on a thread of its own. A request ends at a line feed, after 1,000 bytes, when the peer stops
// sending or when the read time-out passes; whatever arrived by then is answered.
class DebugConsole {
public:
    // Whether a connecting process may talk to the console.
    typedef bool (*PeerCheck)(const struct ucred& peer);
    // Answers one request; the console appends the line feed.
    typedef lumo::util::Function1<std::string, const std::string&> Answer;

    struct Options {
        std::string socketPath;
        double readTimeoutSeconds = 5.0;
        PeerCheck peerCheck = &sameUser;
    };

    // The effective user of this process, and no other.
    static bool sameUser(const struct ucred& peer);

    explicit DebugConsole(const Answer& answer) : _answer(answer) {}
    // Stops the listener and removes the socket.
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Binds the socket and starts listening; false (and nothing left behind) when the socket
    // cannot be made. A stale socket at the path is replaced; any other file there is kept.
    bool start(const Options& options);

private:
    void run();
    void serve(int connection);
    // Waits for `fd` to become readable; false on time-out, on an error or when stopping.
    bool waitReadable(int fd, int timeoutMs);
    void closeAll();

    Answer _answer;
    Options _options;
    int _listenFd = -1;
    // Written to wake and stop the listener.
    int _wakeFds[2] = {-1, -1};
    lumo::thread::Thread* _thread = nullptr;
};
