#include "installer/log/Log.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

namespace orvane::installer {

Log::Log(std::string fileName) : logFileName(std::move(fileName)) {
    if (FILE* file = std::fopen(logFileName.c_str(), "a")) {
        std::fclose(file);
    }
}

std::string Log::escape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

void Log::writeToLog(const std::string& className, const std::string& function,
                     const std::string& variable, const std::string& type,
                     const std::string& value) {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char time[32];
    std::snprintf(time, sizeof time, "%02d-%02d-%02d-%06ld", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long>(now.tv_usec));
    const std::string record = "<class name=\"" + escape(className) + "\" function=\"" +
                               escape(function) + "\" variable=\"" + escape(variable) +
                               "\" type=\"" + escape(type) + "\" value=\"" + escape(value) +
                               "\" time=\"" + time + "\">\n";
    std::lock_guard<std::mutex> lock(mutex);
    if (FILE* file = std::fopen(logFileName.c_str(), "a")) {
        std::fwrite(record.data(), 1, record.size(), file);
        std::fclose(file);
    }
}

}  // namespace orvane::installer
