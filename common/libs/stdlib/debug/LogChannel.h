#pragma once

#include <atomic>
#include <string>

// A named switch of the trace log: code writes its records only while `_enabled` is true. Every
// channel follows the settings when they are reloaded.
class LogChannel {
public:
    explicit LogChannel(const std::string& name);
    ~LogChannel();
    LogChannel(const LogChannel&) = delete;
    LogChannel& operator=(const LogChannel&) = delete;

    // Asks the process-wide trace log again (false while there is none).
    void update();

    const std::string& name() const { return _name; }
    bool enabled() const { return _enabled.load(std::memory_order_relaxed); }

    std::string _name;
    // Written by a reload on the console's thread while code reads it.
    std::atomic<bool> _enabled;
};

// Updates every channel that exists.
void refreshChannels();
