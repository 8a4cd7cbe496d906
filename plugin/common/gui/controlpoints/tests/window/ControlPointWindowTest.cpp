#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/gui/ControlPointListWidget.h"
#include "plugin/common/gui/controlpoints/ControlPointOverlayWrapper.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"
#include "plugin/common/gui/controlpoints/tests/window/PointerWindowTest.h"

namespace control_point_window_test {

using namespace control_scene;
using lumo::guiext::ControlPointSet;
using PointPtr = lumo::guiext::ControlPoint::Ptr;

constexpr int kListWidth = 260;

// The control points of a pass-through filter on the preview, as the products' module shows
// them, with their list at the window's right edge.
class ControlPointWindowTest : public pointer_window_test::PointerWindowTest {
protected:
    ControlPointWindowTest() : PointerWindowTest("control points", 80) {}

    void SetUp() override {
        PointerWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        gui::Widget& root = *window->viewport().rootWidget();
        scene.reset(new ControlScene(*window, root, ORVANE_SHADER_DIR));
        controller = scene->controller;
        Case points{
            "control-points",
            [] { return lumo::guiext::handletest::makeFilter(8); },
            {},
            [this](const lumo::util::SharedPtr<TestModel>& model) {
                set =
                    lumo::util::SharedPtr<ControlPointSet>(new ControlPointSet(model->getFilter()));
                return fm::IFilterModule::Ptr(new ControlModule<pc::ControlPointOverlayWrapper>(
                    "points", model, [this](fm::FilterModel*) {
                        auto* o = new pc::UndoControlPointOverlay;
                        overlay = o;
                        o->setDeleteConfirmation([this] {
                            ++questions;
                            return answer;
                        });
                        std::unique_ptr<pc::ControlPointOverlayWrapper> w(
                            new pc::ControlPointOverlayWrapper(o));
                        w->setControlModel(set);
                        return w;
                    }));
            }};
        scene->load(points);
        list.reset(new pc::ControlPointListWidget(set));
        root.addChild(list.get());
        list->setGeometry(kWidth - kListWidth, 0, kListWidth, kHeight);
        _group = list->groupRequested.connect([this] { overlay->groupSelection(); });
        showAndWait([](const gui::testing::Screenshot&) { return true; });
        // The form leaves the window's right edge to the list once the window has its size.
        scene->area.form->resize(kWidth - kListWidth, kHeight);
        settle(800);
    }
    void TearDown() override {
        _group.disconnect();
        if (list) {
            window->viewport().rootWidget()->removeChild(list.get());
            list.reset();
        }
        scene.reset();
        set = lumo::util::SharedPtr<ControlPointSet>();
        PointerWindowTest::TearDown();
    }
    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(client->display, XKeysymToKeycode(client->display, symbol), down ? 1 : 0,
                          0);
        XFlush(client->display);
        settle(40);
    }
    // The window pixel of an image point given as fractions of the image.
    Vec onScreen(double fx, double fy) const {
        return scene->area.pane->filteredImage()->mapToViewport(
            Vec(fx * kImageWidth, fy * kImageHeight));
    }
    // Arms the add mode, as the product's add button does, and clicks.
    void addPointAt(double fx, double fy) {
        controller->addControlPointActive.set(true);
        settle();
        click(onScreen(fx, fy));
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (const auto& row : list->rows()) {
            names.push_back(row->name().c_str());
        }
        return names;
    }

    std::unique_ptr<ControlScene> scene;
    ControlsController* controller = nullptr;
    lumo::util::SharedPtr<ControlPointSet> set;
    pc::UndoControlPointOverlay* overlay = nullptr;
    std::unique_ptr<pc::ControlPointListWidget> list;
    int questions = 0;
    bool answer = false;

private:
    lumo::util::Connection _group;
};

// Three clicks in add mode add three points where they land, each one undo step; an option
// drag leaves the point and drops a copy; Delete asks before removing two and removes nothing
// when declined; grouping shows in the list.
TEST_F(ControlPointWindowTest, AddDuplicateDeleteAndGroup) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(overlay && set);
    const double spots[3][2] = {{0.25, 0.3}, {0.5, 0.6}, {0.7, 0.35}};
    for (int i = 0; i < 3; ++i) {
        addPointAt(spots[i][0], spots[i][1]);
        ASSERT_EQ(set->numControlPoints(), i + 1) << "click " << i;
        const auto c = set->controlPoint(i)->center();
        EXPECT_NEAR(c.x, spots[i][0], 0.005);
        EXPECT_NEAR(c.y, spots[i][1], 0.005);
    }
    EXPECT_EQ(controller->history->numCommands(), 3u);
    EXPECT_EQ(rowNames().size(), 3u);
    keep(shot(), "control-points-added");

    // Option-drag the second point: it stays, a copy lands where the pointer is released.
    const PointPtr second = set->controlPoint(1);
    key(XK_Alt_L, true);
    drag(onScreen(0.5, 0.6), onScreen(0.4, 0.8));
    key(XK_Alt_L, false);
    ASSERT_EQ(set->numControlPoints(), 4);
    EXPECT_NEAR(second->center().x, 0.5, 0.005) << "the original stays";
    const auto copy = set->controlPoint(3)->center();
    EXPECT_NEAR(copy.x, 0.4, 0.01);
    EXPECT_NEAR(copy.y, 0.8, 0.01);
    EXPECT_EQ(controller->history->numCommands(), 4u) << "the duplication is one step";
    EXPECT_EQ(rowNames().size(), 4u);
    keep(shot(), "control-points-duplicated");

    // Delete with two selected asks; declined, nothing goes.
    set->setSelection({set->controlPoint(0), set->controlPoint(2)});
    settle();
    key(XK_Delete, true);
    key(XK_Delete, false);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(set->numControlPoints(), 4);
    answer = true;
    key(XK_Delete, true);
    key(XK_Delete, false);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(set->numControlPoints(), 2);
    EXPECT_EQ(rowNames().size(), 2u);
    EXPECT_EQ(controller->history->numCommands(), 5u);
    client->key(XK_z, XK_Control_L);
    settle(150);
    EXPECT_EQ(set->numControlPoints(), 4) << "Command Z brings both back in one step";

    // The two remaining points grouped through the list's button show as one group row.
    set->setSelection({set->controlPoint(0), set->controlPoint(1)});
    settle();
    click(list->buttons().mapToViewport(Vec(32, 9)));
    settle(150);
    EXPECT_TRUE(set->controlPoint(0)->isGrouped());
    const std::vector<std::string> names = rowNames();
    ASSERT_FALSE(names.empty());
    EXPECT_NE(
        std::find_if(names.begin(), names.end(),
                     [](const std::string& n) { return n.find("Group") != std::string::npos; }),
        names.end())
        << "a group row";
    EXPECT_EQ(names.size(), 3u) << "the group and the two points outside it";
    keep(shot(), "control-points-grouped");
}

}  // namespace control_point_window_test
