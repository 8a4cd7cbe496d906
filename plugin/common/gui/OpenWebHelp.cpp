/*
 * Gets the address of the help page, logs it and hands it to the GUI library to open.
 */
#include "plugin/common/gui/OpenWebHelp.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/OpenUrl.h"
#include "plugin/common/gui/HelpLinks.h"

namespace lumo::plugin_common {

void openWebHelp(const text::FastString<char>&) {
    const text::FastString<char> url = helpPageUrl();
    LUMO_LOGF(DEBUG, "Opening URL: %*") % url;
    gui::openUrl(url, false);
}

}  // namespace lumo::plugin_common
