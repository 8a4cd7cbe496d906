/*
 * Keeps one running instance per identifier by means of a listening Unix socket, and can start the
 * program again. Claimer and visitors derive the same socket path from the identifier; a claim
 * holds the socket and answers on its own thread. The exchange has a fixed order: the claim sends
 * "pid N" first, then the visitor may send the activation line. The relaunch half is separate and
 * shares just an atomic flag, which must be set before relaunchIfRequested does anything.
 */
#include "eos/src/Mac/UniqueAppInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"

namespace lumo::eos {

namespace {
std::atomic<bool> s_relaunchRequested{false};

constexpr char kActivate[] = "activate\n";

// $XDG_RUNTIME_DIR, else a folder of this user's own below /tmp.
std::string runtimeFolder() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty is treated like one that is unset.
    if (runtime && *runtime) {
        return runtime;
    }
    const std::string folder = "/tmp/orvane-" + std::to_string(getuid());
    // The result is ignored because the folder usually exists already; the check below decides. It
    // uses lstat so that a symbolic link of this name is not followed and fails the directory
    // test.
    mkdir(folder.c_str(), 0700);
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
        debug::log(__FILE__, __LINE__, debug::WARNING,
                   "The private runtime folder below /tmp is not this user's");
        return std::string();
    }
    return folder;
}

