#include <filesystem>

#include "installer/commands/Authorization.h"
#include "installer/commands/Commands.h"
#include "installer/commands/Lines.h"

namespace orvane::installer {

namespace {

// A relative path of an update list, or why it may not be used: it must stay inside the
// folder it is joined to.
bool safeRelative(const std::string& relative, std::string* why) {
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute()) {
        *why = "\"" + relative + "\" is not a relative path";
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            *why = "\"" + relative + "\" leaves its folder";
            return false;
        }
    }
    return true;
}

}  // namespace

bool Commands::executeDeltaUpdateScript(const std::string& list, const std::string& source,
                                        const std::string& target) {
    record("executeDeltaUpdateScript", "", "", "");
    record("executeDeltaUpdateScript", "script", "string", list);
    record("executeDeltaUpdateScript", "source", "string", source);
    record("executeDeltaUpdateScript", "target", "string", target);
    std::string text;
    if (!readFile(list, &text)) {
        return fail("executeDeltaUpdateScript", list + ": cannot be read");
    }
    const std::vector<std::string> lines = splitLines(text);
    bool all = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> pieces = splitAt(lines[i], "\"");
        if (pieces.size() < 2) {
            continue;
        }
        const std::vector<std::string> words = splitAt(pieces[0], " ");
        if (words.size() < 2 || pieces[1].size() < 3) {
            continue;
        }
        const std::string& command = words[1];
        if (command != "rm" && command != "mkdir" && command != "cp") {
            continue;
        }
        const std::string relative = pieces[1].substr(3);
        std::string why;
        if (!safeRelative(relative, &why)) {
            all = fail("executeDeltaUpdateScript",
                       list + ", line " + std::to_string(i + 1) + ": " + why);
            continue;
        }
        const std::string from = source + "/" + relative;
        const std::string to = target + "/" + relative;
        // A link inside the folders must not lead out of them either.
        if (!Authorization{target}.allows(to, &why) ||
            (command == "cp" && !Authorization{source}.allows(from, &why))) {
            all = fail("executeDeltaUpdateScript",
                       list + ", line " + std::to_string(i + 1) + ": " + why);
            continue;
        }
        if (command == "rm") {
            all = removeObjectAuthFrom(to) && all;
        } else if (command == "mkdir") {
            all = createFolderAuth(to) && all;
        } else {
            all = copyObjectAuth(from, to) && all;
        }
    }
    return all;
}

}  // namespace orvane::installer
