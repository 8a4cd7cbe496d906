#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/OptionsDialogItem.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

// The settings pages' tests: a temporary settings home (the suite's shared file lives there),
// a resource folder with a language list, the product configuration in memory.
namespace options_test_kit {

using namespace gui_test_kit;

class OptionsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        app->setResourcePath(String(home.folder.file("resources").c_str()));
        std::filesystem::create_directories(home.folder.file("resources/lng"));
        writeLanguages("en\nEnglish (US)\nde\nDeutsch\n");
    }
    void TearDown() override {
        lumo::i18n::releaseTranslations();
        PanelTest::TearDown();
    }
    void writeLanguages(const std::string& text) {
        std::ofstream(home.folder.file("resources/lng/language.cfg"), std::ios::trunc) << text;
    }
    void set(const char* group, const char* key, const char* value) {
        configuration->setProperty(L(group), L(key), L(value), true);
    }
    std::string get(const char* group, const char* key) {
        return str(configuration->getPropertyAsString(L(group), L(key), L("<absent>")));
    }
    static std::string shown(const pc::OptionsDialogItem& item) { return str(item.currentText()); }

    TempSettingsHome home;
};

}  // namespace options_test_kit
