#include "common/libs/stdlib/debug/LoggerImpl.h"

#include <limits.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "common/libs/stdlib/debug/LogChannel.h"
#include "common/libs/stdlib/debug/RemoveFiles.h"
#include "common/libs/stdlib/debug/TextFiles.h"
#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/filesystem/File.h"
#include "common/libs/stdlib/text/StringBuffer.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/util/Bind.h"

using lumo::filesystem::File;
using lumo::thread::ScopedLock;

namespace {

// The host name when the running executable cannot be named.
const char* const kDefaultName = "orvane";
const char* const kTrimmed = " \t\r\n";
constexpr size_t kChannelWidth = 50;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(kTrimmed);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(kTrimmed) + 1 - first);
}

std::string formatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string executableName() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return kDefaultName;
    }
    path[length] = '\0';
    const std::string name = lumo::filesystem::Directory::baseName(path);
    return name.empty() ? kDefaultName : name;
}

// The n-th run of non-blank characters of `text` as atoi reads it; 0 when there is none.
int numberAt(const std::string& text, int n) {
    size_t at = 0;
    for (int i = 0;; ++i) {
        const size_t begin = text.find_first_not_of(kTrimmed, at);
        if (begin == std::string::npos) {
            return 0;
        }
        const size_t end = std::min(text.find_first_of(kTrimmed, begin), text.size());
        if (i == n) {
            return atoi(text.substr(begin, end - begin).c_str());
        }
        at = end;
    }
}

}  // namespace

LoggerImpl::Settings LoggerImpl::processSettings() {
    Settings settings;
    settings.folder = debugLogFolder();
    settings.name = executableName();
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    settings.socketFolder = runtime && runtime[0] == '/' ? runtime : "";
    return settings;
}

LoggerImpl::LoggerImpl(const Settings& settings) : _folder(settings.folder), _name(settings.name) {
    if (_folder.empty() || !loadSettings()) {
        return;
    }
    const std::string files = _folder + "/files";
    RemoveFiles remover;
    lumo::filesystem::DirectoryReader(true, &remover).read(files.c_str(), nullptr);
    mkdir(files.c_str(), 0700);
    _fd = File::OpenWrite((_folder + "/" + _name + ".log").c_str());
    if (_fd < 0) {
        return;
    }
    _flushEachRecord = !isEnabled("$no_flush");
    if (isEnabled("$listen") && !settings.socketFolder.empty()) {
        lumo::text::StringBuffer cleaned(_name + ".console");
        cleaned.replace('/', '_');
        DebugConsole::Options options;
        options.socketPath = settings.socketFolder + "/" + cleaned.string();
        options.readTimeoutSeconds = settings.consoleReadTimeoutSeconds;
        options.peerCheck = settings.peerCheck;
        _consoleThread =
            new DebugConsole(DebugConsole::Answer(lumo::util::bind(&LoggerImpl::answer, this)));
        if (_consoleThread->start(options)) {
            _socketPath = options.socketPath;
        } else {
            delete _consoleThread;
            _consoleThread = nullptr;
        }
    }
    _logThreadId = !isEnabled("$log_no_thread_id");
    _active = true;
}

LoggerImpl::~LoggerImpl() {
    // The console answers with this object's state, so it ends first.
    delete _consoleThread;
    if (_fd >= 0) {
        File::Close(_fd);
    }
}

bool LoggerImpl::loadSettings() {
    std::string text;
    try {
        lumo::filesystem::readFile(_folder + "/" + _name + ".ini", text);
    } catch (const std::runtime_error&) {
        return false;
    }
    std::vector<LogRule> rules = parseLogRules(text);
    ScopedLock<lumo::thread::Mutex> lock(_mutex);
    _rules.swap(rules);
    return true;
}

void LoggerImpl::flush() {
    if (_fd >= 0) {
        File::Flush(_fd);
    }
}

bool LoggerImpl::hasRules() {
    ScopedLock<lumo::thread::Mutex> lock(_mutex);
    return !_rules.empty();
}