bool fillAddress(const std::string& path, sockaddr_un& address) {
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero, which the memset has already written.
    // With the 108 bytes Linux gives sun_path, 107 characters fit and 108 are refused. An empty
    // path, the sign of a missing runtime folder, is refused as well.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

// A connected socket to the instance of `path`, or -1.
int connectTo(const std::string& path) {
    sockaddr_un address;
    if (!fillAddress(path, address)) {
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd == -1) {
        return -1;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Returns what arrived before the newline, without it. Reading also stops at 256 characters, at
// end of stream, on an error, or when no byte comes for 5000 ms, and the caller cannot tell these
// endings apart. Taking one byte at a time leaves anything after the newline unread.
std::string readLine(int fd) {
    std::string line;
    char c;
    pollfd p{fd, POLLIN, 0};
    while (line.size() < 256 && poll(&p, 1, 5000) == 1 && read(fd, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

bool writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        // A send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a peer that
        // has hung up into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = send(fd, text, length, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

// Defined here so that the header needs no <thread>. The destructor of InstanceClaim must stay in
// this file, where the type is complete.
struct InstanceClaim::Thread {
    std::thread thread;
};

std::string instanceSocketPath(const std::string& identifier) {
    const std::string folder = runtimeFolder();
    if (folder.empty()) {
        return std::string();
    }
    std::string name;
    // The replacement works on bytes and keeps a slash in the identifier from forming a subfolder:
    // "My App/1" becomes "My_App_1".
    for (char c : identifier) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        name.push_back(plain ? c : '_');
    }
    // Identifiers that differ only in characters replaced above stay apart.
    name += "-" + std::to_string(std::hash<std::string>()(identifier) % 1000000007ULL);
    return folder + "/orvane-instance-" + name + ".sock";
}

// Under the lock, tries to connect: an answer means the identifier is taken, while a failure means
// that a socket file still lying there can be replaced. No process id is compared, so a second
// claim within the same process also ends as OtherInstance.
std::unique_ptr<InstanceClaim> InstanceClaim::claim(const std::string& identifier,
                                                    std::function<void()> onActivate,
                                                    Outcome* outcome) {
    Outcome ignored;
    Outcome& result = outcome ? *outcome : ignored;
    // Set first so that the early returns below report Unavailable without further ado.
    result = Outcome::Unavailable;
    const std::string path = instanceSocketPath(identifier);
    sockaddr_un address;
    if (!fillAddress(path, address)) {
        debug::log(__FILE__, __LINE__, debug::WARNING, "No socket path for the single instance");
        return nullptr;
    }
    // The lock serialises the take-over of a stale socket between racing instances.
    const std::string lockPath = path + ".lock";
    // The lock file stays on disk after use. If it were deleted, one process could wait on the old
    // file while another locks a new one of the same name.
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd == -1 || flock(lockFd, LOCK_EX) != 0) {
        if (lockFd != -1) {
            close(lockFd);
        }
        debug::log(__FILE__, __LINE__, debug::WARNING,
                   "The single instance's lock file cannot be taken");
        return nullptr;
    }
    std::unique_ptr<InstanceClaim> claimed;
    const int other = connectTo(path);
    if (other != -1) {
        close(other);
        result = Outcome::OtherInstance;
    } else {
        // bind fails when the path exists, even if nobody listens on it any more, so the leftover
        // must go first.
        unlink(path.c_str());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Both bind and listen have to succeed before the lock is released: a bound socket that
        // does not listen yet refuses connections and would look stale to the next instance.
        if (fd != -1 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(fd, 8) == 0) {
            // From here on the claim owns the descriptor and closes it in its destructor.
            claimed.reset(new InstanceClaim(fd, path, std::move(onActivate)));
            result = Outcome::Claimed;
        } else {
            if (fd != -1) {
                close(fd);
            }
            debug::log(__FILE__, __LINE__, debug::WARNING,
                       "The single instance's socket cannot be made");
        }
    }
    flock(lockFd, LOCK_UN);
    close(lockFd);
    return claimed;
}

InstanceClaim::InstanceClaim(int socket, std::string path, std::function<void()> onActivate)
    : _socket(socket),
      _path(std::move(path)),
      _onActivate(std::move(onActivate)),
      _thread(std::make_unique<Thread>()) {
    // Without a pipe both ends are -1, and serve then polls the listening socket alone.
    if (pipe2(_stopPipe, O_CLOEXEC) != 0) {
        _stopPipe[0] = _stopPipe[1] = -1;
    }
    // The thread starts last, because serve uses the socket, the pipe and the callback straight
    // away.
    _thread->thread = std::thread([this] { serve(); });
}

InstanceClaim::~InstanceClaim() {
    if (_stopPipe[1] != -1) {
        const char stop = 's';
        (void)!write(_stopPipe[1], &stop, 1);
    }
    // Joining comes before the closes, so the thread never polls a closed descriptor. The join
    // also waits for a callback in progress; for that reason the claim must not be destroyed from
    // within onActivate, which runs on this very thread.
    _thread->thread.join();
    unlink(_path.c_str());
    close(_socket);
    for (int fd : _stopPipe) {
        if (fd != -1) {
            close(fd);
        }
    }
}

// Each visitor hears who we are and may ask for activation.
void InstanceClaim::serve() {
    for (;;) {
        pollfd fds[2] = {{_socket, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (poll(fds, _stopPipe[0] == -1 ? 1 : 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // The stop signal is looked at before accepting, so visitors still queued at shutdown get
        // no greeting. When only one entry is polled, this field keeps its initial 0.
        if (fds[1].revents) {
            return;
        }
        const int client = accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client == -1) {
            continue;
        }
        const std::string hello = "pid " + std::to_string(getpid()) + "\n";
        writeAll(client, hello.c_str(), hello.size());
        // readLine drops the newline, so it is put back for the comparison. Visitors are served
        // one after another: the next one waits until this line has been read and the callback has
        // returned.
        if (readLine(client) + "\n" == kActivate && _onActivate) {
            _onActivate();
        }
        close(client);
    }
}

bool findOtherInstance(const std::string& identifier, std::string* description) {
    const int fd = connectTo(instanceSocketPath(identifier));
    if (fd == -1) {
        return false;
    }
    const std::string hello = readLine(fd);
    // A connection that yields no greeting leaves an empty string, which differs from our own and
    // therefore still counts as another instance.
    close(fd);
    // Our own claim answers with our own process id: that is not another instance.
    if (hello == "pid " + std::to_string(getpid())) {
        return false;
    }
    if (description) {
        *description = hello;
    }
    return true;
}

bool isUniqueInstance(const std::string& identifier) {
    return !findOtherInstance(identifier);
}

bool activateOtherInstance(const std::string& identifier) {
    const int fd = connectTo(instanceSocketPath(identifier));
    if (fd == -1) {
        return false;
    }
    const std::string hello = readLine(fd);
    // Stricter than findOtherInstance: an empty greeting does not count here, so nothing is sent
    // to a peer that stayed silent.
    const bool other = !hello.empty() && hello != "pid " + std::to_string(getpid());
    // The size less one leaves out the terminating zero. True means that the request was written,
    // not that the other instance acted on it.
    const bool sent = other && writeAll(fd, kActivate, sizeof kActivate - 1);
    close(fd);
    return sent;
}

void setRelaunchRequested(bool requested) {
    s_relaunchRequested = requested;
}

bool relaunchRequested() {
    return s_relaunchRequested;
}

RelaunchCommand relaunchCommand() {
    RelaunchCommand command;
    char buffer[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure the executable stays empty, which relaunchIfRequested checks.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        command.executable.assign(buffer, static_cast<size_t>(length));
    }
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(cmdline)),
                          std::istreambuf_iterator<char>());
    // Each argument ends with a zero byte. For "app\0-x\0" the first round takes 0 to 3 and moves
    // to 4, the second takes 4 to 6 and moves to 7, the size, where the loop ends. Empty arguments
    // are kept as empty strings.
    for (size_t at = 0; at < all.size();) {
        const size_t end = all.find('\0', at);
        command.arguments.push_back(all.substr(at, end == std::string::npos ? end : end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    if (command.arguments.empty()) {
        command.arguments.push_back(command.executable);
    }
    return command;
}

int relaunchIfRequested() {
    if (!s_relaunchRequested) {
        return 0;
    }
    // Everything the child needs is made before the fork: after it, the child only calls
    // execv and _exit, which are safe in a child of a threaded process.
    const RelaunchCommand command = relaunchCommand();
    if (command.executable.empty()) {
        debug::log(__FILE__, __LINE__, debug::ERROR, "Cannot relaunch: no executable path");
        return 0;
    }
    debug::logf(__FILE__, __LINE__, debug::DEBUG, "executable path %*") %
        command.executable.c_str();
    // The pointers lead into the strings of command, which must stay alive and unchanged until
    // execv has run.
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const char* executable = command.executable.c_str();
    const pid_t child = fork();
    if (child == 0) {
        // execv returns only on failure. _exit then ends the child without running the parent's
        // exit handlers or flushing its copied stdio buffers a second time.
        execv(executable, argv.data());
        _exit(127);
    }
    if (child < 0) {
        debug::logf(__FILE__, __LINE__, debug::ERROR, "Cannot relaunch: %*") % strerror(errno);
        return 0;
    }
    // The id shows that the fork worked, not that execv did. A held claim's descriptors are
    // close-on-exec, so the relaunched program does not keep the old listening socket open.
    return child;
}

}  // namespace lumo::eos
