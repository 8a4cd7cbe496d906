/*
 * Offers two places for the filtered effect to go, the current layer or a separate one, and keeps
 * the choice in the configuration as an action name. The constructor fills the item from one
 * option table and then calls loadSettings; applySettings passes the same table to storeChoice.
 * Selection works by name, so the table takes its names from AfterOKAction instead of spelling
 * them out.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogAfterOKClickSettingsPage.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/base/AfterOKAction.h"
#include "plugin/common/gui/Options_dialog/ChoiceSetting.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = OptionsDialogPage::String;

constexpr const char* kGroup = "AfterOKClick Settings";
constexpr const char* kKey = "action_after_ok";

String T(const char* text) {
    return i18n::translate(String(text));
}

}  // namespace

OptionsDialogAfterOKClickSettingsPage::OptionsDialogAfterOKClickSettingsPage()
    : _inner(false, true),
      _item(new OptionsDialogItem(String())),
      _options{{AfterOKAction::toCurrentLayer().name,
                T("apply the filtered effect to the current layer")},
               {AfterOKAction::toSeparateLayer().name,
                T("apply the filtered effect to a separate layer")}} {
    setClientWidget(&_inner, 0, 0, 0, 0, 0);
    _item->setLabel(T("After clicking OK"));
    _item->addOptions(_options);
    _inner.addWidget(_item.get(), Top, 12, 10, 30, 2, 0);
    loadSettings();
    setAutoResize(false);
}

OptionsDialogAfterOKClickSettingsPage::~OptionsDialogAfterOKClickSettingsPage() {
    // _item is destroyed before _inner, and both before the base layout, so the layouts let go of
    // them here while they still exist.
    _inner.removeAllChildren();
    removeAllChildren();
}

void OptionsDialogAfterOKClickSettingsPage::loadSettings() {
    const auto configuration = GlobalConfiguration::getInstance();
    if (!configuration) {
        return;
    }
    // The separate layer serves twice: as the value for a missing key and as the fallback handed
    // to fromName. restoreDefaults selects it too.
    const AfterOKAction& fallback = AfterOKAction::toSeparateLayer();
    const String stored =
        configuration->getPropertyAsString(String(kGroup), String(kKey), String(fallback.name));
    _item->selectOption(_options, AfterOKAction::fromName(stored.c_str(), &fallback)->name);
}

void OptionsDialogAfterOKClickSettingsPage::applySettings() {
    if (const auto configuration = GlobalConfiguration::getInstance()) {
        storeChoice(*_item, _options, *configuration, kGroup, kKey, true);
    }
}

void OptionsDialogAfterOKClickSettingsPage::restoreDefaults() {
    _item->selectOption(_options, AfterOKAction::toSeparateLayer().name);
}

String OptionsDialogAfterOKClickSettingsPage::title() {
    return T("After clicking OK");
}

}  // namespace lumo::plugin_common
