/*
 * Asks for consent to usage statistics and links to a page that explains them. Unlike a page that
 * uses GlobalConfiguration, it opens a SharedConfigFile for each load and each store, so no file
 * object is kept while the page is shown.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogSendDataSettingsPage.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/io/SharedConfigFile.h"

namespace lumo::plugin_common {

namespace {

using String = OptionsDialogPage::String;

const String kGroup("Instrumentation");
const String kKey("AllowSending");

String L(const char* text) {
    return String(text);
}

String T(const char* text) {
    return i18n::translate(L(text));
}

}  // namespace

OptionsDialogSendDataSettingsPage::OptionsDialogSendDataSettingsPage()
    : _inner(false, true),
      _consent(T("Help to improve this product by sending anonymous usage statistics to Corvia"),
               L("Checkbox"), L("Checkbox"), true),
      _link(L(""), L("HyperlinkCtrl"), L("HyperlinkCtrl")) {
    _consent.setStylePart(L("CaCheckboxLight"));
    _consent.setToolTip(
        T("By clicking this box, you agree to send anonymous usage statistics to Corvia that "
          "will be used to improve the Orvane"));
    _consent.resize(80, 28);

    _link.setAutoResize(true);
    _link.setCaption(T("Learn more about usage statistics ..."));
    // The link only gets its target here; linkIsFilePath is false because the target is a URL.
    const String url = usageStatisticsInfoUrl();
    LUMO_LOGF(DEBUG, "Opening URL: %*") % url;
    _link.linkTarget = url;
    _link.linkIsFilePath = false;

    _inner.addWidget(&_consent, Top, 14, 14, 30, 2, 0);
    _inner.addWidget(&_link, Top, 14, 14, 10, 2, 0);
    setClientWidget(&_inner, 0, 0, 0, 0, 0);
    loadSettings();
    setAutoResize(false);
}

OptionsDialogSendDataSettingsPage::~OptionsDialogSendDataSettingsPage() {
    // _consent and _link are destroyed before _inner, and all three before the base layout, so
    // they are taken out here.
    _inner.removeAllChildren();
    removeAllChildren();
}

void OptionsDialogSendDataSettingsPage::loadSettings() {
    const SharedConfigFile file(SharedConfigFile::ReadOnly);
    // With no stored answer the value is false, so the absence of an answer is not taken as
    // consent.
    _consent.setChecked(file.getPropertyAsBool(kGroup, kKey, false), true);
}

void OptionsDialogSendDataSettingsPage::applySettings() {
    // Written back when the file goes; the group is made on a first answer.
    SharedConfigFile file(SharedConfigFile::ReadWrite);
    file.setProperty(kGroup, kKey, _consent.isChecked(), true);
}

void OptionsDialogSendDataSettingsPage::restoreDefaults() {
    // Changes the box only; a stored consent stays in the file until applySettings runs.
    _consent.setChecked(false, true);
}

String OptionsDialogSendDataSettingsPage::title() {
    return T("Improve the Orvane");
}

}  // namespace lumo::plugin_common
