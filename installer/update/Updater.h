#pragma once

#include <string>
#include <vector>

namespace orvane::installer {

class Log;

// Writes the update script "{folder}/update" line by line: "#!/bin/bash -l", an empty line,
// then one command per line, every value quoted as one literal shell word. The lines go to a
// partial file that becomes the script only when finish() finds every line written, so a
// failed write never leaves a partial script behind.
class Updater {
public:
    // A writer without folder writes nothing (finish mode uses only createFile).
    Updater() = default;
    Updater(const std::string& folder, Log* log);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    bool write(const std::string& line);
    const std::string& getFileName() const { return file; }

    void remove(const std::string& path, bool admin);
    // Only while nothing exists at the path, unless `always`.
    void mkdir(const std::string& path, bool admin, bool always = false);
    void copy(const std::string& source, const std::string& target, bool admin);
    void unzip(const std::string& archive, const std::string& folder, bool admin);
    void bundle(const std::string& application, const std::string& bundle);
    void scriptFile(const std::string& script);
    void updatePlist(const std::string& path, const std::string& key, const std::string& value);
    void updateUpdater(const std::string& line) { write(line); }
    void executeUpdateScript(const std::string& list, const std::string& source,
                             const std::string& target);
    bool createFile(const std::string& path, const std::string& content);

    // The path of the Launch Services registration tool that the script calls.
    void setLaunchServicesTool(const std::string& path) { lsregister = path; }

    // Puts the script in place when every line was written; otherwise removes what was
    // written. True when the script is complete.
    bool finish();
    bool failed() const { return broken; }

    // Reads "Language" and "Region" of a configuration file through grep; "en" when missing.
    static std::string getLanguageFromConfig(const std::string& path);

private:
    // The command text, privileged when `admin` is set.
    std::string command(bool admin, const std::string& text) const;

    Log* log = nullptr;
    std::string path;
    std::string file;
    std::string partial;
    std::string lsregister =
        "/System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework/"
        "Support/lsregister";
    bool broken = false;
};

// A value as one shell word that the shell takes literally: in single quotes, each single
// quote written as '\''.
std::string shellWord(const std::string& value);

}  // namespace orvane::installer
