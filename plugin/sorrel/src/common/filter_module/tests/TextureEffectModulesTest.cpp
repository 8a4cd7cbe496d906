/*
 * Checks the texture effect modules through one table of expectations, with extra tests for the
 * two modules whose choosers have the longest catalogues tested here. A test builds a module with
 * make(), then reads its model directly or hands its user interface to chooser(), which takes over
 * the panel and finds the texture list in it. The fixture holds one module and one panel at a
 * time, so pointers from an earlier table row are dead once the next row is made. Random variation
 * is judged by comparing text snapshots of the parameters with the state right after creation.
 */
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/texture_effect_module.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

namespace film_module_test {

namespace {

using lumo::sorrel::TextureEffectModule;
using lumo::sorrel::TextureSelectView;

// One row of expectations for a module. `combo` names the int parameter that stores the chosen
// texture, and it stays out of `varied` because only a variation that includes the texture may
// change it. `controls` is compared as a list, so the order of the ids counts. `section` tells
// whether the panel must hold a ConnectionHoldingToggleButton.
struct TextureCase {
    const char* id;
    Creator create;
    const char* combo;
    std::set<std::string> varied;
    std::vector<std::string> controls;
    bool section;
};

const TextureCase kTextureCases[] = {
    {"OrlenTextureDirt",
     lumo::sorrel::createTextureDirtModule,
     "ScratchCombo",
     {"strengthScratch", "posXScratch", "posYScratch"},
     {"control_point_overlay", "texture_move_control"},
     true},
    {"OrlenTextureLightLeak",
     lumo::sorrel::createTextureLightLeakModule,
     "LeakCombo",
     {"strengthLightLeak", "posXLightLeak", "posYLightLeak"},
     {"control_point_overlay", "texture_move_control"},
     true},
    {"OrlenTexturePhotoPlate",
     lumo::sorrel::createTexturePhotoPlateModule,
     "BorderTypeCombo",
     {"strength"},
     {"control_point_overlay"},
     true},
    {"OrlenTextureFrame",
     lumo::sorrel::createTextureFrameModule,
     "FrameCombo",
     {"post_scale_factor"},
     {},
     false},
};

class TextureModulesTest : public FilmModuleTest {
protected:
    // The panel goes before the module it was built from, and both go before the base fixture
    // takes down what they were created in.
    void TearDown() override {
        panel.reset();
        created = {};
        FilmModuleTest::TearDown();
    }
    // The panel of the module before goes first: its control-point list follows that module.
    TextureEffectModule& make(const TextureCase& c) {
        panel.reset();
        created = c.create(L(c.id));
        // The cast is unchecked, so each creator in the table has to return a TextureEffectModule.
        // The reference is valid until the next make() or TearDown().
        return static_cast<TextureEffectModule&>(*created);
    }
    // Takes ownership of the raw panel pointer and deletes the panel held before. The result is
    // null when the panel has no chooser or more than one, so a single null check in the caller
    // also proves that there is exactly one.
    TextureSelectView* chooser(OrlenFilterModule::UserInterface& ui) {
        panel.reset(ui.panel);
        const auto found = descendants<TextureSelectView>(panel.get());
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Values are taken as text so that parameters of different types fit in one map and compare
    // with ==. A module must have been made first.
    std::map<std::string, std::string> values() {
        std::map<std::string, std::string> all;
        for (auto* p : created->model()->parameterList()) {
            all[str(p->name())] = str(p->value()->toString());
        }
        return all;
    }

    Ptr created;
    std::unique_ptr<lumo::gui::Widget> panel;
};

TEST_F(TextureModulesTest, EachModuleOffersItsControlsAndSection) {
    for (const TextureCase& c : kTextureCases) {
        TextureEffectModule& module = make(c);
        std::vector<std::string> ids;
        for (const String& id : module.registeredIds()) {
            ids.push_back(str(id));
        }
        EXPECT_EQ(ids, c.controls) << c.id;
        OrlenFilterModule::UserInterface ui = module.createUserInterface();
        EXPECT_EQ(ui.controls.size(), c.controls.size()) << c.id;
        ASSERT_NE(chooser(ui), nullptr) << c.id;
        // Reads `panel`, which chooser() filled on the line before; with the two swapped, the
        // search would run on the panel make() has just cleared.
        EXPECT_EQ(descendants<lumo::sorrel::ConnectionHoldingToggleButton>(panel.get()).empty(),
                  !c.section)
            << c.id;
    }
}

TEST_F(TextureModulesTest, TheDirtChooserShowsCategoriesInItsOwnOrder) {
    TextureEffectModule& dirt = make(kTextureCases[0]);
    const std::vector<String> names = dirt.chooserNames();
    const std::vector<int> values = dirt.chooserValues();
    ASSERT_EQ(values.size(), 50u);
    // The position in the chooser and the stored value differ here: position 24 holds value 44,
    // while value 24 comes two places later, at 26.
    EXPECT_EQ(values[24], 44);
    EXPECT_EQ(str(names[24]), "dirt__bakingtray_3");
    EXPECT_EQ(values[26], 24);
    EXPECT_EQ(str(names[26]), lumo::sorrel::dirtTextureNames[24]);
    // Only light leaks lose their extension.
    EXPECT_EQ(str(names[27]), lumo::sorrel::dirtTextureNames[25]);
    EXPECT_NE(str(names[27]).find('.'), std::string::npos);
    // A set drops duplicates, so 50 distinct values among 50 entries means that no texture is
    // listed twice.
    EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), 50u);

