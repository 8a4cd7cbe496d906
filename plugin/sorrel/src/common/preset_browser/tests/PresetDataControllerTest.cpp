/*
 * Checks what becomes of a preset on import, depending on its root element. The fixture builds
 * configurations with a chosen root, name and tag, writes them into a temporary home and reads the
 * stored result back from disk, so the tests judge the file and not just the object in memory. The
 * unknown filter is the marker: a converted preset has lost it, while one passed on unchanged
 * still has it. One test calls the conversion directly to see that the source stays untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetFolders.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/preset_browser/preset_data_controller.h"

namespace film_preset_test {

using film_module_test::FilmModuleTest;
using film_module_test::Ptr;
using gui_test_kit::L;
using gui_test_kit::str;
using lumo::plugin_common::FilterModuleXMLConfiguration;
using Stack = lumo::util::SharedPtr<FilterModuleXMLConfiguration>;
using String = lumo::text::FastString<char>;

// The filter names in file order, so a comparison checks order as well as presence.
std::vector<std::string> idsOf(const FilterModuleXMLConfiguration& config) {
    std::vector<std::string> ids;
    for (const String& name : config.filterNames()) {
        ids.push_back(str(name));
    }
    return ids;
}

// The film product's registry and serializer on the fixture's controller, a temporary
// preferences home and the product's preset store, loaded.
class FilmPresetTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        home.reset(new TempSettingsHome);
        // Manager and serializer must be on the controller before the store converts anything,
        // because the conversion fetches the serializer from the global controller.
        films->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        films->filterModuleSerializer = OrlenFilterModuleSerializer::create();
        presets = lumo::util::SharedPtr<lumo::sorrel::PresetDataController>(
            new lumo::sorrel::PresetDataController(*films));
        // Loading is finished before a test imports, so nothing else fills the store meanwhile.
        presets->startLoading();
        presets->waitForLoading();
    }
    void TearDown() override {
        // The store was built on the fixture's controller, so it goes first, then the parts set on
        // that controller, and the base fixture last.
        presets = {};
        films->filterModuleSerializer = {};
        films->filterModuleManager = {};
        home.reset();
        FilmModuleTest::TearDown();
    }
    // A preset of `root` holding basic adjustments with the brightness at 0.75, a filter the
    // product does not know and the lens vignette; `name` and `tag` when given.
    Stack oldPreset(const char* root, const char* name, const char* tag) {
        Stack s(new FilterModuleXMLConfiguration);
        // The filters are written by the current serializer; the root name alone makes this a
        // preset of the one version or the other.
        s->setRootName(L(root));
        const Ptr basic = films->filterModuleManager->createModule(L("OrlenGlobalAdjustments"));
        basic->model()->getValue<float>(L("brightness"))->set(0.75f);
        films->filterModuleSerializer->serializeModule(basic, *s, true);
        // Placed between two known filters, so a test also sees that the filter after it survives.
        s->addFilter(L("NoSuchFilter"), {}, String());
        films->filterModuleSerializer->serializeModule(
            films->filterModuleManager->createModule(L("OrlenLensVignette")), *s, true);
        // A null name is written as an empty one, whereas a null tag leaves the "tags" property
        // out altogether.
        s->setProperty(L("general"), L("name"), L(name ? name : ""), true);
        if (tag) {
            s->setProperty(L("general"), L("tags"), std::vector<String>{L(tag)}, true);
        }
        return s;
    }
    std::string write(const Stack& s, const std::string& file) {
        // The file lies in the temporary home and goes with it.
        const std::string path = home->folder.file(file);
        EXPECT_TRUE(s->writeToFile(String(path), true));
        return path;
    }
    // Reads into a new configuration, so nothing held in memory can hide what the file lacks.
    static Stack reload(const String& path) {
        Stack s(new FilterModuleXMLConfiguration);
        EXPECT_TRUE(s->loadFromFile(path));
        return s;
    }

    std::unique_ptr<TempSettingsHome> home;
    lumo::util::SharedPtr<lumo::sorrel::PresetDataController> presets;
};

TEST_F(FilmPresetTest, APreviousVersionPresetIsStoredInTheCurrentForm) {
    const Stack old = oldPreset("Marlow_preset", "Old Toy", "Toy Camera");
    const std::string path = write(old, "Old Toy.lp");
    LogCapture log;
    presets->importPresetFile(L("Old Toy.lp"), String(path));

    const auto imported = presets->findPreset(L("Old Toy"));
    ASSERT_TRUE(imported);
    // rfind with position 0 can match only at the start, so a result of 0 means that the path
    // begins with the folder for imported presets.
    EXPECT_EQ(str(imported->filePath()).rfind(str(lumo::plugin_common::importedPresetsFolder()), 0),
              0u);
    const Stack stored = reload(imported->filePath());
    EXPECT_EQ(str(stored->getRootName()), "Marlow2_preset");
    EXPECT_EQ(str(stored->getPropertyAsString(L("general"), L("name"), String())), "Old Toy");
    EXPECT_FALSE(stored->getPropertyAsString(L("general"), L("uid"), String()).empty());
    // The serializer rebuilt the filters: the unknown one is gone, the others keep their values.
    EXPECT_EQ(idsOf(*stored),
              (std::vector<std::string>{"OrlenGlobalAdjustments", "OrlenLensVignette"}));
    // Read back through the serializer, to show that the stored filters still make modules and
    // that 0.75 survived the conversion and the file.
    const std::vector<Ptr> modules =
        films->filterModuleSerializer->deserializeModuleList(stored, true);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_FLOAT_EQ(modules[0]->model()->getValue<float>(L("brightness"))->get(), 0.75f);
}

TEST_F(FilmPresetTest, TheConversionKeepsNameAndTagsAndLeavesTheOldPresetAlone) {
    const Stack old = oldPreset("Marlow_preset", "Old Toy", "Toy Camera");
    LogCapture log;
    const Stack converted = lumo::sorrel::PresetDataController::convertPreviousVersion(*old);
    ASSERT_TRUE(converted);
    EXPECT_EQ(str(converted->getRootName()), "Marlow2_preset");
    const auto tags =
        converted->getPropertyAsStringArray(L("general"), L("tags"), std::vector<String>());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(str(tags[0]), "Toy Camera");
    const String uid = converted->getPropertyAsString(L("general"), L("uid"), String());
    EXPECT_FALSE(uid.empty());

    // The source keeps its root, has no uid and still holds its three filters, the unknown one
    // included.
    EXPECT_EQ(str(old->getRootName()), "Marlow_preset");
    EXPECT_TRUE(old->getPropertyAsString(L("general"), L("uid"), String()).empty());
    EXPECT_EQ(idsOf(*old).size(), 3u);

    // Without a name the converted preset has the empty name, and without tags no tags.
    const Stack nameless = lumo::sorrel::PresetDataController::convertPreviousVersion(
        *oldPreset("Marlow_preset", nullptr, nullptr));
    ASSERT_TRUE(nameless);
    // The fallback "unset" would come back if the property were missing, so an empty result shows
    // that the conversion wrote it as empty. The tags are checked the same way.
    EXPECT_TRUE(nameless->getPropertyAsString(L("general"), L("name"), L("unset")).empty());
    EXPECT_TRUE(nameless->getPropertyAsStringArray(L("general"), L("tags"), {L("unset")}).empty());
}

TEST_F(FilmPresetTest, OtherFilesReachTheGenericImportAsTheyCame) {
    // The last case has the previous root, so it is converted first; it is still refused, because
    // the conversion cannot supply a name.
    const struct {
        const char* root;
        const char* name;
        bool imported;
        std::vector<std::string> storedIds;
    } cases[] = {
        // The current form is stored as it is, the unknown filter included.
        {"Marlow2_preset",
         "Current",
         true,
         {"OrlenGlobalAdjustments", "NoSuchFilter", "OrlenLensVignette"}},
        // Another product's file and a nameless one are refused, as the generic import does.
        {"Quenby4_preset", "Foreign", false, {}},
        {"Marlow_preset", nullptr, false, {}},
    };
    for (const auto& c : cases) {
        // The cases reuse one path, and each writes its file before reading it.
        const std::string path = write(oldPreset(c.root, c.name, nullptr), "file.lp");
        LogCapture log;
        const auto preset = presets->importPreset(L("file.lp"), reload(String(path)));
        // A wrong outcome ends the test here, naming the root of the case at fault.
        ASSERT_EQ(bool(preset), c.imported) << c.root;
        if (preset) {
            const Stack stored = reload(preset->filePath());
            EXPECT_EQ(str(stored->getRootName()), c.root);
            EXPECT_EQ(idsOf(*stored), c.storedIds);
        }
    }
    // Of the three cases just "Current" was added, so a refused file leaves nothing behind in the
    // store.
    EXPECT_EQ(presets->allPresets().size(), 1u);
}

}  // namespace film_preset_test
