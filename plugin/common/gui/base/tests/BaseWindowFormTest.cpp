#include "plugin/common/gui/base/BaseWindowForm.h"

#include <memory>
#include <string>
#include <vector>

#include "gui/Application.h"
#include "gui/testing/TestApplication.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/base/BaseBottomBar.h"
#include "plugin/common/gui/base/BaseImageWidget.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/base/BaseTopBar.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace base_window_form_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using gui_test_kit::str;
using Rect = gui::Widget::Rect;
using Vec = gui::Widget::Vec;
using WidgetPtr = pc::BaseWindowForm::WidgetPtr;

// A form whose parts are plain widgets of known sizes; a part can be left out.
class PartsForm : public pc::BaseWindowForm {
public:
    bool withLeftPanel = true;

protected:
    WidgetPtr createTopBar() override { return part(Vec(0, 40)); }
    WidgetPtr createBottomBar() override { return part(Vec(0, 30)); }
    WidgetPtr createSidePanel() override { return part(Vec(250, 0)); }
    WidgetPtr createLeftPanel() override { return withLeftPanel ? part(Vec(100, 0)) : WidgetPtr(); }

private:
    static WidgetPtr part(Vec size) {
        WidgetPtr widget(new gui::Widget(false, true));
        widget->setMinimumSize(size);
        widget->resize(size);
        return widget;
    }
};

Rect rectOf(const WidgetPtr& widget) {
    return widget->rectInParent();
}

class BaseWindowFormTest : public pane_test_kit::PaneTest {
protected:
    void make(bool withLeftPanel) {
        auto* made = new PartsForm;
        made->withLeftPanel = withLeftPanel;
        form = lumo::util::SharedPtr<PartsForm>(made);
        form->initialize();
        root()->addChild(form.get());
        form->resize(Vec(1200, 800));
    }
    void TearDown() override {
        if (form) {
            root()->removeChild(form.get());
        }
        form = lumo::util::SharedPtr<PartsForm>();
        PaneTest::TearDown();
    }

    lumo::util::SharedPtr<PartsForm> form;
};

// The bottom bar runs across the whole window, the side and left panels from the top down to
// it, the top bar between them, and the image area takes the rest.
TEST_F(BaseWindowFormTest, ThePartsDockInTheirOrder) {
    make(true);
    EXPECT_TRUE(dynamic_cast<pc::BaseImageWidget*>(form->imageWidget().get()));
    EXPECT_EQ(rectOf(form->bottomBar()), Rect(Vec(0, 770), Vec(1200, 800)));
    EXPECT_EQ(rectOf(form->sidePanel()), Rect(Vec(950, 0), Vec(1200, 770)));
    EXPECT_EQ(rectOf(form->leftPanel()), Rect(Vec(0, 0), Vec(100, 770)));
    EXPECT_EQ(rectOf(form->topBar()), Rect(Vec(100, 0), Vec(950, 40)));
    EXPECT_EQ(rectOf(form->imageWidget()), Rect(Vec(100, 40), Vec(950, 770)));

    // A hidden side panel gives its room to the top bar and the image area.
    form->sidePanel()->hide();
    form->layoutChildren(nullptr);
    EXPECT_EQ(rectOf(form->imageWidget()), Rect(Vec(100, 40), Vec(1200, 770)));
}

// Without a left panel the top bar and the image area reach the window's left edge.
TEST_F(BaseWindowFormTest, AMissingPartLeavesItsSideEmpty) {
    make(false);
    EXPECT_FALSE(form->leftPanel());
    EXPECT_EQ(rectOf(form->topBar()), Rect(Vec(0, 0), Vec(950, 40)));
    EXPECT_EQ(rectOf(form->imageWidget()), Rect(Vec(0, 40), Vec(950, 770)));
    EXPECT_EQ(form->entries().size(), 3u) << "bottom, right, top";

    // The base form has the framework's bars and side panel and an empty left panel.
    lumo::util::SharedPtr<pc::BaseWindowForm> plain(new pc::BaseWindowForm);
    plain->initialize();
    EXPECT_TRUE(plain->imageWidget());
    EXPECT_TRUE(plain->leftPanel());
    EXPECT_TRUE(dynamic_cast<pc::BaseTopBar*>(plain->topBar().get()));
    EXPECT_TRUE(dynamic_cast<pc::BaseBottomBar*>(plain->bottomBar().get()));
    EXPECT_TRUE(dynamic_cast<pc::BaseSidePanel*>(plain->sidePanel().get()));
}

// A product's top bar holds the zoom buttons, which follow the image area's edit pane: the
// form lets the bars go before the image area (ASan catches the other order).
TEST_F(BaseWindowFormTest, ABarThatFollowsThePaneGoesBeforeIt) {
    class ZoomBarForm : public pc::BaseWindowForm {
    protected:
        WidgetPtr createTopBar() override {
            return pc::ZoomAndPanControlInterface::instance()->buttons();
        }
    };
    lumo::util::SharedPtr<ZoomBarForm> zoomForm(new ZoomBarForm);
    zoomForm->initialize();
    ASSERT_TRUE(zoomForm->topBar());
    const lumo::util::WeakSharedPtr<gui::Widget> bar = zoomForm->topBar();
    zoomForm = lumo::util::SharedPtr<ZoomBarForm>();
    EXPECT_FALSE(bar.lock());
}

// Windows that answer the question as told, recording the titles asked with.
class AnsweringApplication : public gui::testing::TestApplication {
public:
    class AnsweringWindow : public gui_test_kit::RecordingWindow {
    public:
        AnsweringWindow(int style, std::vector<int>* styles, int answer)
            : RecordingWindow(style, styles), _answer(answer) {}
        int runModal() override { return _answer; }

    private:
        int _answer;
    };
    gui::Window* createWindow(int style, gui::Window*) override {
        ++asked;
        return new AnsweringWindow(style, &styles, answer);
    }
    int answer = 1;
    int asked = 0;
    std::vector<int> styles;
};

// Yes deletes and No keeps; once the stored answer says not to ask again, deletion goes ahead
// without a question.
TEST_F(BaseWindowFormTest, DeletingControlPointsAsksUnlessToldNotTo) {
    auto* answering = new AnsweringApplication;
    replaceApplication(answering);

    struct Case {
        int answer;
        bool deletes;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        answering->answer = c.answer;
        const int before = answering->asked;
        EXPECT_EQ(pc::confirmDeleteControlPoints(), c.deletes) << c.answer;
        EXPECT_EQ(answering->asked, before + 1) << "asked every time";
    }

    configuration->setProperty(L("Sticky UI States"), L("ShowAgainDeleteControlPoints"), false,
                               true);
    answering->answer = 2;
    const int before = answering->asked;
    EXPECT_TRUE(pc::confirmDeleteControlPoints());
    EXPECT_EQ(answering->asked, before) << "not asked";
}

}  // namespace base_window_form_test
