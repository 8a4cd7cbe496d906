#include "plugin/common/scripting/ScriptExecutor.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/util/Exception.h"
#include "gui/Application.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/ScriptCommand.h"
#include "plugin/common/scripting/Commands.h"
#include "plugin/common/util/MainThreadCalls.h"

namespace lumo::plugin_common::scripting {

namespace {

using Lock = thread::ScopedLock<thread::Mutex>;
using Clock = std::chrono::steady_clock;

// One read more than the longest line, for the terminating zero.
constexpr size_t kLineBuffer = 1024;

std::string plain(const text::FastString<char>& text) {
    return std::string(text.data(), text.length());
}

bool endsRun(const Command& command) {
    return command.keyword() == "QUIT" || command.keyword() == "SAVEANDQUIT";
}

}  // namespace

struct ScriptExecutor::Intern {
    Intern(const util::SharedPtr<CommandReceiver>& receiver, const String& fileName)
        : _receiver(receiver), _fileName(fileName), _mutex(new thread::Mutex) {}
    ~Intern();

    void read();
    void start();
    void completed(uint64_t sequence);
    void run();
    // Waits until `seconds` have passed, the command reported or the run stops.
    void pause(Lock& lock, double seconds);
    util::SharedPtr<Command> next();
    void dispatch(const util::SharedPtr<Command>& command);
    void post(const util::SharedPtr<Command>& command);

    util::SharedPtr<CommandReceiver> _receiver;
    String _fileName;
    std::deque<util::SharedPtr<Command>> _commands;
    util::SharedPtr<thread::Thread> _thread;
    ScopedConnection _connection;
    // The completion slot holds a copy: the record outlives every slot still running.
    util::SharedPtr<thread::Mutex> _mutex;
    thread::ConditionVariable _condition;
    bool _ready = true;
    double _waitSeconds = 0;
    bool _stop = false;
    uint64_t _sequence = 0;
};

ScriptExecutor::ScriptExecutor(const String& fileName,
                               const util::SharedPtr<CommandReceiver>& receiver)
    : _intern(new Intern(receiver, fileName)) {
    _intern->read();
}

ScriptExecutor::~ScriptExecutor() = default;

void ScriptExecutor::start() {
    _intern->start();
}

void ScriptExecutor::Intern::read() {
    if (!filesystem::exists(_fileName)) {
        throw Exception("Scripting Filename error");
    }
    std::ifstream stream(plain(_fileName));
    if (!stream.is_open()) {
        throw Exception("Scripting Filename error");
    }
    char buffer[kLineBuffer];
    for (int number = 1;; ++number) {
        stream.getline(buffer, sizeof buffer);
        // The last read at the end of the file fails too, having read nothing: it still
        // counts as an (empty) line. Any other failure ends the script here.
        if (stream.fail() && !stream.eof()) {
            LUMO_LOGF(ERROR,
                      "SCRIPTING: reading %* stopped at line %*, longer than %* "
                      "characters or unreadable") %
                _fileName % number % (kLineBuffer - 1);
            break;
        }
        const String line(std::string(buffer, std::strlen(buffer)));
        try {
            _commands.push_back(_receiver->createCommand(line));
        } catch (const CommandNotFoundException&) {
            LUMO_LOGF(INFO, "SCRIPTING: %* will be ignored") % line;
        }
        if (stream.eof()) {
            break;
        }
    }
}

void ScriptExecutor::Intern::start() {
    const util::SharedPtr<thread::Mutex> mutex = _mutex;
    _connection = scoped(_receiver->commandExecuted.connect(
        [this, mutex](const uint64_t& sequence) { completed(sequence); }));
    _thread = util::SharedPtr<thread::Thread>(new thread::Thread([this] { run(); }));
}

void ScriptExecutor::Intern::completed(uint64_t sequence) {
    bool ready = false;
    {
        Lock lock(*_mutex);
        // A late report of a command whose wait timed out releases nobody.
        if (sequence >= _sequence) {
            _ready = true;
        }
        ready = _ready;
    }
    if (ready) {
        _condition.notify_all();
    }
}

void ScriptExecutor::Intern::run() {
    for (;;) {
        Lock lock(*_mutex);
        if (_stop) {
            return;
        }
        if (_waitSeconds > 0) {
            pause(lock, _waitSeconds);
            _ready = true;
        }
        _waitSeconds = 0;
        while (!_ready) {
            if (_stop) {
                return;
            }
            _condition.wait(lock);
        }
        _ready = false;
        if (_stop) {
            return;
        }
        try {
            dispatch(next());
        } catch (const std::exception& e) {
            LUMO_LOGF(ERROR, "SCRIPTING: the script ends early: %*") % e.what();
            _stop = true;
        }
    }
}

void ScriptExecutor::Intern::pause(Lock& lock, double seconds) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    while (!_ready && !_stop) {
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        if (left <= 0) {
            return;
        }
        _condition.timedWait(lock, left);
    }
}

