/*
 * Gives the settings pages a common base layout with one background style.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"

namespace lumo::plugin_common {

OptionsDialogPage::OptionsDialogPage() : FrameLayout(false, true) {
    setStylePart(String("OptionsDialogBackground"));
}

}  // namespace lumo::plugin_common
