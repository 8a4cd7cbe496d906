/*
 * Edits how image files are written: TIFF compression, TIFF layout and JPEG quality. The two TIFF
 * choices go through option tables with loadChoice and storeChoice. The quality is a number on two
 * scales, one for the configuration and one for the slider, so it passes through sliderJpegQuality
 * when read and storedJpegQuality when written.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogSaveSettingsPage.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/Options_dialog/ChoiceSetting.h"
#include "plugin/common/gui/Options_dialog/JpegQuality.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = OptionsDialogPage::String;

constexpr const char* kGroup = "Save Settings";
constexpr const char* kCompressionKey = "Compression";
constexpr const char* kLayoutKey = "TiffSaveTiled";
constexpr const char* kQualityKey = "JPG Quality";
// Used when the key is missing. It is on the stored scale and still goes through
// sliderJpegQuality.
constexpr int kStoredQualityDefault = 82;
// Already on the slider's 0 to 100 scale, so it is set without conversion, at the start and on
// reset.
constexpr double kSliderQualityDefault = 80;

String L(const char* text) {
    return String(text);
}

String T(const char* text) {
    return i18n::translate(L(text));
}

}  // namespace

OptionsDialogSaveSettingsPage::OptionsDialogSaveSettingsPage()
    : _content(new gui::FrameLayout(false, true)),
      _compression(L("Tiff Compression Setting")),
      _layout(L("Tiff Save Type")),
      _quality(L("CaSliderLight"), L("CaSliderThumb"), L(""), 0, L("%"), 0, 100,
               float(kSliderQualityDefault), L("")),
      // The compression names are the same in every language.
      _compressionOptions{{"NONE", T("No Compression")}, {"LZW", L("LZW")}, {"ZIP", L("ZIP")}},
      _layoutOptions{{"STRIPE", T("Stripes")}, {"TILE", T("Tiles")}} {
    _quality.setCaption(T("JPEG Quality"));
    _quality.setDefaultValue(kSliderQualityDefault);
    _compression.setLabel(T("TIFF Compression:"));
    _layout.setLabel(T("TIFF Save Type:"));
    _compression.addOptions(_compressionOptions);
    _layout.addOptions(_layoutOptions);

    _content->addWidget(&_compression, Top, 14, 14, 22, 2, 0);
    _content->addWidget(&_layout, Top, 14, 14, 7, 2, 0);
    _content->addWidget(&_quality, Top, 14, 14, 5, 2, 0);
    setClientWidget(_content.get(), 0, 0, 0, 0, 0);
    loadSettings();
    setAutoResize(false);
}

OptionsDialogSaveSettingsPage::~OptionsDialogSaveSettingsPage() {
    // The items and the slider are members declared after _content, so they are destroyed before
    // it; it has to let go of them first.
    _content->removeAllChildren();
    removeAllChildren();
}

void OptionsDialogSaveSettingsPage::loadSettings() {
    const auto configuration = GlobalConfiguration::getInstance();
    // Without a configuration the widgets keep the state the constructor gave them.
    if (!configuration) {
        return;
    }
    loadChoice(_compression, _compressionOptions, *configuration, kGroup, kCompressionKey,
               TiffCompression::NONE);
    loadChoice(_layout, _layoutOptions, *configuration, kGroup, kLayoutKey, TiffSaveType::STRIPE);
    const int stored =
        configuration->getPropertyAsInt(L(kGroup), L(kQualityKey), kStoredQualityDefault);
    _quality.setValue(true, sliderJpegQuality(stored));
}

void OptionsDialogSaveSettingsPage::applySettings() {
    const auto configuration = GlobalConfiguration::getInstance();
    if (!configuration) {
        return;
    }
    // The choices go first: the quality write below does not make the group itself, so the group
    // has to exist by then.
    storeChoice(_compression, _compressionOptions, *configuration, kGroup, kCompressionKey, true);
    storeChoice(_layout, _layoutOptions, *configuration, kGroup, kLayoutKey, true);
    // Into the group only when it exists by now.
    configuration->setProperty(L(kGroup), L(kQualityKey), storedJpegQuality(_quality.value()),
                               false);
}

void OptionsDialogSaveSettingsPage::restoreDefaults() {
    // The same defaults as the fallbacks in loadSettings, NONE and STRIPE, here by option name;
    // change both together.
    _compression.selectOption(_compressionOptions, "NONE");
    _layout.selectOption(_layoutOptions, "STRIPE");
    _quality.setValue(true, kSliderQualityDefault);
}

String OptionsDialogSaveSettingsPage::title() {
    return T("Image Output Settings");
}

}  // namespace lumo::plugin_common
