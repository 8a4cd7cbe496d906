/*
 * Builds a shell script that performs an update later; apart from createFile and the grep call,
 * the methods only write commands and do not run them. The constructor starts a partial file, the
 * command methods append to it through write, and finish renames it to its final name. One failed
 * line sets broken for good, which makes later writes do nothing and finish fail.
 */
#include "installer/update/Updater.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "installer/commands/Lines.h"
#include "installer/commands/Tool.h"
#include "installer/log/Log.h"

namespace orvane::installer {

namespace fs = std::filesystem;

std::string shellWord(const std::string& value) {
    std::string word = "'";
    for (const char c : value) {
        // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        if (c == '\'') {
            word += "'\\''";
        } else {
            word += c;
        }
    }
    return word + "'";
}

Updater::Updater(const std::string& folder, Log* log)
    : log(log), path(folder), file(folder + "/update"), partial(folder + "/update.partial") {
    // An older script is removed first, so that a failure here cannot leave it to be taken for the
    // new one.
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(partial, ignored);
    std::ofstream created(partial, std::ios::binary | std::ios::trunc);
    created.close();
    broken = !created;
    write("#!/bin/bash -l");
    write("");
}

Updater::~Updater() {
    // After finish the name is empty and the finished script stays; without finish the partial
    // file is deleted.
    if (!partial.empty()) {
        std::error_code ignored;
        fs::remove(partial, ignored);
    }
}

bool Updater::write(const std::string& line) {
    if (log) {
        log->writeToLog("Update", "write", "line", "string", line);
    }
    if (partial.empty() || broken) {
        broken = true;
        return false;
    }
    std::ofstream out(partial, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Closing before the test flushes the buffer, so a full disk is noticed for this line.
    out.close();
    if (!out) {
        broken = true;
    }
    return !broken;
}

bool Updater::finish() {
    if (partial.empty()) {
        return false;
    }
    std::error_code error;
    if (!broken) {
        fs::rename(partial, file, error);
    }
    if (broken || error) {
        fs::remove(partial, error);
        broken = true;
    }
    // Clearing the name ends the writer: a second finish returns false, and a later write sets
    // broken.
    partial.clear();
    return !broken;
}

std::string Updater::command(bool admin, const std::string& text) const {
    return admin ? "sudo " + text : text;
}

void Updater::remove(const std::string& target, bool admin) {
    write(command(admin, "rm -Rf " + shellWord(target)));
}

void Updater::mkdir(const std::string& folder, bool admin, bool always) {
    std::error_code ignored;
    // Checked now, not when the script runs. symlink_status does not follow links, so a dangling
    // link counts as existing.
    if (!always && fs::symlink_status(folder, ignored).type() != fs::file_type::not_found) {
        return;
    }
    write(command(admin, "mkdir -p " + shellWord(folder)));
}

void Updater::copy(const std::string& source, const std::string& target, bool admin) {
    // With the target still in place as a folder, cp -R would put the source inside it instead of
    // replacing it.
    remove(target, admin);
    write(command(admin, "cp -Rf " + shellWord(source) + " " + shellWord(target)));
}

void Updater::unzip(const std::string& archive, const std::string& folder, bool admin) {
    write(command(admin,
                  "tar -zxf " + shellWord(archive) + " -C " + shellWord(folder) + " > /dev/null"));
}

void Updater::bundle(const std::string& application, const std::string& bundlePath) {
    for (const char* part : {"Frameworks", "Resources"}) {
        const std::string inBundle = bundlePath + "/Contents/" + part;
        const std::string inApplication = application + "/Contents/" + part;
        write("if [ -d " + shellWord(inBundle) + " ]; then " +
              command(true, "rm -Rf " + shellWord(inBundle)) + "; fi");
        write("if [ -d " + shellWord(inApplication) + " ]; then " +
              command(true, "cp -Rf " + shellWord(inApplication) + " " + shellWord(inBundle)) +
              "; fi");
    }
}

void Updater::scriptFile(const std::string& script) {
    write(command(true, "sh " + shellWord(script)));
}

void Updater::updatePlist(const std::string& plist, const std::string& key,
                          const std::string& value) {
    write(command(true, "defaults write " + shellWord(plist) + " " + shellWord(key) + " " +
                            shellWord(value)));
}

void Updater::executeUpdateScript(const std::string& list, const std::string& source,
                                  const std::string& target) {
    write(
        command(true, "sh " + shellWord(list) + " " + shellWord(source) + " " + shellWord(target)));
    write(shellWord(lsregister) + " -f " + shellWord(target));
}

// Writes at once, outside the script, and leaves broken untouched, so it also works without a
// folder.
bool Updater::createFile(const std::string& target, const std::string& content) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return static_cast<bool>(out);
}

std::string Updater::getLanguageFromConfig(const std::string& config) {
    const auto read = [&](const std::string& key) {
        const ToolRun run =
            runTool("/usr/bin/grep", {"<key name=\"" + key + "\"", config}, 1 << 20);
        const std::vector<std::string> pieces = splitAt(run.output, "=");
        // The value is taken after the third "=". In a line such as <key name="Language" type="x"
        // value="de"/> piece 3 is "de"/>, and the text between its quotes is de.
        if (pieces.size() >= 4) {
            const std::vector<std::string> quoted = splitAt(pieces[3], "\"");
            if (quoted.size() >= 3) {
                return quoted[1];
            }
        }
        return std::string("en");
    };
    const std::string language = read("Language");
    const std::string region = read("Region");
    // A file without both keys gives "en" twice and therefore "en-GB". Beyond these two cases the
    // region has no effect.
    if (language == "en" && region == "en") {
        return "en-GB";
    }
    if (language == "pt_BR" && region == "pt_BR") {
        return "pt";
    }
    return language;
}

}  // namespace orvane::installer
