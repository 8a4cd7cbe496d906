#pragma once

#include <exception>
#include <string>

// The developer trace log, dormant unless the user's log folder holds a settings file named after
// the host application ("NAME.ini"): it then writes time-stamped records to "NAME.log", switches
// named channels by the settings' patterns, dumps texts into numbered files of "files/" and, with
// the option "$listen", answers the developer console. Not the lumo::debug::Logger of Log.h.
class Logger {
public:
    virtual ~Logger() = default;

    virtual void flush() = 0;
    // The settings file gave at least one rule.
    virtual bool hasRules() = 0;
    virtual bool isEnabled(const char* name) = 0;
    // A record on `channel` (null: none) of a printf-style message.
    virtual void log(const char* channel, const char* format, ...)
        __attribute__((format(printf, 3, 4))) = 0;
    // The same, led by "exception: " and the exception's text when there is one.
    virtual void logException(const char* channel, const std::exception* exception,
                              const char* format, ...) __attribute__((format(printf, 4, 5))) = 0;
    // Writes the text to the next numbered dump file of the name.
    virtual void writeText(const char* name, const std::string& text) = 0;
};

// A handler of the console command "pset": fills `output`, takes two integers and a value, and
// says whether the setting succeeded.
typedef bool (*PsetHandler)(std::string& output, int a, int b, double value);

// The process-wide trace log, created by the first call.
Logger* debugLogger();
// Deletes it (its console stops, its log file closes); the next debugLogger() makes a new one.
void destroyDebugLogger();
// A record without a channel on the process-wide trace log.
void consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the text to the path only when the process-wide trace log has rules.
void writeTextIfRules(const std::string& text, const char* fileName);
// The folder of the trace log: the user's home (HOME, else the password database) and "/log";
// empty when there is no home.
std::string debugLogFolder();
