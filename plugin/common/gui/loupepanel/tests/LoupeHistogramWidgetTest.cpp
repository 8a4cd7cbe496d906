/*
 * Exercises the loupe panel against a controller that hands out its own loupe and records which
 * elements registered with it. Each test builds the panel with `make`, drives it through its
 * methods, the controller's properties or the configuration, and reads back the page, channel or
 * histogram. The fixture installs the controller and clears the configuration before the panel
 * exists, because the panel's constructor looks the controller up and `loadStickyState` reads the
 * store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "plugin/common/base/app/HistogramControl.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"
#include "plugin/common/gui/loupe/AppControlledLoupe.h"
#include "plugin/common/gui/loupe/LoupePanelParts.h"
#include "plugin/common/gui/loupepanel/HistogramWidget.h"
#include "plugin/common/gui/loupepanel/LoupeHistogramWidget.h"
#include "plugin/common/gui/panels/SpecialTabControl.h"

namespace loupe_panel_test {

namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;
using Controller = pc::ApplicationController;

// A controller that keeps its stateful elements and gives its own loupe.
class PartsController : public gui_test_kit::RecordingController, public pc::LoupePanelParts {
public:
    bool registerStatefulUiElement(pc::StatefulUiElement* e) override {
        elements.push_back(e);
        return true;
    }
    bool unregisterStatefulUiElement(pc::StatefulUiElement* e) override {
        // Removes every entry equal to `e`; an element that was never registered is no error.
        elements.erase(std::remove(elements.begin(), elements.end(), e), elements.end());
        return true;
    }
    pc::LoupeBase* createLoupe() override {
        ++loupesMade;
        // A fresh loupe per call, which the panel takes into its `unique_ptr`; the count shows how
        // often it asks.
        return new pc::AppControlledLoupe;
    }
    std::vector<pc::StatefulUiElement*> elements;
    int loupesMade = 0;
};

class LoupeHistogramWidgetTest : public pane_test_kit::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The fixture's controller gives way to one that records its elements.
        controllerRef = lumo::util::SharedPtr<Controller>();
        parts = new PartsController;
        controller = parts;
        // The reference owns the controller from here on; `parts` and `controller` are plain
        // pointers to the same object.
        controllerRef = lumo::util::SharedPtr<Controller>(parts);
        Controller::setInstance(controllerRef);
        controller->widgetRegistry = registry;
        controller->previewMode.set(pc::PreviewMode::defaultPreviewMode());
        configuration->clearAll();
    }
    void TearDown() override {
        // The panel's destructor unregisters itself at the controller, so it goes while the
        // controller is still installed.
        panel.reset();
        controller->imageAvailable.set(false);
        PaneTest::TearDown();
    }
    pc::LoupeHistogramWidget& make() {
        // The new panel is constructed before `reset` destroys the old one, so the two overlap
        // briefly; a test that needs the old one gone first resets `panel` itself.
        panel.reset(new pc::LoupeHistogramWidget);
        root()->addChild(panel.get());
        return *panel;
    }
    void storeSticky(int page, int channel) {
        configuration->setProperty(L("Sticky UI States"), L("ShowLoupeOrHistogram"), page, true);
        configuration->setProperty(L("Sticky UI States"), L("ShowHistogramChannel"), channel, true);
    }
    int stored(const char* key) {
        // The fallback -1 is neither a page nor a channel, so a key that was never written cannot
        // pass for a stored 0.
        return configuration->getPropertyAsInt(L("Sticky UI States"), L(key), -1);
    }

    PartsController* parts = nullptr;
    std::unique_ptr<pc::LoupeHistogramWidget> panel;
};

TEST_F(LoupeHistogramWidgetTest, TheLoupeAndTheHistogramArePagesOfTheControllersParts) {
    auto& p = make();
    EXPECT_EQ(parts->loupesMade, 1);
    ASSERT_TRUE(p.tabControl());
    const auto& tabs = p.tabControl()->tabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(str(tabs[0]->caption()), "Loupe");
    EXPECT_EQ(str(tabs[1]->caption()), "Histogram");
    EXPECT_EQ(tabs[0]->page(), p.loupe());
    EXPECT_EQ(p.currentPage(), 0);
    EXPECT_EQ(registry->getWidget(L("CommonLoupeArea")), p.loupe());
    EXPECT_EQ(registry->getWidget(L("CommonHistogramArea")), &p.histogramWidget());
    EXPECT_EQ(p.histogramWidget().mode(), lumo::guiext::HistogramWidget::RgbOverlay);
    // The histogram fills its frame inside the frame's margins.
    EXPECT_EQ(p.histogramWidget().rectInParent().mins, lumo::gui::Widget::Vec(8, 8));
    EXPECT_EQ(parts->elements, std::vector<pc::StatefulUiElement*>{&p});
    p.resize(230, 170);
    EXPECT_EQ(p.tabControl()->size(), lumo::gui::Widget::Vec(230, 170));

    // Leaving takes its ids and its registration along.
    panel.reset();
    EXPECT_EQ(registry->getWidget(L("CommonLoupeArea")), nullptr);
    EXPECT_TRUE(parts->elements.empty());
}

TEST_F(LoupeHistogramWidgetTest, ItRemembersThePageAndTheChannelAcrossRuns) {
    struct Case {
        const char* what;
        bool stored;
        int page, channel;
        int shownPage, shownChannel;
    };
    // After the flag come the stored page and channel, then the shown ones. Page 7 with channel 9
    // fails both range checks, so the new panel keeps its starting 0 and 4; page 1 with channel 3
    // passes and is shown as it is.
    const Case cases[] = {
        {"nothing stored", false, 0, 0, 0, 4},
        {"histogram in luminance", true, 1, 3, 1, 3},
        {"loupe in red", true, 0, 0, 0, 0},
        // A damaged file: neither is applied.
        {"page 7, channel 9", true, 7, 9, 0, 4},
        {"negative", true, -1, -2, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configuration->clearAll();
        if (c.stored) {
            storeSticky(c.page, c.channel);
        }
        // A new panel per case, so that a rejected value is seen against the starting state and
        // not against the previous case's.
        auto& p = make();
        p.loadStickyState();
        EXPECT_EQ(p.currentPage(), c.shownPage);
        EXPECT_EQ(p.histogramWidget().mode(), c.shownChannel);
        // Restoring never adds the group.
        EXPECT_EQ(configuration->getGroupIndex(L("Sticky UI States")) >= 0, c.stored);
    }
}

TEST_F(LoupeHistogramWidgetTest, SavingWritesTheOpenPageAndChannelAndMakesTheGroup) {
    auto& p = make();
    p.showPage(pc::LoupeHistogramWidget::HistogramPage);
    p.showChannel(lumo::guiext::HistogramWidget::Luminance);
    p.saveStickyState();
    EXPECT_EQ(stored("ShowLoupeOrHistogram"), 1);
    EXPECT_EQ(stored("ShowHistogramChannel"), 3);

    // The first panel is gone before the second is made, so 1 and 3 can only come from the
    // configuration.
    panel.reset();
    auto& next = make();
    next.loadStickyState();
    EXPECT_EQ(next.currentPage(), 1);
    EXPECT_EQ(next.histogramWidget().mode(), 3);
}

TEST_F(LoupeHistogramWidgetTest, ThePinToolBringsTheLoupeForward) {
    auto& p = make();
    p.showPage(pc::LoupeHistogramWidget::HistogramPage);
    controller->pinToolState.set(Controller::FollowMouse);
    EXPECT_EQ(p.currentPage(), 0);
    // Back to the histogram, so the second pin state has to switch the page on its own.
    p.showPage(pc::LoupeHistogramWidget::HistogramPage);
    controller->pinToolState.set(Controller::Pinned);
    EXPECT_EQ(p.currentPage(), 0);
}

TEST_F(LoupeHistogramWidgetTest, TheUiStateRecordCarriesPageAndChannel) {
    auto& p = make();
    pc::UiStateFlags in;
    in.loupeOrHistogramMode = 1;
    in.activeHistogramChannel = 2;
    p.applyUiState(in);
    pc::UiStateFlags out;
    p.fillUiState(out);
    EXPECT_EQ(out.loupeOrHistogramMode, 1);
    EXPECT_EQ(out.activeHistogramChannel, 2);
    // Out of range after 1 and 2 were applied: the record read back still holds 1 and 2, not the
    // starting 0 and 4.
    in.loupeOrHistogramMode = 7;
    in.activeHistogramChannel = 12;
    p.applyUiState(in);
    p.fillUiState(out);
    EXPECT_EQ(out.loupeOrHistogramMode, 1);
    EXPECT_EQ(out.activeHistogramChannel, 2);
}

TEST_F(LoupeHistogramWidgetTest, PaintingAStaleHistogramBringsTheCurrentOne) {
    const auto handler = pane_test_kit::handlerFor(320, 240);
    controller->imageHandler.set(handler);
    controller->imageAvailable.set(true);
    auto& p = make();
    const auto before = p.histogramWidget().histogram();
    handler->screenScaledImage()->changed.emit();
    ASSERT_TRUE(p.histogramWidget()._paintHook);
    // Called directly in place of a paint, so the test needs no canvas.
    p.histogramWidget()._paintHook();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The result arrives later through `histogramChanged`, so events are pumped until the pointer
    // differs; after 30 seconds the loop gives up and the assertion below reports it.
    while (p.histogramWidget().histogram() == before && std::chrono::steady_clock::now() < end) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(p.histogramWidget().histogram(), before);
    EXPECT_EQ(p.histogramWidget().histogram(), p.histogramControl()->histogram());
    EXPECT_EQ(p.histogramWidget().histogram()->width(), 256);
}

}  // namespace loupe_panel_test
