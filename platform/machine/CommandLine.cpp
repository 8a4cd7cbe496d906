/*
 * Turns a command text into an argument list and runs it as a child process without a shell. The
 * splitter walks the text once, carrying the open quote and whether a word has begun; the runner
 * then spawns the program and blocks until it ends. An empty list, from blank text or an unclosed
 * quote, starts nothing and counts as failure.
 */
#include "platform/machine/CommandLine.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace orvane::machine {

std::vector<std::string> splitCommandLine(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else if (c == '\\' && quote == '"' && i + 1 < text.size() &&
                       (text[i + 1] == '"' || text[i + 1] == '\\')) {
                // In double quotes a backslash escapes only a double quote or another backslash;
                // before anything else it is kept.
                word.push_back(text[++i]);
            } else {
                word.push_back(c);
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            // Set at the opening quote, so that an empty pair of quotes still gives an empty word.
            inWord = true;
        } else if (c == '\\' && i + 1 < text.size()) {
            word.push_back(text[++i]);
            inWord = true;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (quote != 0) {
        return {};
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

bool runProgram(const std::vector<std::string>& words) {
    if (words.empty()) {
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait; without the retry the child's result would be lost.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runCommandLine(const std::string& text) {
    return runProgram(splitCommandLine(text));
}

}  // namespace orvane::machine
