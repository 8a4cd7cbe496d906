/*
 * Builds the bar by fixing the framework bar's two options and the settings caption; create() adds
 * the first refresh.
 */
#include "plugin/sorrel/src/common/gui/bottom_bar.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"

namespace lumo::sorrel {

namespace {

constexpr bool kShowImageNavigation = true;
constexpr bool kHelpButtonShowsMenu = true;

}  // namespace

util::SharedPtr<BottomBar> BottomBar::create() {
    util::SharedPtr<BottomBar> bar(new BottomBar);
    bar->refresh();
    return bar;
}

BottomBar::BottomBar() : BaseBottomBar(kShowImageNavigation, kHelpButtonShowsMenu) {
    // Upcased after translating, so that a translated caption is in capitals too.
    settingsButton().setCaption(
        text::upcase(i18n::translate(text::FastString<char>("SETTINGS...", text::MrmStatic))));
    helpButton().setInstantHelpEntryShown(true);
}

}  // namespace lumo::sorrel
