/*
 * Offers a list of dropped file paths under a single format, as plain paths and not as encoded
 * URIs.
 */
#include "gui/mac/DragContextMac.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Event.h"
#include "gui/mac/ExchangeFormats.h"

namespace lumo::gui {

bool DragContextMac::hasFormat(const std::string& mimeType) {
    return mimeType == kUriListMimeType;
}

// Answers only the first path, and false when there are none; getList gives them all.
bool DragContextMac::getText(const std::string& mimeType, std::string& text) {
    LUMO_ASSERT(hasFormat(mimeType));
    text.clear();
    if (!hasFormat(mimeType) || _paths.empty()) {
        return false;
    }
    text = _paths.front();
    return true;
}

bool DragContextMac::getList(const std::string& mimeType, std::vector<std::string>& list) {
    LUMO_ASSERT(hasFormat(mimeType));
    list = _paths;
    return true;
}

int DragContextMac::operations() {
    return DoCopy;
}

}  // namespace lumo::gui
