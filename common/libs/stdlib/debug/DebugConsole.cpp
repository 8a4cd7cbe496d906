#include "common/libs/stdlib/debug/DebugConsole.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/util/Bind.h"

namespace {

constexpr size_t kMaxRequest = 1000;

// Sends all of `text`; a peer that has gone raises no SIGPIPE, it only ends the reply.
void sendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

bool DebugConsole::sameUser(const struct ucred& peer) {
    return peer.uid == geteuid();
}

DebugConsole::~DebugConsole() {
    if (_thread) {
        const char stop = 's';
        while (write(_wakeFds[1], &stop, 1) < 0 && errno == EINTR) {
        }
        _thread->join();
        delete _thread;
    }
    closeAll();
}

void DebugConsole::closeAll() {
    if (_listenFd >= 0) {
        close(_listenFd);
        unlink(_options.socketPath.c_str());
        _listenFd = -1;
    }
    for (int& fd : _wakeFds) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

bool DebugConsole::start(const Options& options) {
    if (_thread || _listenFd >= 0) {
        return false;
    }
    _options = options;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (options.socketPath.empty() || options.socketPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    memcpy(address.sun_path, options.socketPath.c_str(), options.socketPath.size() + 1);
    struct stat info;
    if (lstat(address.sun_path, &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || unlink(address.sun_path) != 0) {
            return false;
        }
    }
    if (pipe2(_wakeFds, O_CLOEXEC) != 0) {
        _wakeFds[0] = _wakeFds[1] = -1;
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        closeAll();
        return false;
    }
    // The socket file gets no more than owner read and write from the start.
    fchmod(fd, 0600);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        closeAll();
        return false;
    }
    _listenFd = fd;
    if (chmod(address.sun_path, 0600) != 0 || listen(fd, 1) != 0) {
        closeAll();
        return false;
    }
    _thread = new lumo::thread::Thread(
        lumo::util::Function0<void>(lumo::util::bind(&DebugConsole::run, this)));
    return true;
}

bool DebugConsole::waitReadable(int fd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {_wakeFds[0], POLLIN, 0}};
    for (;;) {
        const int n = poll(fds, 2, timeoutMs);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n > 0 && fds[1].revents == 0 && fds[0].revents != 0;
    }
}

void DebugConsole::run() {
    for (;;) {
        if (!waitReadable(_listenFd, -1)) {
            return;
        }
        const int connection = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) {
                continue;
            }
            return;
        }
        serve(connection);
        close(connection);
    }
}

void DebugConsole::serve(int connection) {
    struct ucred peer {};
    socklen_t length = sizeof(peer);
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
        length != sizeof(peer) || !_options.peerCheck || !_options.peerCheck(peer)) {
        return;
    }
    const int timeoutMs = static_cast<int>(_options.readTimeoutSeconds * 1000);
    std::string request;
    char buffer[kMaxRequest];
    while (request.size() < kMaxRequest && request.find('\n') == std::string::npos) {
        if (!waitReadable(connection, timeoutMs > 0 ? timeoutMs : 1)) {
            break;
        }
        const ssize_t n = recv(connection, buffer, kMaxRequest - request.size(), 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    sendAll(connection, _answer(request) + "\n");
}
