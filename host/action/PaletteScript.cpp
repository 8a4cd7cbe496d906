/*
 * Turns the text of a palette script into a list of commands, in file order. The text is first cut
 * into lines so that a "play" line can read ahead and take the descriptor lines below it. Each
 * remaining line is split at whitespace and matched on its first word and word count, and the
 * first bad line ends the parse with an exception, so no partial list is returned.
 */
#include "host/action/PaletteScript.h"

#include <sstream>
#include <stdexcept>

#include "platform/hostapi/ActionSuites.h"

namespace orvane::host {
namespace {

// Splits at whitespace runs, so indentation and trailing blanks vanish and a blank line gives an
// empty vector.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

}  // namespace

std::vector<ScriptLine> parseScript(const std::string& text, const std::string& origin) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::vector<ScriptLine> script;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // Throws, so the code after a call to it can rely on the check having passed.
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(origin + ":" + std::to_string(number) + ": " + why);
        };
        const std::vector<std::string> w = words(lines[i]);
        // The emptiness test has to come first, since w[0] does not exist on a blank line.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        ScriptLine line;
        line.line = number;
        if (w[0] == "about" && w.size() == 1) {
            line.command = ScriptLine::About;
        } else if (w[0] == "doit" && w.size() == 2 && (w[1] == "0" || w[1] == "1" || w[1] == "2")) {
            line.command = ScriptLine::DoIt;
            line.options = w[1][0] - '0';
        } else if (w[0] == "paint" && w.size() == 6 && (w[1] == "white" || w[1] == "black")) {
            line.command = ScriptLine::Paint;
            line.options = w[1] == "white" ? 255 : 0;
            for (int k = 0; k < 4; ++k) {
                std::size_t used = 0;
                try {
                    line.rect[k] = std::stoi(w[2 + k], &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // Comparing used with the word's length rejects trailing characters: "12x"
                // converts to 12 but uses 2 of 3. Text that is no number, or overflows, lands here
                // with used at 0.
                if (used == 0 || used != w[2 + k].size() || line.rect[k] < 0) {
                    fail("the stroke's rectangle is four numbers from 0, not \"" + w[2 + k] + "\"");
                }
            }
        } else if (w[0] == "play" && w.size() >= 2 && w.size() <= 4) {
            if (!parseCode(w[1], line.event)) {
                fail("the event \"" + w[1] +
                     "\" is neither four characters nor a quoted string identifier");
            }
            std::size_t next = 2;
            // "nodialog" and a missing option both leave options at its initial 0.
            if (next < w.size() && w[next] != "with") {
                if (w[next] == "dialog") {
                    line.options = plugInDialogDisplayOption;
                } else if (w[next] == "silent") {
                    line.options = plugInDialogSilentOption;
                } else if (w[next] != "nodialog") {
                    fail("the play option is dialog, nodialog or silent, not \"" + w[next] + "\"");
                }
                ++next;
            }
            if (next < w.size()) {
                if (w[next] != "with" || next + 1 != w.size()) {
                    fail("expected \"with\" at the end of the line");
                }
                std::string body;
                std::size_t end = i + 1;
                // Body lines are kept verbatim, blank and '#' lines included, so their numbering
                // still matches the script.
                while (end < lines.size() && words(lines[end]) != std::vector<std::string>{"end"}) {
                    body += lines[end++] + "\n";
                }
                if (end == lines.size()) {
                    fail("the descriptor has no line \"end\"");
                }
                // The body starts on the line after "play", hence number + 1.
                line.descriptor = Descriptor::parse(body, origin, number + 1);
                i = end;
            }
        } else {
            fail(
                "expected \"play EVENT [dialog|nodialog|silent] [with]\", \"doit 0|1|2\", "
                "\"about\" or \"paint white|black LEFT TOP RIGHT BOTTOM\"");
        }
        script.push_back(std::move(line));
    }
    return script;
}

}  // namespace orvane::host
