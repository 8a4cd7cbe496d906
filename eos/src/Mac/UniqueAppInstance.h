#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo::eos {

// The single instance of an application on this machine: an instance claims a per-user socket
// named after its identifier in $XDG_RUNTIME_DIR (a private folder below /tmp when that is
// unset), and the others find it by connecting there. A socket left by a crashed instance is
// taken over. Nothing is learnt about the other instance but what it answers on the socket.
class InstanceClaim {
public:
    // How a claim ended: held by this process, held by another running instance, or not
    // possible here (no usable socket path, e.g. a runtime folder too long for a socket name;
    // no lock file; no socket), which says nothing about other instances.
    enum class Outcome { Claimed, OtherInstance, Unavailable };

    // Null when another instance holds the identifier or no claim can be made; `outcome`, when
    // given, tells the two apart. `onActivate` runs on a thread of the claim when another
    // instance asks this one to come to the front.
    static std::unique_ptr<InstanceClaim> claim(const std::string& identifier,
                                                std::function<void()> onActivate,
                                                Outcome* outcome = nullptr);
    ~InstanceClaim();
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;

    const std::string& socketPath() const { return _path; }

private:
    InstanceClaim(int socket, std::string path, std::function<void()> onActivate);
    void serve();

    int _socket;
    int _stopPipe[2] = {-1, -1};
    std::string _path;
    std::function<void()> _onActivate;
    struct Thread;
    std::unique_ptr<Thread> _thread;
};

// The socket of an identifier; its name keeps the identifier's plain characters.
std::string instanceSocketPath(const std::string& identifier);

// True when another running instance holds the identifier; `description` gets its answer
// ("pid N").
bool findOtherInstance(const std::string& identifier, std::string* description = nullptr);
bool isUniqueInstance(const std::string& identifier);
// Asks the other instance to come to the front; false when there is none.
bool activateOtherInstance(const std::string& identifier);

void setRelaunchRequested(bool requested);
bool relaunchRequested();

// The program and arguments a relaunch runs: this process's own executable (from procfs, not
// from a path that could name another program) with this process's arguments.
struct RelaunchCommand {
    std::string executable;
    std::vector<std::string> arguments;  // arguments[0] is the program name
};
RelaunchCommand relaunchCommand();

// When a relaunch was requested, starts this program again in a child process and returns its
// process id without waiting; otherwise, or when the child cannot be started, returns 0.
int relaunchIfRequested();

}  // namespace lumo::eos
