/*
 * Tests the browser that lists the filters as rows, and the stack of modules, called the camera,
 * that its check boxes and row clicks change. The tests read the outcome from the application's
 * filterModuleList and from the rows. The order of listIds is the measure for insertion, rows and
 * random selections. SetUp installs a controller with a module registry and a list controller,
 * while the tests make the browser themselves, so that a stack can be set first.
 */
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/sorrel/src/common/filter_module/filter_list_browser.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace film_module_test {

namespace {

using lumo::sorrel::FilterListBrowser;
using lumo::sorrel::FilterListRow;

// The rows of the browser are compared with this list, so a change of the catalogue's order has to
// be made here too. It is built on the first call and shared after that.
const std::vector<String>& listIds() {
    static const std::vector<String> ids = [] {
        std::vector<String> all;
        for (const char* id : {"OrlenGlobalAdjustments", "OrlenLensDistortion", "OrlenBokehEllipse",
                               "OrlenMotionBlurZoomRotate", "MultiDirectionalBlur",
                               "DoubleExposure", "OrlenTextureLightLeak", "OrlenTextureDirt",
                               "OrlenTexturePhotoPlate", "OrlenLensVignette", "NewFilmType",
                               "Multilens", "OrlenTextureFrame", "LevelsAndCurvesFilter"}) {
            all.push_back(L(id));
        }
        return all;
    }();
    return ids;
}

// A controller whose factory makes modules through its registry, as the product's does.
class CameraController : public overlay_test_kit::ControllerWithFactory {
public:
    lumo::plugin_common::BaseFactory* factory() override { return &modules; }
    lumo::plugin_common::BaseFactory modules;
};

class BrowserTest : public FilmModuleTest {
protected:
    // The controller must be the application's instance, with its registry set, before
    // FilterModuleListController::create runs, since that call is given neither.
    void SetUp() override {
        FilmModuleTest::SetUp();
        app = lumo::util::SharedPtr<CameraController>(new CameraController);
        app->commandManager.set(undoHistory);
        app->overlayManager = lumo::plugin_common::OverlayManagerImplementation::create(*app);
        replaceController(app);
        app->filterModuleManager = registry;
        controller = lumo::sorrel::FilterModuleListController::create();
        app->filterModuleListController = controller;
        app->imageAvailable.set(true);
    }
    // The browser goes first, so that emptying the stack reaches no rows. Both app and the fixture
    // hold the list controller, so both references are dropped before the base class tears down
    // the rest.
    void TearDown() override {
        browser.reset();
        app->filterModuleList.set({});
        app->filterModuleListController = {};
        app->filterModuleManager = {};
        controller = {};
        app = {};
        FilmModuleTest::TearDown();
    }
    std::vector<Ptr> stackOf(std::initializer_list<const char*> ids) {
        std::vector<Ptr> modules;
        for (const char* id : ids) {
            modules.push_back(registry->createModule(L(id)));
        }
        return modules;
    }
    std::vector<std::string> stackIds() {
        std::vector<std::string> ids;
        for (const Ptr& m : app->filterModuleList.get()) {
            ids.push_back(str(m->name().identifier));
        }
        return ids;
    }
    // Throws with the id when no row matches, so a mistyped id fails the test by name. The
    // reference is to the browser's own row and ends with the browser.
    FilterListRow& row(const char* id) {
        for (const auto& r : browser->rows()) {
            if (str(r->id()) == id) {
                return *r;
            }
        }
        throw std::runtime_error(id);
    }
    // The user's click on a row's check box.
    void clickBox(FilterListRow& r) {
        const lumo::gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(2, 2), 0, lumo::gui::MbLeft,
                                            1);
        r.checkbox().onMouseDown(e);
        r.checkbox().onMouseUp(e);
    }

    lumo::util::SharedPtr<lumo::sorrel::OrlenFilterModuleManager> registry =
        lumo::sorrel::OrlenFilterModuleManager::create();
    lumo::util::SharedPtr<CameraController> app;
    // Hides the kit's member of the same name, which FilmModuleTest::SetUp empties.
    lumo::util::SharedPtr<lumo::sorrel::FilterModuleListController> controller;
    std::unique_ptr<FilterListBrowser> browser;
};

TEST_F(BrowserTest, AFilterJoinsTheCameraAtItsCataloguePlace) {
    // An index of -1 means the filter is already in the stack. With OrlenLensDistortion at place 1
    // of listIds and NewFilmType at 10, OrlenBokehEllipse at 2 goes between them at index 1. In
    // the unordered stack OrlenLensVignette, at 9, goes before NewFilmType at index 0, while
    // OrlenTextureFrame, at 12, has no later filter to stand before and goes to the end at 2, with
    // one report.
    const struct {
        std::vector<Ptr> stack;
        const char* id;
        int index;
        int reports;
    } cases[] = {
        {{}, "OrlenBokehEllipse", 0, 0},
        {stackOf({"OrlenLensDistortion", "NewFilmType"}), "OrlenBokehEllipse", 1, 0},
        {stackOf({"OrlenLensDistortion", "NewFilmType"}), "OrlenGlobalAdjustments", 0, 0},
        {stackOf({"OrlenLensDistortion", "NewFilmType"}), "OrlenTextureFrame", 2, 0},
        {stackOf({"OrlenLensDistortion", "NewFilmType"}), "NewFilmType", -1, 0},
        {stackOf({"OrlenLensDistortion", "NewFilmType"}), "OrlenLensDistortion", -1, 0},
        // Out of catalogue order, as a preset may leave it.
        {stackOf({"NewFilmType", "OrlenBokehEllipse"}), "OrlenLensVignette", 0, 0},
        {stackOf({"NewFilmType", "OrlenBokehEllipse"}), "OrlenTextureFrame", 2, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(lumo::sorrel::filterListInsertionIndex(listIds(), c.stack, L(c.id)), c.index)
            << c.id;
        EXPECT_EQ(log.count("smallBlind < bigBlind"), c.reports) << c.id;
    }
}

TEST_F(BrowserTest, TheBoxesAddAndRemoveFiltersInCatalogueOrder) {
    browser.reset(new FilterListBrowser);
    ASSERT_EQ(browser->rows().size(), 14u);
    for (size_t i = 0; i < listIds().size(); ++i) {
        EXPECT_EQ(str(browser->rows()[i]->id()), str(listIds()[i]));
    }
    // The clicks come in the order of places 10, 1 and 2, and the stack must still read 1, 2, 10.
    clickBox(row("NewFilmType"));
    clickBox(row("OrlenLensDistortion"));
    clickBox(row("OrlenBokehEllipse"));
    EXPECT_EQ(stackIds(), (std::vector<std::string>{"OrlenLensDistortion", "OrlenBokehEllipse",
                                                    "NewFilmType"}));
    EXPECT_TRUE(row("OrlenBokehEllipse").checkbox().isChecked());
    EXPECT_FALSE(row("Multilens").checkbox().isChecked());
    // Outside the camera of two or more a row looks disabled.
    EXPECT_EQ(str(row("Multilens").styleState()), "disabled");
    EXPECT_EQ(str(row("Multilens").icon().iconName()), "ic-tools-multilens-inactive");

    clickBox(row("OrlenLensDistortion"));
    EXPECT_EQ(stackIds(), (std::vector<std::string>{"OrlenBokehEllipse", "NewFilmType"}));
    EXPECT_FALSE(row("OrlenLensDistortion").checkbox().isChecked());

    // Without an image the camera stays as it is.
    app->imageAvailable.set(false);
    clickBox(row("Multilens"));
    EXPECT_EQ(stackIds().size(), 2u);
}

TEST_F(BrowserTest, WithOneFilterAClickOnAnotherRowReplacesIt) {
    app->filterModuleList.set(stackOf({"OrlenBokehEllipse"}));
    browser.reset(new FilterListBrowser);
    // The only filter's box is disabled, so it can't be unchecked and leave the camera empty.
    EXPECT_FALSE(row("OrlenBokehEllipse").checkbox().isEnabled());
    EXPECT_EQ(str(row("Multilens").styleState()), "normal");
    row("Multilens").clicked.emit();
    EXPECT_EQ(stackIds(), std::vector<std::string>{"Multilens"});
    EXPECT_TRUE(row("Multilens").checkbox().isChecked());
    EXPECT_FALSE(row("OrlenBokehEllipse").checkbox().isChecked());
}

TEST_F(BrowserTest, ARandomSelectionKeepsCatalogueOrder) {
    app->filterModuleList.set(stackOf({"OrlenBokehEllipse", "NewFilmType"}));
    browser.reset(new FilterListBrowser);
    std::vector<int> taken(listIds().size(), 0);
    for (int run = 0; run < 40; ++run) {
        controller->vary(3, {});
        int previous = -1;
        for (const Ptr& m : app->filterModuleList.get()) {
            int rank = -1;
            for (size_t i = 0; i < listIds().size(); ++i) {
                if (listIds()[i] == m->name().identifier) {
                    rank = static_cast<int>(i);
                }
            }
            // Strictly rising places rule out duplicates as well as a wrong order: 1, 2, 10 passes
            // and 2, 2 fails.
            EXPECT_GT(rank, previous);
            previous = rank;
            ++taken[size_t(rank)];
        }
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        // In 40 runs each filter must be taken 6 to 34 times, so none may be fixed in the
        // selection or shut out of it.
        EXPECT_GT(taken[i], 5) << str(listIds()[i]);
        EXPECT_LT(taken[i], 35) << str(listIds()[i]);
    }
}

}  // namespace

}  // namespace film_module_test
