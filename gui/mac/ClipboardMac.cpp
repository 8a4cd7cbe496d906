/*
 * Splits the clipboard between two owners: plain text goes through GLFW, and lists of files
 * through the X11Selection instance, encoded as URIs. Queries ask this process's own selection
 * first and otherwise the targets offered by the clipboard's owner. Waiting for that owner pumps
 * GLFW events, so events can be handled in the middle of a query or read.
 */
#include "gui/mac/ClipboardMac.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/mac/ExchangeFormats.h"
#include "gui/mac/X11Selection.h"

namespace lumo::gui {

namespace {

// While this process waits for the clipboard's owner, GLFW answers when the owner is it.
void pumpGlfw() {
    glfwPollEvents();
}

bool isTextTarget(const std::string& target) {
    return target == "UTF8_STRING" || target == "STRING" || target == "TEXT" ||
           target == "text/plain" || target == "text/plain;charset=utf-8";
}

}  // namespace

bool ClipboardMac::hasFormat(const std::string& mimeType) {
    const bool plain = mimeType == kPlainTextMimeType;
    if (!plain && mimeType != kUriListMimeType) {
        return false;
    }
    X11Selection* own = X11Selection::instance();
    std::string held;
    // When our selection holds the clipboard, its one format settles the answer without asking for
    // targets.
    if (own && own->ownsClipboard(&held)) {
        return held == mimeType;
    }
    const std::vector<std::string> targets = X11Selection::targets(&pumpGlfw);
    // Plain text goes by several target names in X11, so any of them counts; a URI list must match
    // by its exact name.
    if (plain) {
        return std::any_of(targets.begin(), targets.end(), isTextTarget);
    }
    return std::find(targets.begin(), targets.end(), mimeType) != targets.end();
}

bool ClipboardMac::getText(const std::string& mimeType, std::string& text) {
    LUMO_ASSERT(hasFormat(mimeType));
    text.clear();
    if (mimeType == kPlainTextMimeType) {
        const char* current = glfwGetClipboardString(nullptr);
        if (!current) {
            return false;
        }
        // Copied at once, since GLFW owns the returned string and may free it on a later clipboard
        // call.
        text = current;
        return true;
    }
    if (mimeType == kUriListMimeType) {
        std::vector<std::string> paths;
        if (!getList(mimeType, paths) || paths.empty()) {
            return false;
        }
        // A single text can carry one path: of several files the first is returned.
        text = paths.front();
        return true;
    }
    return false;
}

bool ClipboardMac::getList(const std::string& mimeType, std::vector<std::string>& list) {
    LUMO_ASSERT(hasFormat(mimeType));
    list.clear();
    std::string uris;
    if (!X11Selection::read(kUriListMimeType, uris, &pumpGlfw)) {
        return false;
    }
    list = decodeUriList(uris);
    return true;
}

void ClipboardMac::setText(const std::string& mimeType, const std::string& text) {
    setList(mimeType, std::vector<std::string>(1, text));
}

void ClipboardMac::setList(const std::string& mimeType, const std::vector<std::string>& list) {
    // An empty list leaves the clipboard's content in place; it does not clear it.
    if (list.empty()) {
        return;
    }
    X11Selection* own = X11Selection::instance();
    if (mimeType == kPlainTextMimeType) {
        // GLFW takes the clipboard; our owner's data is gone with it.
        if (own) {
            own->release();
        }
        // Plain text holds one string, so entries after the first are not stored.
        glfwSetClipboardString(nullptr, list.front().c_str());
        return;
    }
    if (mimeType == kUriListMimeType) {
        if (!own || !own->own(kUriListMimeType, encodeUriList(list))) {
            debug::log(__FILE__, __LINE__, debug::WARNING, "The clipboard could not be taken");
        }
        return;
    }
    LUMO_FAIL("false");
}

}  // namespace lumo::gui