util::SharedPtr<Command> ScriptExecutor::Intern::next() {
    if (!_commands.empty()) {
        util::SharedPtr<Command> command = _commands.front();
        _commands.pop_front();
        return command;
    }
    return _receiver->createCommand(String("QUIT()"));
}

void ScriptExecutor::Intern::dispatch(const util::SharedPtr<Command>& command) {
    if (dynamic_cast<const EmptyCommand*>(command.get())) {
        ++_sequence;
        _ready = true;
        return;
    }
    if (dynamic_cast<const WaitCommand*>(command.get())) {
        _waitSeconds = command->floatParam(0);
        ++_sequence;
        if (!(_waitSeconds > 0)) {
            _ready = true;
        }
        return;
    }
    if (dynamic_cast<const WaitForFinishCommand*>(command.get())) {
        double timeout = command->floatParam(0);
        if (timeout == 0) {
            LUMO_LOGF(ERROR, "WAITFORFINISH without timeout");
            ++_sequence;
            _ready = true;
            return;
        }
        if (!(timeout > 0)) {
            LUMO_LOGF(WARNING, "WAITFORFINISH with a negative timeout waits at most %* seconds") %
                kLongestFinishWait;
            timeout = kLongestFinishWait;
        }
        _waitSeconds = timeout;
    }
    ++_sequence;
    post(command);
    if (endsRun(*command)) {
        _stop = true;
    }
}

void ScriptExecutor::Intern::post(const util::SharedPtr<Command>& command) {
    const util::SharedPtr<CommandReceiver> receiver = _receiver;
    const uint64_t sequence = _sequence;
    gui::MainThreadCaller::call([receiver, command, sequence] {
        try {
            receiver->executeCommand(command, sequence);
        } catch (const std::exception& e) {
            // A command that fails reports all the same, so that the script goes on.
            LUMO_LOGF(ERROR, "SCRIPTING: %* failed: %*") % command->keyword() % e.what();
            receiver->commandExecuted.emit(sequence);
        }
    });
}

ScriptExecutor::Intern::~Intern() {
    _connection = ScopedConnection();
    {
        Lock lock(*_mutex);
        _stop = true;
    }
    _condition.notify_all();
    if (_thread) {
        _thread->join();
    }
    // A completion slot may still be running on another thread; on the main thread the
    // pending main-thread jobs are served meanwhile.
    gui::Application* toolkit = gui::hasApplication() ? gui::application() : nullptr;
    const bool serveJobs = toolkit && toolkit->isGuiThread();
    bool contextMade = false;
    while (!_mutex.unique()) {
        if (serveJobs) {
            if (!contextMade) {
                toolkit->makeMainWindowContextCurrent(nullptr);
                contextMade = true;
            }
            toolkit->onIdle().emit();
        } else {
            std::this_thread::yield();
        }
    }
}

}  // namespace lumo::plugin_common::scripting
