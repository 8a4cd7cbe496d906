/*
 * Exercises the camera selector with its real menu, entries, filter catalogue and help id
 * registry, over preset data that holds the tags a test names. A style with fixed icon sizes and a
 * fixed-width font makes the geometry predictable and records the icons drawn. Tests call fill()
 * to create the tags, build the selector and lay out its menu, then look at entries, parents and
 * sizes or send a click straight to an entry. The registry, modules and preset data sit on the
 * fixture's shared controller, so they are set up before the selector and released after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/FixedWidthFont.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StubStyle.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box_menu.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_items.h"

namespace camera_combo_box_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using film_module_test::FilmModuleTest;
using gui_test_kit::L;
using gui_test_kit::str;
using lumo::sorrel::CameraComboBox;
using lumo::sorrel::CameraItem;
using lumo::sorrel::FilterItem;

// A style with icons of fixed sizes, fixed-width fonts, and a record of the icons drawn.
class IconStyle : public gui::testing::StubStyle {
public:
    lumo::util::SharedPtr<gui::Font> font(const String&) override {
        return lumo::util::SharedPtr<gui::Font>(new gui::testing::FixedWidthFont);
    }
    lumo::math::GenVec<int, 2> iconSize(const String& icon) override {
        const std::string name = str(icon);
        // Every camera icon has the same size, so cells differ only by their labels. Names not
        // covered here get (0, 0), which the entries treat as a missing icon.
        if (name.rfind("cameraicon-", 0) == 0) {
            return {60, 40};
        }
        if (name == "iconbg-metal-standard") {
            return {50, 50};
        }
        return name.rfind("ic-tools", 0) == 0 ? lumo::math::GenVec<int, 2>(16, 16)
                                              : lumo::math::GenVec<int, 2>(0, 0);
    }
    void drawIcon(gui::Canvas&, const Rect& rect, const String& icon) override {
        // Recorded instead of drawn, in call order, so a test can check both the icon's name and
        // where it went.
        drawn.push_back({str(icon), rect});
    }
    struct Drawn {
        std::string icon;
        Rect rect;
    };
    std::vector<Drawn> drawn;
};

class StyledViewport : public gui_test_kit::Viewport {
public:
    lumo::util::SharedPtr<gui::Style> style() override { return skin; }
    lumo::util::SharedPtr<IconStyle> skin{new IconStyle};
};

// The film product's catalogue, registry and stack controller on the fixture's controller,
// with preset data holding the tags a test names.
class CameraComboBoxTest : public FilmModuleTest {
protected:
    void SetUp() override {
        FilmModuleTest::SetUp();
        // The viewport member takes ownership; the raw pointer only keeps the derived type within
        // reach for its skin.
        styled = new StyledViewport;
        viewport.reset(styled);
        viewport->resize(gui::GenericViewport::Size(1280, 800));
        // In place before the preset data is created and loaded below.
        home.reset(new TempSettingsHome);
        // Needed before any selector exists, because the menu registers its sections in its
        // constructor.
        films->widgetRegistry =
            lumo::util::SharedPtr<pc::WidgetRegistryInterface>(new pc::WidgetRegistry);
        films->filterModuleManager = lumo::sorrel::OrlenFilterModuleManager::create();
        films->filterModuleListController = lumo::sorrel::FilterModuleListController::create();
        films->presetDataController =
            lumo::util::SharedPtr<pc::PresetDataController>(new pc::PresetDataController(*films));
        films->presetDataController->startLoading();
        // Loading is finished before a test adds its tags, so the two do not overlap.
        films->presetDataController->waitForLoading();
    }
    void TearDown() override {
        // The selector goes first, since its destructor unregisters help ids and needs the
        // registry for that.
        box.reset();
        films->presetDataController = {};
        films->filterModuleListController = {};
        films->filterModuleManager = {};
        home.reset();
        FilmModuleTest::TearDown();
    }
    // A filled selector in the viewport over preset data with `tags`.
    CameraComboBox& fill(const std::vector<const char*>& tags) {
        // The tags must exist before the selector is filled, as it reads them once and does not
        // follow later additions.
        for (const char* tag : tags) {
            films->presetDataController->getOrCreateTag(L(tag));
        }
        box.reset(new CameraComboBox);
        root()->addChild(box.get());
        // Cameras and kit go before the filters; the tests count the filters from cameraKitIndex()
        // + 1.
        box->addCameraItems();
        box->addFilterItems();
        // The menu is never opened here, so the layout is run by hand to give the entries their
        // sizes.
        box->cameraMenu().updateLayout();
        return *box;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (uint64_t i = 0; i < box->itemCount(); ++i) {
            all.push_back(str(box->itemText(static_cast<int64_t>(i))));
        }
        return all;
    }
    // Releases the left button over the entry, as a click on it ends.
    void click(uint64_t index) {
        // The event goes straight to the entry, so the menu needs neither hit testing nor to be
        // open.
        const gui::MouseButtonEvent up(lumo::math::GenVec<int, 2>(5, 5), 0, 1, 1);
        box->cameraMenu().item(index)->onMouseUp(up);
    }

    StyledViewport* styled = nullptr;
    std::unique_ptr<TempSettingsHome> home;
    std::unique_ptr<CameraComboBox> box;
};

// Written out instead of taken from s_cameraNames, so that a change to the product's table makes
// the tests fail.
const std::vector<std::string> kCameras = {
    "Classic Camera", "Black and White", "Color Cast", "Motion",         "Wet Plate",
    "Subtle Bokeh",   "Double Exposure", "Toy Camera", "Vintage Camera", "Multilens"};

TEST_F(CameraComboBoxTest, CamerasAreTheKnownTagsInTableOrderThenTheKit) {
    // The first two differ from camera names only in case or by a trailing blank, which shows that
    // the match is exact. The others are the reserved tags.
    const std::vector<const char*> lookalikes = {"Classic camera", "Toy Camera ",   "All",
                                                 "Custom",         "Imported",      "Favorites",
                                                 "RecentlyUsed",   "Sample Recipes"};
    const struct {
        const char* label;
        std::vector<const char*> tags;
        bool developer;
        std::vector<std::string> cameras;
    } cases[] = {
        {"no camera tags", {"Custom", "Imported"}, false, {}},
        {"ten cameras and lookalikes, given backwards",
         {"Multilens", "Vintage Camera", "Toy Camera", "Double Exposure", "Subtle Bokeh",
          "Wet Plate", "Motion", "Color Cast", "Black and White", "Classic Camera",
          "Classic camera", "Toy Camera ", "All", "Sample Recipes"},
         false,
         kCameras},
        {"developer options show the lookalikes, never the reserved tags",
         lookalikes,
         true,
         {"Classic camera", "Toy Camera "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before filling, because the selector asks for the developer options while it adds
        // the cameras.
        configuration->setProperty(L("INTERN"), L("showDeveloperOptions"), c.developer, true);
        LogCapture log;
        fill(c.tags);
        std::vector<std::string> expected = c.cameras;
        if (c.developer) {
            // The extra tags come after the cameras in no fixed order.
            const std::vector<std::string> shown = texts();
            // This row has no real camera, so the two extra tags are entries 0 and 1. They are
            // compared as a set because their order is not fixed.
            const std::set<std::string> extra(shown.begin(), shown.begin() + 2);
            EXPECT_EQ(extra, std::set<std::string>(expected.begin(), expected.end()));
            auto* item = dynamic_cast<CameraItem*>(box->cameraMenu().item(0));
            ASSERT_NE(item, nullptr);
            // A tag outside the table borrows the vintage icons.
            EXPECT_EQ(str(item->hoverIcon()), "cameraicon-vintage-hover");
            EXPECT_EQ(str(item->iconPart()), "cameraicon-vintage-small");
        } else {
            std::vector<std::string> shown = texts();
            // Cuts off the kit and the filters. For the row without cameras this compares two
            // empty lists, and it is the kit index below that proves no camera was added.
            shown.resize(expected.size());
            EXPECT_EQ(shown, expected);
        }
        // The kit directly follows the cameras, so its index equals their number: 0, 10 and 2 for
        // the three rows.
        ASSERT_EQ(box->cameraKitIndex(), expected.size());
        EXPECT_EQ(str(box->itemText(static_cast<int64_t>(box->cameraKitIndex()))), "Camera Kit");
        auto* kit = dynamic_cast<CameraItem*>(box->cameraMenu().item(box->cameraKitIndex()));
        ASSERT_NE(kit, nullptr);
        EXPECT_TRUE(kit->isKitItem());
        EXPECT_EQ(str(kit->activeIcon()), "cameraicon-kit-active");
        // Fourteen filters follow the kit.
        EXPECT_EQ(box->itemCount(), box->cameraKitIndex() + 1 + 14);
        // Drops the selector and then replaces the preset data, so that one row's tags do not
        // appear in the next.
        box.reset();
        films->presetDataController =
            lumo::util::SharedPtr<pc::PresetDataController>(new pc::PresetDataController(*films));
        films->presetDataController->startLoading();
        films->presetDataController->waitForLoading();
    }
}

TEST_F(CameraComboBoxTest, EntriesGoToTheirSectionAndTheGridHasEqualCells) {
    std::vector<const char*> tags;
    for (const std::string& c : kCameras) {
        tags.push_back(c.c_str());
    }
    fill(tags);
    lumo::sorrel::CameraComboBoxMenu& menu = box->cameraMenu();
    // Ten cameras in the grid: rows of 3, 3, 3 and 1 cells of one size.
    std::map<double, int> rows;
    std::set<std::pair<double, double>> sizes;
    for (gui::Widget* cell : menu.cameraGrid().children()) {
        ASSERT_NE(dynamic_cast<CameraItem*>(cell), nullptr);
        // Cells with the same y form a row. The map sorts by y, so the counts below run from top
        // to bottom.
        ++rows[cell->position().y];
        sizes.insert({cell->width(), cell->height()});
    }
    EXPECT_EQ(rows.size(), 4u);
    std::vector<int> perRow;
    for (const auto& r : rows) {
        perRow.push_back(r.second);
    }
    EXPECT_EQ(perRow, (std::vector<int>{3, 3, 3, 1}));
    // A single distinct size in the set means that all cells are equal.
    EXPECT_EQ(sizes.size(), 1u);
    // The kit entry sits in the build-a-camera section, the filters in the tools column.
    auto* kit = menu.item(box->cameraKitIndex());
    EXPECT_EQ(kit->parent(), &menu.buildCameraSection());
    for (uint64_t i = box->cameraKitIndex() + 1; i < box->itemCount(); ++i) {
        auto* filter = dynamic_cast<FilterItem*>(menu.item(i));
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->parent(), &menu.toolsColumn());
        EXPECT_EQ(str(filter->iconPart()).rfind("ic-tools-", 0), 0u);
        // The last seven characters are the length of "-active", the suffix addFilterItems()
        // appends.
        EXPECT_EQ(str(filter->iconPart()).substr(str(filter->iconPart()).size() - 7), "-active");
    }
    EXPECT_EQ(str(menu.item(box->cameraKitIndex() + 1)->iconPart()),
              "ic-tools-basicadjustments-active");
    // The menu spans both columns, the tools column's margins and the 45-unit margins on both
    // sides; the cells are as wide as the widest camera.
    EXPECT_DOUBLE_EQ(menu.width(), menu.camerasSection().preferredSize().x +
                                       menu.toolsColumn().preferredSize().x + 15 + 20 + 90);
    double widest = 0;
    for (gui::Widget* cell : menu.cameraGrid().children()) {
        // The minimum size is what the entry asked for itself, while the cell's width is what the
        // grid gave it.
        widest = std::max(widest, cell->minimumSize().x);
    }
    EXPECT_GE(sizes.begin()->first, widest);
    // The placement goes by icon and text, not by the kind of entry.
    const uint64_t odd = box->addCameraItem(L("Camera Kit"), L("x-hover"), L("x-active"), L("x"));
    // The icon "x" says nothing about the place, so the text alone sends this entry to the kit's
    // section.
    EXPECT_EQ(menu.item(odd)->parent(), &menu.buildCameraSection());
    // Added as a camera, yet its small icon starts with "ic-tools", and that outranks both its
    // text and its type.
    const uint64_t tool = box->addCameraItem(L("Tool"), L("h"), L("a"), L("ic-tools-zzz"));
    EXPECT_EQ(menu.item(tool)->parent(), &menu.toolsColumn());
}

TEST_F(CameraComboBoxTest, SectionsAndFilterEntriesCarryTheirHelpIdsUntilTheSelectorGoes) {
    fill({"Motion"});
    pc::WidgetRegistryInterface& registry = *films->widgetRegistry;
    lumo::sorrel::CameraComboBoxMenu& menu = box->cameraMenu();
    EXPECT_EQ(registry.getWidget(L("SorrelCameras")), &menu.camerasSection());
    EXPECT_EQ(registry.getWidget(L("SorrelCreateCamera")), &menu.buildCameraSection());
    EXPECT_EQ(registry.getWidget(L("SorrelTools")), &menu.toolsColumn());
    EXPECT_EQ(str(CameraComboBox::pulldownItemId(L("NewFilmType"))), "NewFilmType_pulldown_item");
    const std::vector<lumo::text::FastString<char>> ids =
        lumo::sorrel::FilterItemNameStore::visibleFilterIds();
    // Fatal, as the loop pairs each id with a menu entry by position: id 0 belongs to the entry
    // right after the kit.
    ASSERT_EQ(ids.size(), 14u);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(registry.getWidget(CameraComboBox::pulldownItemId(ids[i])),
                  menu.item(box->cameraKitIndex() + 1 + i))
            << str(ids[i]);
    }
    // "SorrelTools" is registered by the menu and the filter ids by the selector, so the two
    // checks cover both sets of ids and show that the menu goes with the selector.
    box.reset();
    EXPECT_EQ(registry.getWidget(L("SorrelTools")), nullptr);
    EXPECT_EQ(registry.getWidget(CameraComboBox::pulldownItemId(ids[0])), nullptr);
}

TEST_F(CameraComboBoxTest, AFilterEntryMakesTheStackThatFilterOnlyWhileAnImageIsShown) {
    fill({"Classic Camera"});
    // A known module is put in the stack first, so that an untouched stack can be told from a
    // replaced one by its pointer.
    const auto keep = films->filterModuleManager->createModule(L("OrlenLensVignette"));
    films->filterModuleList.set({keep});
    std::vector<uint64_t> chosen;
    box->selectionChanged.connect([&](uint64_t i) { chosen.push_back(i); });
    // The third filter entry; the assertion below pins down which one that is.
    const uint64_t bokeh = box->cameraKitIndex() + 3;
    ASSERT_EQ(str(box->itemText(static_cast<int64_t>(bokeh))), "Bokeh");

    films->imageAvailable.set(false);
    // Without an image the click still checks and reports the entry, but the stack keeps its
    // module.
    click(bokeh);
    ASSERT_EQ(films->filterModuleList.get().size(), 1u);
    EXPECT_EQ(films->filterModuleList.get()[0], keep);
    EXPECT_EQ(chosen, std::vector<uint64_t>{bokeh});
    EXPECT_EQ(box->currentIndex(), static_cast<int64_t>(bokeh));

    films->imageAvailable.set(true);
    // With an image the next entry replaces the whole stack: the size stays 1, but the module is a
    // different one.
    click(bokeh + 1);
    ASSERT_EQ(films->filterModuleList.get().size(), 1u);
    EXPECT_EQ(str(films->filterModuleList.get()[0]->name().identifier),
              "OrlenMotionBlurZoomRotate");
    EXPECT_TRUE(box->cameraMenu().item(bokeh + 1)->isChecked());
    // The entries behave as radio buttons, so checking one clears the one chosen before.
    EXPECT_FALSE(box->cameraMenu().item(bokeh)->isChecked());
}

TEST_F(CameraComboBoxTest, TheFaceShowsTheCurrentEntrysSmallIconBesideTheMedal) {
    fill({"Wet Plate"});
    box->resize(300, 60);
    gui::testing::RecordingCanvas canvas;
    // Nothing has been chosen yet, so the face is painted without an icon.
    box->paint(canvas);
    EXPECT_TRUE(styled->skin->drawn.empty());

    // The only camera tag makes "Wet Plate" entry 0, ahead of the kit.
    box->setCurrentIndex(0);
    box->paint(canvas);
    // Exactly one icon: the medal is only measured for the centring and not drawn by the selector
    // itself.
    ASSERT_EQ(styled->skin->drawn.size(), 1u);
    EXPECT_EQ(styled->skin->drawn[0].icon, "cameraicon-wetplate-small");
    // Centred on the 50-unit medal 12 units in, and vertically on the face.
    EXPECT_DOUBLE_EQ(styled->skin->drawn[0].rect.mins.x, (50 - 60) / 2.0 + 12);
    // The icon is 40 high on a face of 60, so it starts at 10; the x checked above comes to 7.
    EXPECT_DOUBLE_EQ(styled->skin->drawn[0].rect.mins.y, (60 - 40) / 2.0);
}

}  // namespace camera_combo_box_test