bool LoggerImpl::isEnabled(const char* name) {
    ScopedLock<lumo::thread::Mutex> lock(_mutex);
    return logRulesEnable(_rules, name);
}

void LoggerImpl::log(const char* channel, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vlog(channel, format, args);
    va_end(args);
}

void LoggerImpl::vlog(const char* channel, const char* format, va_list args) {
    if (!_active || !format) {
        return;
    }
    writeRecord(channel, formatted(format, args));
}

void LoggerImpl::logException(const char* channel, const std::exception* exception,
                              const char* format, ...) {
    if (!_active || !format) {
        return;
    }
    std::string message = exception ? std::string("exception: ") + exception->what() : "";
    va_list args;
    va_start(args, format);
    message += formatted(format, args);
    va_end(args);
    writeRecord(channel, message);
}

void LoggerImpl::writeRecord(const char* channel, const std::string& message) {
    timeval now;
    gettimeofday(&now, nullptr);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    char stamp[64];
    const size_t length = strftime(stamp, sizeof(stamp), "%d.%m.%Y %H:%M:%S", &local);
    std::string record(stamp, length);
    char field[32];
    snprintf(field, sizeof(field), ":%03d ", static_cast<int>(now.tv_usec / 1000));
    record += field;
    ScopedLock<lumo::thread::Mutex> lock(_mutex);
    if (_logThreadId) {
        snprintf(field, sizeof(field), "%4d ", lumo::thread::getThreadId());
        record += field;
    }
    const std::string name = channel ? channel : "";
    record += name;
    if (name.size() < kChannelWidth) {
        record.append(kChannelWidth - name.size(), ' ');
    }
    record += ": " + message + "\n";
    File::Write(_fd, record.data(), record.size());
    if (_flushEachRecord) {
        File::Flush(_fd);
    }
}

void LoggerImpl::writeText(const char* name, const std::string& text) {
    if (!_active || !name) {
        return;
    }
    uint32_t n;
    {
        ScopedLock<lumo::thread::Mutex> lock(_mutex);
        n = ++_dumpCounters[name];
    }
    lumo::text::StringBuffer cleaned(name);
    cleaned.replace('/', '_');
    cleaned.replace('|', '_');
    cleaned.replace('\\', '_');
    cleaned.replace('<', '(');
    cleaned.replace('>', ')');
    cleaned.removeChars(":*?\"");
    lumo::text::StringBuffer path;
    path.format("%s/files/%04d_%s.%s", _folder.c_str(), n, cleaned.c_str(), "txt");
    log(nullptr, "*** writing text to %s", path.c_str());
    writeTextFile(text, path.c_str());
}

void LoggerImpl::setPsetHandler(PsetHandler handler) {
    ScopedLock<lumo::thread::Mutex> lock(_mutex);
    _psetHandler = handler;
}

void LoggerImpl::print(const std::string& text) {
    const std::string stars(60, '*');
    const std::string lines = stars + "\n" + text + "\n" + stars + "\n";
    ScopedLock<lumo::thread::Mutex> lock(_mutex);
    File::Write(_fd, lines.data(), lines.size());
}

std::string LoggerImpl::answer(const std::string& request) {
    const size_t blank = request.find(' ');
    const std::string command = trimmed(request.substr(0, blank));
    const std::string argument =
        blank == std::string::npos ? std::string() : trimmed(request.substr(blank + 1));
    if (command == "print") {
        print(argument);
        return "ok";
    }
    if (command == "reload") {
        {
            ScopedLock<lumo::thread::Mutex> lock(_mutex);
            _rules.clear();
        }
        loadSettings();
        refreshChannels();
        return "ok";
    }
    if (command == "pset") {
        PsetHandler handler;
        {
            ScopedLock<lumo::thread::Mutex> lock(_mutex);
            handler = _psetHandler;
        }
        if (!handler) {
            return "no active FC";
        }
        std::string output;
        if (handler(output, numberAt(argument, 0), numberAt(argument, 1), 0.0)) {
            output += "ok";
        }
        return output;
    }
    return "unknown command";
}
