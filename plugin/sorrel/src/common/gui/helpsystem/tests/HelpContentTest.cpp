#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/tests/HelpTestKit.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/helpsystem/help_content.h"

namespace film_help_test {

using namespace help_test_kit;

// Adds the filter name store to the base fixture and keeps short cuts to the provider and tour
// manager, both still owned by the controller.
class FilmHelpTest : public HelpTest {
protected:
    void SetUp() override {
        // The base part goes first, since the lines below read from its controller.
        HelpTest::SetUp();
        // Created before a test can call createHelpContent, which asks this class for the visible
        // filters.
        names = lumo::sorrel::FilterItemNameStore::create();
        provider = controller->userInfoProvider.get();
        tours = controller->helpTourManager.get();
    }
    void TearDown() override {
        // Drops the fixture's hold on the store before the base part is torn down, the reverse of
        // the order in SetUp.
        names = {};
        HelpTest::TearDown();
    }
    // The caption and body stored under `id`, or two empty texts.
    std::pair<std::string, std::string> texts(const std::string& id) const {
        const pc::UserInfoProvider::Content c = provider->content(L(id.c_str()));
        // dynamic_cast gives null both for a missing container and for one of another type, so
        // either case ends up as an empty string.
        const auto* caption = dynamic_cast<pc::InfoTextContainer*>(c.caption);
        const auto* body = dynamic_cast<pc::InfoTextContainer*>(c.body);
        return {caption ? str(caption->text()) : "", body ? str(body->text()) : ""};
    }

    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> names;
    pc::UserInfoProvider* provider = nullptr;
    pc::HelpTourManager* tours = nullptr;
};

// Takes samples from the different registration paths: fixed rows, a place suffix, a header button
// prefix and a control-point prefix.
TEST_F(FilmHelpTest, CaptionsAreUpperCasedAndBodiesKeptAsWritten) {
    lumo::sorrel::createHelpContent(provider);
    const struct {
        const char* id;
        const char* caption;
        const char* body;
    } cases[] = {
        {"OrlenPresetComboBox", "THE CAMERA SELECTOR",
         "Chose one of the available camera types here to create a certain look on your image."},
        // The trailing blank stays.
        {"SorrelTools", "TOOLS ",
         "Begin your image transformation with a single filter below, then add more from the "
         "Camera Kit, if desired."},
        {"OrlenTextureDirt_pulldown_item", "DIRT AND SCRATCHES",
         "Add the effect of damaged negatives with dirt, scratches, stains, and smudges."},
        {"SorrelFilterOnOffBoxNewFilmType", "FILTER ON/OFF BOX",
         "Toggle the effect of the selected filter on and off, allowing for a before/after "
         "preview of each individual filter."},
        {"SorrelControlPointListOrlenGlobalAdjustments", "CONTROL POINT LIST",
         "Shows all control points on the image. Turn control points off using the checkboxes to "
         "the left. Show the layer mask of control points by using the checkboxes to the right."},
    };
    for (const auto& c : cases) {
        // The id is printed on failure, because all cases share this one line.
        EXPECT_EQ(texts(c.id), std::make_pair(std::string(c.caption), std::string(c.body))) << c.id;
    }
}

// Compares the registered ids with the visible filters, so a visible filter lacking a row in the
// text table fails here.
TEST_F(FilmHelpTest, EveryVisibleFilterHasItsHeaderAndPlaceEntries) {
    lumo::sorrel::createHelpContent(provider);
    const std::vector<String> visible = lumo::sorrel::FilterItemNameStore::visibleFilterIds();
    // Matches the 14 rows of the filter text table. Stopping here on a different count keeps the
    // loop below from passing on an empty list.
    ASSERT_EQ(visible.size(), 14u);
    const std::vector<std::string> withPoints = {"OrlenGlobalAdjustments", "OrlenTextureLightLeak",
                                                 "OrlenTextureDirt", "OrlenTexturePhotoPlate"};
    for (const String& filter : visible) {
        const std::string id = str(filter);
        // Two header keys put the module id last, three place keys put it first, for example
        // "SorrelFilterResetButtonMultilens" and "Multilens_pulldown_item".
        for (const std::string& key :
             {"SorrelFilterOnOffBox" + id, "SorrelFilterResetButton" + id, id + "_FilterSection",
              id + "_pulldown_item", id + "_filterlist_item"}) {
            // Presence is checked separately because texts() returns two empty strings for an
            // unknown id, and two unknown ids would compare equal below.
            EXPECT_TRUE(provider->hasContent(L(key.c_str()))) << key;
        }
        // The three places of a filter share its texts.
        EXPECT_EQ(texts(id + "_FilterSection"), texts(id + "_filterlist_item")) << id;
        EXPECT_EQ(texts(id + "_FilterSection"), texts(id + "_pulldown_item")) << id;
        const bool points = std::find(withPoints.begin(), withPoints.end(), id) != withPoints.end();
        // Comparing with `points` tests both directions: four filters must have the entry and the
        // other ten must not.
        EXPECT_EQ(provider->hasContent(L(("SorrelControlPointButton" + id).c_str())), points) << id;
        EXPECT_EQ(provider->hasContent(L(("SorrelControlPointList" + id).c_str())), points) << id;
    }
    EXPECT_EQ(str(lumo::sorrel::filterListItemId(L("Multilens"))), "Multilens_filterlist_item");
    // Nothing is registered under ids no widget of the product carries.
    EXPECT_FALSE(provider->hasContent(L("OrlenLensVignette")));
    EXPECT_FALSE(provider->hasContent(L("SorrelPresetBrowserArea")));

    // A null provider must be reported in the log and the call must return without touching it.
    LogCapture log;
    lumo::sorrel::createHelpContent(nullptr);
    EXPECT_TRUE(log.contains("info_provider"));
}

// Walks the whole tour with one click per step, checking after each click what changed in the
// window and what did not.
TEST_F(FilmHelpTest, TheTourPointsAtItsFourControlsAndOpensWhatEachNeeds) {
    lumo::sorrel::createGettingStartedTour(tours);
    const char* anchors[] = {"OrlenPresetComboBox", "OrlenCameraPresetArea", "OrlenFilterUi",
                             "CommonOkButton"};
    gui::Widget* panel = place(root(), 0, 0, 800, 600);
    for (int i = 0; i < 4; ++i) {
        // The boxes are 80 by 26 and 150 apart, so the centre of box i is at x = 100 + 150 * i +
        // 40 and y = 300 + 13. They are registered after the tour was built, which works because
        // steps name their controls by id.
        registry->registerWidget(place(panel, 100 + 150 * i, 300, 80, 26), L(anchors[i]));
    }
    const pc::HelpTour* tour = tours->tour(lumo::sorrel::s_gettingStartedTourId);
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(str(tour->title()), "Getting Started");
    ASSERT_EQ(tour->stepCount(), 4u);
    const struct {
        const char* bubble;
        int side;
    } sides[] = {{"bubble_cameralist", 3},
                 {"bubble_camerapresets", 1},
                 {"bubble_filterpanel", 0},
                 {"bubble_savebutton", 2}};
    for (const auto& s : sides) {
        // The assertion guards the dereference on the next line.
        ASSERT_NE(tour->bubble(L(s.bubble)), nullptr) << s.bubble;
        EXPECT_EQ(tour->bubble(L(s.bubble))->side, s.side) << s.bubble;
    }
    const pc::InfoTextContainer* body =
        dynamic_cast<pc::InfoTextContainer*>(tour->bubble(L("bubble_savebutton"))->body);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(str(body->text()), "Saving the image by clicking OK/Save is always the final step.");

    // The window the user left: both panels closed, the History page, the Camera Kit shown.
    controller->state.collapseLeftPanel = true;
    controller->state.collapseRightPanel = true;
    controller->state.selectedLeftPanelIndex = 3;
    controller->state.productFlag = true;
    // A local object that the manager only gets a pointer to, so the tour has to finish within
    // this test.
    pc::HelpBubbleDialog dialog(L("HelpBubble"));
    dialog.attachTo(root());
    tours->setBubbleDialog(&dialog);
    // Each step points at the centre of its control, in table order.
    const auto pointsAt = [&](int i) {
        EXPECT_EQ(tour->currentIndex(), i);
        EXPECT_EQ(dialog.pointerTarget(), gui::Widget::Vec(140 + 150 * i, 313)) << i;
    };
    ASSERT_TRUE(tours->startTour(lumo::sorrel::s_gettingStartedTourId));
    pointsAt(0);
    EXPECT_FALSE(controller->state.collapseLeftPanel);
    EXPECT_EQ(controller->state.selectedLeftPanelIndex, 0);
    EXPECT_TRUE(controller->state.productFlag) << "the first step keeps the Camera Kit";
    dialog.continueButton().OnClick.emit(1);
    pointsAt(1);
    EXPECT_FALSE(controller->state.productFlag) << "the presets step leaves the Camera Kit";
    // Still closed, since neither of the first two steps asks for the right panel.
    EXPECT_TRUE(controller->state.collapseRightPanel);
    dialog.continueButton().OnClick.emit(1);
    pointsAt(2);
    EXPECT_FALSE(controller->state.collapseRightPanel);
    // A page other than 0 is chosen here, so that a last step wrongly asking for the first page
    // would be noticed.
    controller->state.selectedLeftPanelIndex = 2;
    dialog.continueButton().OnClick.emit(1);
    pointsAt(3);
    EXPECT_EQ(controller->state.selectedLeftPanelIndex, 2) << "the last step changes nothing";
    // The fourth click, on the last step, ends the tour.
    dialog.continueButton().OnClick.emit(1);
    EXPECT_FALSE(tour->isRunning());
    // Takes the ids out of the registry again so that none of them outlasts the test.
    for (const char* id : anchors) {
        registry->unregisterWidget(L(id));
    }
}

}  // namespace film_help_test
