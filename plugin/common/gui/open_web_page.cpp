/*
 * Fetches the home page address, logs it at debug level and hands it to the GUI layer to open.
 */
#include "common/libs/stdlib/debug/Log.h"
#include "gui/OpenUrl.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/gui/OpenWebHelp.h"

namespace lumo::plugin_common {

void openWebPage() {
    const text::FastString<char> url = homePageUrl();
    LUMO_LOGF(DEBUG, "Opening URL: %*") % url;
    gui::openUrl(url, false);
}

}  // namespace lumo::plugin_common