    OrlenFilterModule::UserInterface ui = dirt.createUserInterface();
    TextureSelectView* view = chooser(ui);
    ASSERT_NE(view, nullptr);
    // Value 44 is position 24 of the flat list and entry 6 of the second group, so in flat order
    // that group starts at 18. Value 24, at position 26, is then entry 0 of the third group, which
    // the lines below expect when the model is set from outside.
    view->listViews()[1]->selectIndex(6);
    EXPECT_EQ(dirt.model()->getValue<int>(L("ScratchCombo"))->get(), 44);
    dirt.model()->setValue<int>(L("ScratchCombo"), 24);
    EXPECT_EQ(view->groupPages()->currentIndex(), 2);
    EXPECT_EQ(view->listViews()[2]->selectedIndex(), 0);

    // A stored texture outside the catalogue selects nothing.
    LogCapture log;
    dirt.model()->setValue<int>(L("ScratchCombo"), 77);
    for (const auto& grid : view->listViews()) {
        EXPECT_EQ(grid->selectedIndex(), -1);
    }
}

TEST_F(TextureModulesTest, LightLeaksAreNamedWithoutExtensionsAndStoreTheirPosition) {
    TextureEffectModule& leak = make(kTextureCases[1]);
    const std::vector<String> names = leak.chooserNames();
    const std::vector<int> values = leak.chooserValues();
    ASSERT_EQ(names.size(), 56u);
    EXPECT_EQ(str(names[0]), "leak__06");
    EXPECT_EQ(str(names[25]), "leak__09_");
    // Putting ".tif" back must give the catalogue name exactly, which shows that nothing but the
    // extension was cut.
    EXPECT_EQ(str(names[41]) + ".tif", lumo::sorrel::lightLeakTextureNames[41]);
    // Light leaks keep the catalogue order, so position and stored value are the same number,
    // unlike the dirt textures.
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], static_cast<int>(i));
    }
}

TEST_F(TextureModulesTest, VariationMovesOnlyTheModulesOwnValues) {
    for (const TextureCase& c : kTextureCases) {
        make(c);
        const auto start = values();
        std::set<std::string> changed;
        for (int run = 0; run < 5; ++run) {
            // With false the texture itself must stay: `combo` is missing from `varied`, so a
            // changed texture would fail the check below.
            static_cast<OrlenFilterModule&>(*created).randomize(false, 0.05f);
        }
        for (const auto& [name, value] : values()) {
            if (start.at(name) != value) {
                changed.insert(name);
            }
        }
        for (const std::string& name : changed) {
            EXPECT_EQ(c.varied.count(name), 1u) << c.id << " " << name;
        }
        std::set<std::string> withTexture;
        for (int run = 0; run < 10; ++run) {
            static_cast<OrlenFilterModule&>(*created).randomize(true, 0.2f);
            // Compared after each run and not just after the last, because a later run may land on
            // the starting texture again and hide an earlier change.
            for (const auto& [name, value] : values()) {
                if (start.at(name) != value) {
                    withTexture.insert(name);
                }
            }
        }
        EXPECT_EQ(withTexture.count(c.combo), 1u) << c.id;
        for (const std::string& name : withTexture) {
            EXPECT_TRUE(c.varied.count(name) == 1 || name == c.combo) << c.id << " " << name;
        }
    }
}

}  // namespace

}  // namespace film_module_test
