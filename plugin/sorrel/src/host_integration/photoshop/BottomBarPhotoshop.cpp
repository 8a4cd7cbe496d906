/*
 * Builds the bottom bar shown inside Photoshop: the constructor sets the product's caption and
 * help menu, and the factory then runs the base class's finishing step on the completed object.
 */
#include "plugin/sorrel/src/host_integration/photoshop/BottomBarPhotoshop.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"

namespace lumo::sorrel {

BottomBarPhotoshop::BottomBarPhotoshop() : PhotoshopBottomBar(true) {
    // Upper-cased after translation, so a translated caption appears in capitals too.
    settingsButton().setCaption(
        text::upcase(i18n::translate(text::FastString<char>("SETTINGS...", text::MrmStatic))));
    helpButton().setMenuEnabled(true);
}

BottomBarPhotoshop::~BottomBarPhotoshop() = default;

util::SharedPtr<plugin_common::BaseBottomBar> createBottomBar(bool withBrush) {
    util::SharedPtr<plugin_common::BaseBottomBar> bar(new BottomBarPhotoshop);
    PhotoshopBottomBar::finishSetup(*bar, withBrush);
    return bar;
}

}  // namespace lumo::sorrel
