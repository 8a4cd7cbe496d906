#include "common/libs/stdlib/debug/DebugLogger.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <set>
#include <vector>

#include "common/libs/stdlib/debug/LogChannel.h"
#include "common/libs/stdlib/debug/LoggerImpl.h"
#include "common/libs/stdlib/debug/TextFiles.h"

using lumo::thread::Mutex;
using lumo::thread::ScopedLock;

namespace {

// Guards the logger's creation and deletion and the channel set; taken before the logger's own
// mutex, never after it.
Mutex& areaMutex() {
    // Never destroyed: threads that outlive the static objects at exit may still take it.
    static Mutex* const s_mutex = new Mutex();
    return *s_mutex;
}

LoggerImpl* s_logger = nullptr;

std::set<LogChannel*>& channels() {
    static std::set<LogChannel*> s_channels;
    return s_channels;
}

LoggerImpl* createdLogger() {
    if (!s_logger) {
        s_logger = new LoggerImpl(LoggerImpl::processSettings());
    }
    return s_logger;
}

}  // namespace

std::string debugLogFolder() {
    const char* home = getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/log";
    }
    // Without a usable HOME the home comes from the password database, never from the
    // current folder.
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/') {
        return std::string();
    }
    return std::string(found->pw_dir) + "/log";
}

Logger* debugLogger() {
    ScopedLock<Mutex> lock(areaMutex());
    return createdLogger();
}

void destroyDebugLogger() {
    LoggerImpl* logger;
    {
        ScopedLock<Mutex> lock(areaMutex());
        logger = s_logger;
        s_logger = nullptr;
        channels().clear();
    }
    // Outside the area mutex: the console may be refreshing channels, and it is joined here.
    delete logger;
}

void consolePrintf(const char* format, ...) {
    LoggerImpl* logger = static_cast<LoggerImpl*>(debugLogger());
    va_list args;
    va_start(args, format);
    logger->vlog(nullptr, format, args);
    va_end(args);
}

void writeTextIfRules(const std::string& text, const char* fileName) {
    if (debugLogger()->hasRules()) {
        writeTextFile(text, fileName);
    }
}

LogChannel::LogChannel(const std::string& name) : _name(name), _enabled(false) {
    ScopedLock<Mutex> lock(areaMutex());
    _enabled = createdLogger()->isEnabled(_name.c_str());
    channels().insert(this);
}

LogChannel::~LogChannel() {
    ScopedLock<Mutex> lock(areaMutex());
    channels().erase(this);
}

void LogChannel::update() {
    ScopedLock<Mutex> lock(areaMutex());
    _enabled = s_logger && s_logger->isEnabled(_name.c_str());
}

void refreshChannels() {
    ScopedLock<Mutex> lock(areaMutex());
    for (LogChannel* channel : channels()) {
        channel->_enabled = s_logger && s_logger->isEnabled(channel->_name.c_str());
    }
}
