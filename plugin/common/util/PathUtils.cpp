/*
 * Cleans up path strings by text alone, without looking at the file system, and forwards two
 * questions to the GUI application.
 */
#include "plugin/common/util/PathUtils.h"

#include <string>

#include "gui/Application.h"

namespace lumo::plugin_common::util {

namespace {

std::string plain(const text::FastString<char>& text) {
    return std::string(text.data(), text.length());
}

std::string collapsed(std::string path) {
    // The search resumes at the same place, so a longer run shrinks one slash at a time: "a///b",
    // "a//b", "a/b".
    for (std::size_t at = path.find("//"); at != std::string::npos; at = path.find("//", at)) {
        path.erase(at, 1);
    }
    return path;
}

}  // namespace

text::FastString<char> collapseSlashes(const text::FastString<char>& path) {
    return text::FastString<char>(collapsed(plain(path)));
}

text::FastString<char> simplifyPath(const text::FastString<char>& path) {
    std::string text = collapsed(plain(path));
    // Each pass removes at least the three characters of "/..", so it ends.
    for (std::size_t at = text.find("/.."); at != std::string::npos; at = text.find("/..")) {
        const std::size_t slash = text.rfind('/', at == 0 ? 0 : at - 1);
        // In "/a/b/../c" the match is at 4 and the slash before it at 2, so "/a" and "/c" remain.
        // A match at 0 finds only itself and keeps nothing before it.
        const std::size_t keep = slash == std::string::npos || slash >= at ? 0 : slash;
        text = text.substr(0, keep) + text.substr(at + 3);
    }
    return text::FastString<char>(text);
}

text::FastString<char> resourcePath() {
    return gui::hasApplication() ? gui::application()->resourcePath() : text::FastString<char>();
}

}  // namespace lumo::plugin_common::util

namespace lumo::plugin_common {

bool isGuiThread() {
    return gui::isGuiThread();
}

}  // namespace lumo::plugin_common
