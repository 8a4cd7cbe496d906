/*
 * Tests each settings page on its own, against the configuration in memory and, for the consent,
 * the suite's shared file. A page loads its values while it is constructed, so stored values,
 * translations and the language list have to be in place before that. The tests then change the
 * page's widgets as a user would and read back what was stored. Only applySettings() writes;
 * restoreDefaults() changes what is shown and leaves the stored values until the next
 * applySettings().
 */
#include <memory>

#include "plugin/common/gui/Options_dialog/OptionsDialogAfterOKClickSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogGPUSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogGeneralSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogSaveSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogSendDataSettingsPage.h"
#include "plugin/common/gui/Options_dialog/tests/OptionsTestKit.h"
#include "plugin/common/io/SharedConfigFile.h"

namespace settings_pages_test {

using namespace options_test_kit;

using SettingsPagesTest = OptionsTest;

TEST_F(SettingsPagesTest, AfterOkLoadsStoresTheNameAndResets) {
    // Only one of the two choices is translated, so the table shows a translated and an
    // untranslated text side by side.
    lumo::i18n::addTranslation(L("apply the filtered effect to the current layer"), String(),
                               L("aktuelle Ebene"));
    struct Case {
        const char* stored;  // null: no group
        const char* shown;
    };
    // Either spelling of the separate-layer name shows that choice, which is also the one for no
    // stored value. The page itself writes SEPERATE, as the end of the test checks, so that
    // spelling belongs to the stored format.
    const Case cases[] = {
        {nullptr, "apply the filtered effect to a separate layer"},
        {"FILTER_TO_CURRENT_LAYER", "aktuelle Ebene"},
        {"FILTER_TO_SEPERATE_LAYER", "apply the filtered effect to a separate layer"},
        {"FILTER_TO_SEPARATE_LAYER", "apply the filtered effect to a separate layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Removes what the previous row stored; otherwise the row without a value would not start
        // from nothing.
        configuration->clearAll();
        if (c.stored) {
            set("AfterOKClick Settings", "action_after_ok", c.stored);
        }
        pc::OptionsDialogAfterOKClickSettingsPage page;
        EXPECT_EQ(shown(page.item()), c.shown);
    }
    // The translated text is shown, the name is stored.
    configuration->clearAll();
    pc::OptionsDialogAfterOKClickSettingsPage page;
    // Choices are selected by the text on display, hence the translated one.
    page.item().selectText(L("aktuelle Ebene"));
    page.applySettings();
    EXPECT_EQ(get("AfterOKClick Settings", "action_after_ok"), "FILTER_TO_CURRENT_LAYER");
    page.restoreDefaults();
    // Still the old name although the default is already on display.
    EXPECT_EQ(get("AfterOKClick Settings", "action_after_ok"), "FILTER_TO_CURRENT_LAYER");
    page.applySettings();
    EXPECT_EQ(get("AfterOKClick Settings", "action_after_ok"), "FILTER_TO_SEPERATE_LAYER");
    EXPECT_EQ(str(page.title()), "After clicking OK");
}

TEST_F(SettingsPagesTest, GpuBoxFollowsTheStoredValueAndTheSupportTest) {
    struct Case {
        bool supported;
        int stored;  // -1: no group
        bool checked;
    };
    // The box is ticked when the GPU is supported and the stored value is not false. No stored
    // value counts as yes, and a stored yes does not tick the box on an unsupported GPU.
    const Case cases[] = {
        {true, -1, true},   {true, 0, false},  {true, 1, true},
        {false, -1, false}, {false, 0, false}, {false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.supported << " " << c.stored);
        configuration->clearAll();
        if (c.stored >= 0) {
            configuration->setProperty(L("GPU settings"), L("gpu"), c.stored == 1, true);
        }
        pc::GpuFacts facts{[&c] { return c.supported; }, {}};
        pc::OptionsDialogGPUSettingsPage page(facts);
        EXPECT_EQ(page.checkbox().isChecked(), c.checked);
        EXPECT_EQ(page.checkbox().isEnabled(), c.supported);
        // The label's visibility is asked for while the page hangs under the root. The page is a
        // local of this round, so it is taken out again before it goes.
        root()->addChild(&page);
        EXPECT_EQ(page.warningLabel().visible(), !c.supported);
        root()->removeChild(&page);
        // Reset gives the support test's answer and writes nothing.
        page.restoreDefaults();
        EXPECT_EQ(page.checkbox().isChecked(), c.supported);
        // The group exists only where the row stored one, which shows that the reset did not
        // create it.
        EXPECT_EQ(configuration->getGroupIndex(L("GPU settings")) >= 0, c.stored >= 0);
        page.applySettings();
        // The fallback is the opposite of the expected answer, so a key that was not written fails
        // the test.
        EXPECT_EQ(configuration->getPropertyAsBool(L("GPU settings"), L("gpu"), !c.supported),
                  c.supported);
    }
    pc::GpuFacts unsupported{[] { return false; }, {}};
    pc::OptionsDialogGPUSettingsPage page(unsupported);
    EXPECT_NE(str(page.warningLabel().caption()).find("Marlow 2 will process the images"),
              std::string::npos);
    EXPECT_EQ(str(page.title()), "GPU");
}

TEST_F(SettingsPagesTest, GpuInformationNamesVendorMemoryAndDriver) {
    struct Case {
        uint64_t vendor;
        uint64_t memory;
        const char* text;
    };
    // Memory is given in bytes and shown in whole units of 2^20, the rest cut off: 1073741824
    // gives 1024 MB, and one byte over 3 MB still gives 3. The vendor number picks the word before
    // the comma; 0x1234 is neither of the two known here and gives "Unkown".
    const Case cases[] = {
        {0x10DE, 1073741824ull,
         "Info about the active GPU\n\tModel: Nvidia, llvmpipe\n\tMemory: 1024 MB\n\tDriver: Mesa "
         "22"},
        {0x8086, (3ull << 20) + 1,
         "Info about the active GPU\n\tModel: Intel, llvmpipe\n\tMemory: 3 MB\n\tDriver: Mesa 22"},
        {0x1234, 0,
         "Info about the active GPU\n\tModel: Unkown, llvmpipe\n\tMemory: 0 MB\n\tDriver: Mesa 22"},
    };
    for (const Case& c : cases) {
        lumo::eos::SystemInformation::VideoControllerInfo gpu;
        gpu.name = L("llvmpipe");
        gpu.driverVersion = L("Mesa 22");
        gpu.vendorId = c.vendor;
        gpu.videoMemory = c.memory;
        // The text is checked twice, from the static function and as the page's label, so a page
        // that showed something else would be noticed.
        EXPECT_EQ(str(pc::OptionsDialogGPUSettingsPage::gpuInfoText(gpu)), c.text);
        pc::OptionsDialogGPUSettingsPage page(pc::GpuFacts{[] { return true; }, gpu});
        EXPECT_EQ(str(page.infoLabel().caption()), c.text);
    }
}

TEST_F(SettingsPagesTest, GeneralLoadsEveryDefaultAndStoresNames) {
    struct Case {
        const char* preview;
        const char* background;
        const char* zoom;
        const char* shownPreview;
        const char* shownBackground;
        const char* shownZoom;
    };
    // A row stores all three values or, with null for the preview, none. Names are compared
    // exactly: "split_view" fails by its case, "GREY" by its spelling and "Z_800" because there is
    // no such step, and each falls back to "Use Last Settings".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "Use Last Settings", "Use Last Settings", "Use Last Settings"},
        {"SPLIT_VIEW", "BLACK", "Z_012", "Split preview", "Black", "12.5 %"},
        {"SIDE_BY_SIDE_VIEW", "WHITE", "Z_400", "Side-by-side preview", "White", "400 %"},
        {"split_view", "GREY", "Z_800", "Use Last Settings", "Use Last Settings",
         "Use Last Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview ? c.preview : "none");
        configuration->clearAll();
        if (c.preview) {
            set("General Settings", "def_preview_mode", c.preview);
            set("General Settings", "def_backgroundColorMode", c.background);
            set("General Settings", "def_zoom_state", c.zoom);
        }
        pc::OptionsDialogGeneralSettingsPage page;
        EXPECT_EQ(shown(page.previewItem()), c.shownPreview);
        EXPECT_EQ(shown(page.backgroundItem()), c.shownBackground);
        EXPECT_EQ(shown(page.zoomItem()), c.shownZoom);
    }
    // An empty configuration: OK makes the group with the four keys.
    configuration->clearAll();
    set("General Settings", "Language", "de");
    // The group is made and removed again, so that applySettings() has to create it. "de" goes
    // with it, which is why "en" is expected below.
    configuration->removeGroup(L("General Settings"));
    {
        // The page is gone before the checks, so they see only what it left in the configuration.
        pc::OptionsDialogGeneralSettingsPage page;
        page.applySettings();
    }
    EXPECT_EQ(get("General Settings", "Language"), "en");
    EXPECT_EQ(get("General Settings", "def_preview_mode"), "LAST_SETTING");
    EXPECT_EQ(get("General Settings", "def_backgroundColorMode"), "LAST_SETTING");
    EXPECT_EQ(get("General Settings", "def_zoom_state"), "LAST_SETTING");
}

TEST_F(SettingsPagesTest, GeneralStoresTheNameWhateverTheLanguageAndResetsWithoutWriting) {
    lumo::i18n::addTranslation(L("Single image view"), String(), L("Einzelansicht"));
    lumo::i18n::addTranslation(L("Use Last Settings"), String(), L("Zuletzt"));
    set("General Settings", "Language", "de");
    set("General Settings", "def_zoom_state", "Z_050");
    pc::OptionsDialogGeneralSettingsPage page;
    // The configuration holds the language's code; the list shows the name that follows the code
    // in the language file.
    EXPECT_EQ(str(page.languageItem().currentText()), "Deutsch");
    EXPECT_EQ(shown(page.zoomItem()), "50 %");
    // Picked by its German text, but stored as SINGLE_VIEW, so the stored value stays valid after
    // a change of language.
    page.previewItem().selectText(L("Einzelansicht"));
    page.applySettings();
    EXPECT_EQ(get("General Settings", "def_preview_mode"), "SINGLE_VIEW");

    // Reset: the installation's language and "Use Last Settings" three times, stored on OK only.
    page.restoreDefaults();
    EXPECT_EQ(str(page.languageItem().currentText()), "English (US)");
    // Each of the three lists has its own "Use Last Settings" entry, and all of them show the same
    // translation.
    for (auto* item : {&page.previewItem(), &page.backgroundItem(), &page.zoomItem()}) {
        EXPECT_EQ(shown(*item), "Zuletzt");
    }
    // The applySettings() above wrote Z_050 back unchanged, and the reset has not touched it.
    EXPECT_EQ(get("General Settings", "def_zoom_state"), "Z_050");
    EXPECT_EQ(get("General Settings", "Language"), "de");
    page.applySettings();
    EXPECT_EQ(get("General Settings", "def_zoom_state"), "LAST_SETTING");
    EXPECT_EQ(get("General Settings", "def_preview_mode"), "LAST_SETTING");
    EXPECT_EQ(get("General Settings", "Language"), "en");
}

TEST_F(SettingsPagesTest, GeneralHidesTheLanguageRowForASingleLanguage) {
    for (const char* list : {"en\nEnglish (US)\n", "en\nEnglish (US)\nde\nDeutsch\n"}) {
        SCOPED_TRACE(list);
        // The list must be written before the page is made, as the page decides then whether to
        // place the row.
        writeLanguages(list);
        pc::OptionsDialogGeneralSettingsPage page;
        // Neither "en" nor "English (US)" contains "de", so the search tells the two lists apart.
        const bool single = std::string(list).find("de") == std::string::npos;
        // With a single language the item still exists but is not placed in the content.
        EXPECT_EQ(page.languageItem().parent() == &page.content(), !single);
        const auto& first = page.content().entries().front();
        EXPECT_EQ(first.widget, single ? static_cast<gui::Widget*>(&page.previewItem())
                                       : static_cast<gui::Widget*>(&page.languageItem()));
        // The same 22 in both rounds: without the language row the preview row moves up and leaves
        // no gap.
        EXPECT_EQ(first.top, 22);
        page.applySettings();
        // The language is stored even when its row is not shown.
        EXPECT_EQ(get("General Settings", "Language"), "en");
    }
}

TEST_F(SettingsPagesTest, SaveLoadsMapsQualityAndStores) {
    struct Case {
        const char* compression;  // null: empty configuration
        const char* layout;
        int quality;
        const char* shownCompression;
        const char* shownLayout;
        double slider;
        int storedAgain;
    };
    // Quality goes from stored to slider and back. 90 gives 88.89, which the slider holds as 89,
    // and 89 * 0.9 + 10 = 90.1 is stored as 90 again, so OK without a change keeps the value. 5
    // and 1000 fall outside the slider, stop at 0 and 100 and come back as 10 and 100. With
    // nothing stored the slider starts at 80, stored as 82.
    const Case cases[] = {
        {nullptr, nullptr, 0, "No Compression", "Stripes", 80, 82},
        {"LZW", "TILE", 100, "LZW", "Tiles", 100, 100},
        {"ZIP", "STRIPE", 10, "ZIP", "Stripes", 0, 10},
        {"ZIP", "TILE", 90, "ZIP", "Tiles", 89, 90},
        {"zip", "TILED", 5, "No Compression", "Stripes", 0, 10},
        {"NONE", "STRIPE", 1000, "No Compression", "Stripes", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.compression ? c.compression : "none") << " " << c.quality);
        configuration->clearAll();
        // Without a compression nothing is stored at all, so the quality of that row is not used.
        if (c.compression) {
            set("Save Settings", "Compression", c.compression);
            set("Save Settings", "TiffSaveTiled", c.layout);
            configuration->setProperty(L("Save Settings"), L("JPG Quality"), c.quality, true);
        }
        pc::OptionsDialogSaveSettingsPage page;
        EXPECT_EQ(shown(page.compressionItem()), c.shownCompression);
        EXPECT_EQ(shown(page.layoutItem()), c.shownLayout);
        EXPECT_DOUBLE_EQ(page.qualitySlider().value(), c.slider);
        page.applySettings();
        // No quality can be -1, so a missing key cannot pass for a stored one.
        EXPECT_EQ(configuration->getPropertyAsInt(L("Save Settings"), L("JPG Quality"), -1),
                  c.storedAgain);
    }
    // Reset shows the defaults and writes nothing until OK.
    configuration->clearAll();
    set("Save Settings", "Compression", "LZW");
    pc::OptionsDialogSaveSettingsPage page;
    // Moves the slider off its default, so that the reset has something to bring back.
    page.qualitySlider().setValue(true, 30);
    page.restoreDefaults();
    EXPECT_EQ(shown(page.compressionItem()), "No Compression");
    EXPECT_EQ(shown(page.layoutItem()), "Stripes");
    EXPECT_DOUBLE_EQ(page.qualitySlider().value(), 80);
    EXPECT_EQ(get("Save Settings", "Compression"), "LZW");
    page.applySettings();
    EXPECT_EQ(get("Save Settings", "Compression"), "NONE");
    EXPECT_EQ(get("Save Settings", "TiffSaveTiled"), "STRIPE");
}

// LZW has a translation here and is still shown as it is, while "No Compression" in the same list
// appears translated. The stored name is NONE whatever the text.
TEST_F(SettingsPagesTest, SaveKeepsLzwAndZipUntranslated) {
    lumo::i18n::addTranslation(L("LZW"), String(), L("Lempel"));
    lumo::i18n::addTranslation(L("No Compression"), String(), L("Keine"));
    set("Save Settings", "Compression", "LZW");
    pc::OptionsDialogSaveSettingsPage page;
    EXPECT_EQ(shown(page.compressionItem()), "LZW");
    page.compressionItem().selectText(L("Keine"));
    page.applySettings();
    EXPECT_EQ(get("Save Settings", "Compression"), "NONE");
}

// The consent is kept in the shared file, not in the product's configuration, so this fixture adds
// a way to prepare that file and to read it back.
class SendDataPageTest : public OptionsTest {
protected:
    // The suite's file as the installer leaves it: -1 no group, else the stored answer.
    void writeShared(int allow) {
        pc::SharedConfigFile file(pc::SharedConfigFile::ReadWrite);
        file.clearAll();
        // Gives the file some content, so that -1 means a file that exists but lacks the consent's
        // group.
        file.addGroup(L("Other"));
        if (allow >= 0) {
            file.setProperty(L("Instrumentation"), L("AllowSending"), allow == 1, true);
        }
    }
    int readShared() {
        // Opens the file anew, so the answer comes from what was stored and not from the page. -1
        // keeps a missing answer apart from a stored no.
        const pc::SharedConfigFile file(pc::SharedConfigFile::ReadOnly);
        if (!file.hasProperty(L("Instrumentation"), L("AllowSending"))) {
            return -1;
        }
        return file.getPropertyAsBool(L("Instrumentation"), L("AllowSending"), false) ? 1 : 0;
    }
};

TEST_F(SendDataPageTest, ConsentIsReadStoredAndOptIn) {
    struct Case {
        int stored;  // -1: no group, -2: no file
        bool shown;
        bool ticked;  // what the user leaves before OK
    };
    // Without a file or a group the box starts unticked: sending needs a clear yes. The third row
    // leaves it so, and OK still stores 0, since an unchanged box is an answer too.
    const Case cases[] = {
        {-2, false, true}, {-1, false, true}, {-1, false, false},
        {0, false, true},  {1, true, false},  {1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.ticked);
        // Each round starts without the shared file of the one before; for -2 it stays that way.
        std::filesystem::remove_all(home.folder.file("user"));
        if (c.stored >= -1) {
            writeShared(c.stored);
        }
        pc::OptionsDialogSendDataSettingsPage page;
        EXPECT_EQ(page.consentBox().isChecked(), c.shown);
        page.consentBox().setChecked(c.ticked, true);
        page.applySettings();
        // A first answer makes the group, so it is never lost.
        EXPECT_EQ(readShared(), c.ticked ? 1 : 0);
    }
}

TEST_F(SendDataPageTest, ResetUnticksWithoutWritingAndTheLinkFollowsTheLanguage) {
    writeShared(1);
    set("General Settings", "Language", "de");
    pc::OptionsDialogSendDataSettingsPage page;
    ASSERT_TRUE(page.consentBox().isChecked());
    // The reset goes to no consent, not back to the stored answer, and the stored yes holds until
    // OK.
    page.restoreDefaults();
    EXPECT_FALSE(page.consentBox().isChecked());
    EXPECT_EQ(readShared(), 1);
    // The stored language code ends up in the link as hl=de.
    EXPECT_EQ(str(page.link().linkTarget),
              "https://support.orvane.example/orvane/answer/6090708?hl=de&ref_topic=3001406");
    EXPECT_FALSE(page.link().linkIsFilePath);
    EXPECT_EQ(str(page.title()), "Improve the Orvane");
}

}  // namespace settings_pages_test
