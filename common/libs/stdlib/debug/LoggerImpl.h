#pragma once

#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/DebugConsole.h"
#include "common/libs/stdlib/debug/DebugLogger.h"
#include "common/libs/stdlib/debug/LogRules.h"
#include "common/libs/stdlib/thread/Mutex.h"

// The one implementation of the trace log.
class LoggerImpl : public Logger {
public:
    struct Settings {
        // The log folder; empty keeps the log inactive.
        std::string folder;
        // The host application's name, which names the settings and log files.
        std::string name;
        // Where the console's socket goes ("NAME.console"); empty: no console.
        std::string socketFolder;
        double consoleReadTimeoutSeconds = 5.0;
        DebugConsole::PeerCheck peerCheck = &DebugConsole::sameUser;
    };

    // The settings of the process-wide log: debugLogFolder(), the running executable's name
    // and $XDG_RUNTIME_DIR.
    static Settings processSettings();

    // Loads the settings file; without one the log stays inactive and opens nothing.
    explicit LoggerImpl(const Settings& settings);
    ~LoggerImpl() override;
    LoggerImpl(const LoggerImpl&) = delete;
    LoggerImpl& operator=(const LoggerImpl&) = delete;

    void flush() override;
    bool hasRules() override;
    bool isEnabled(const char* name) override;
    void log(const char* channel, const char* format, ...) override
        __attribute__((format(printf, 3, 4)));
    void logException(const char* channel, const std::exception* exception, const char* format,
                      ...) override __attribute__((format(printf, 4, 5)));
    void writeText(const char* name, const std::string& text) override;
    virtual void setPsetHandler(PsetHandler handler);

    void vlog(const char* channel, const char* format, va_list args)
        __attribute__((format(printf, 3, 0)));
    // Answers one console request.
    std::string answer(const std::string& request);
    // The console's socket, empty when it does not listen.
    const std::string& consoleSocket() const { return _socketPath; }
    bool active() const { return _active; }

private:
    bool loadSettings();
    void writeRecord(const char* channel, const std::string& message);
    void print(const std::string& text);

    lumo::thread::Mutex _mutex;
    DebugConsole* _consoleThread = nullptr;
    int _fd = -1;
    bool _active = false;
    bool _logThreadId = false;
    bool _flushEachRecord = true;
    std::string _folder;
    std::vector<LogRule> _rules;
    std::map<std::string, uint32_t> _dumpCounters;
    PsetHandler _psetHandler = nullptr;
    std::string _name;
    std::string _socketPath;
};
