#pragma once

#include <mutex>
#include <string>

namespace orvane::installer {

// The installation log: one record per line, appended to one file per run. The file is opened
// for each record, so it may be read or copied at any time; writers from several threads are
// serialised.
class Log {
public:
    // Creates the file empty when it does not exist (its folder must).
    explicit Log(std::string fileName);

    void writeToLog(const std::string& className, const std::string& function,
                    const std::string& variable, const std::string& type, const std::string& value);

    const std::string& getFileName() const { return logFileName; }

    // A value as it is written: backslashes and control characters become escapes ("\\", "\n",
    // "\r", "\t", "\xHH"), so that a value can never end its record or forge another.
    static std::string escape(const std::string& value);

private:
    std::string logFileName;
    std::mutex mutex;
};

}  // namespace orvane::installer
