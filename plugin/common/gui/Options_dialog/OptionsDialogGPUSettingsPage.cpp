/*
 * Lets the user switch GPU processing on or off and shows the facts of the active GPU. The support
 * test runs once, in the constructor, and its result decides whether the checkbox is enabled and
 * whether the warning is visible. loadSettings then combines the stored value with that enabled
 * state, and applySettings stores what the box shows.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogGPUSettingsPage.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = OptionsDialogPage::String;

const String kGroup("GPU settings");
const String kKey("gpu");

String L(const char* text) {
    return String(text);
}

String T(const char* text) {
    return i18n::translate(L(text));
}

// Empty when the constants store is already gone; the warning then has no product name.
String productName() {
    const auto store = PluginConstantsStore::Instance().lock();
    return store ? store->PLUGINNAME() : String();
}

}  // namespace

OptionsDialogGPUSettingsPage::OptionsDialogGPUSettingsPage(const GpuFacts& gpu)
    : _gpu(gpu),
      _supported(gpu.supported && gpu.supported()),
      _inner(false, true),
      _checkbox(T("Use GPU for image processing"), L("Checkbox"), L("Checkbox"), true),
      _infoLabel(new gui::Label) {
    _checkbox.setStylePart(L("CaCheckboxLight"));
    _checkbox.setToolTip(T("Click to use your graphics card to help process your image"));
    _checkbox.resize(80, 18);

    // Translated with the %* mark still in it, so the lookup text stays constant; the product name
    // is put in afterwards.
    const String warning =
        T("The available graphics card does not meet the requirements and therefore has been "
          "disabled. %* will process the images using the CPU.");
    _warningLabel.setCaption((text::FormatStream(warning.c_str()) % productName()).string());
    _warningLabel.setColor(gui::Label::TextColor(0.26f, 0.26f, 0.26f, 1));
    _warningLabel.setWrapMode(2);
    _warningLabel.setTextFlags(1);
    _warningLabel.setMinimumSize(Vec(470, 200));
    _warningLabel.setMaximumSize(Vec(470, 200));

    _infoLabel->setTextFlags(1);
    _infoLabel->setCaption(gpuInfoText(_gpu.activeGpu));

    _inner.addOwnedWidget(_infoLabel, Top, 14, 14, 10, 10, 1);
    _inner.setClientWidget(&_warningLabel, 14, 14, 10, 10, 1);
    _inner.addWidget(&_checkbox, Top, 14, 14, 30, 2, 0);
    setClientWidget(&_inner, 0, 0, 0, 0, 0);

    // This must come before loadSettings, which reads isEnabled: on an unsupported GPU a stored
    // true would otherwise tick the box again.
    if (_supported) {
        _warningLabel.setVisible(false);
    } else {
        _checkbox.setChecked(false, true);
        _checkbox.setEnabled(false);
        _warningLabel.setVisible(true);
    }
    loadSettings();
    setAutoResize(false);
}

OptionsDialogGPUSettingsPage::~OptionsDialogGPUSettingsPage() {
    // _infoLabel was handed to _inner with addOwnedWidget and stays in it; only the two member
    // widgets are taken out, before they are destroyed.
    _inner.removeChild(&_checkbox);
    _inner.removeChild(&_warningLabel);
    removeAllChildren();
}

String OptionsDialogGPUSettingsPage::gpuInfoText(
    const eos::SystemInformation::VideoControllerInfo& gpu) {
    const String format =
        T("Info about the active GPU\n\tModel: %*\n\tMemory: %* MB\n\tDriver: %*");
    const String model = eos::SystemInformation::pciVendorId2Str(gpu.vendorId) + L(", ") + gpu.name;
    // The shift turns bytes into MB: 2147483648 >> 20 gives 2048.
    return (text::FormatStream(format.c_str()) % model % (gpu.videoMemory >> 20) %
            gpu.driverVersion)
        .string();
}

void OptionsDialogGPUSettingsPage::loadSettings() {
    bool value = true;
    const auto configuration = GlobalConfiguration::getInstance();
    // Without a configuration or the group, GPU use counts as on; the same default covers a
    // missing key.
    if (configuration && configuration->getGroupIndex(kGroup) >= 0) {
        value = configuration->getPropertyAsBool(kGroup, kKey, true);
    }
    _checkbox.setChecked(value && _checkbox.isEnabled(), true);
}

void OptionsDialogGPUSettingsPage::applySettings() {
    if (const auto configuration = GlobalConfiguration::getInstance()) {
        const int group = configuration->addGroup(kGroup);
        configuration->setProperty(unsigned(group), kKey, _checkbox.isChecked());
    }
}

void OptionsDialogGPUSettingsPage::restoreDefaults() {
    // On where the GPU is supported, off otherwise, whatever is stored.
    _checkbox.setChecked(_supported, true);
}

String OptionsDialogGPUSettingsPage::title() {
    return T("GPU");
}

}  // namespace lumo::plugin_common
