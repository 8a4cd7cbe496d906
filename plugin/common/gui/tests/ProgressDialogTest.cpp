#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/testing/StubStyle.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/NestedModalLoop.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/common/gui/PluginProgressDialog.h"
#include "plugin/common/gui/ProgressBarWidget.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace progress_dialog_test {

using namespace gui_test_kit;
using Rect = gui::Widget::Rect;

// Records the parts it is asked to draw; the background colour is a known grey.
class PartStyle : public gui::testing::StubStyle {
public:
    struct Drawn {
        std::string part;
        Rect rect;
    };
    void drawPart(gui::Canvas&, const Rect& rect, const String& part, const String&,
                  const String&) override {
        drawn.push_back({str(part), rect});
    }
    Color color(const String& name) override {
        colours.push_back(str(name));
        return Color(0.25f, 0.25f, 0.25f, 1.0f);
    }
    std::vector<Drawn> drawn;
    std::vector<std::string> colours;
};

void stopLater(pc::NestedModalLoop& loop, std::chrono::milliseconds after) {
    std::thread([&loop, after] {
        std::this_thread::sleep_for(after);
        loop.stop();
    }).detach();
}

using ProgressLoopTest = PanelTest;

TEST_F(ProgressLoopTest, AStopBeforeRunEndsThatRunOnly) {
    pc::NestedModalLoop loop;
    EXPECT_EQ(loop.running(), 1);
    // The task finished before the dialog got to wait: its run returns at once.
    std::thread([&loop] { loop.stop(); }).join();
    EXPECT_EQ(loop.running(), 0);
    loop.run();
    EXPECT_EQ(loop.running(), 0);

    // The stop was used up: the next run waits for a stop of its own, serving posted calls.
    int served = 0;
    gui::callInGuiThread([&served] { ++served; });
    stopLater(loop, std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    loop.run();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(served, 1);
}

TEST_F(ProgressLoopTest, AStopOfOneLoopLeavesAnotherWaiting) {
    pc::NestedModalLoop first;
    pc::NestedModalLoop second;
    first.stop();
    std::atomic<bool> secondStopped{false};
    std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        secondStopped = true;
        second.stop();
    }).detach();
    second.run();
    EXPECT_TRUE(secondStopped);
    // The first loop's stop is still there for its own run.
    first.run();
    // The thread's run loop was never told to stop.
    bool ran = false;
    gui::callInGuiThread([&ran] { ran = true; });
    lumo::eos::RunLoop::current().runOnce(0.5);
    EXPECT_TRUE(ran);
}

TEST_F(ProgressLoopTest, AStopFromAnotherThreadWakesAWaitingRun) {
    pc::NestedModalLoop loop;
    // Stops from code the loop dispatches and from a worker both end the run.
    gui::callInGuiThread([&loop] { loop.stop(); });
    loop.run();
    stopLater(loop, std::chrono::milliseconds(20));
    loop.run();
    EXPECT_EQ(loop.running(), 0);
}

class ProgressBarTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        gui::GenericViewport::setStyleLoader([this](const String&, const String&) {
            return lumo::util::SharedPtr<gui::Style>(style = new PartStyle);
        });
        root()->addChild(&bar);
        bar.resize(1000, 600);
        bar.updateStyle();
    }
    void TearDown() override {
        root()->removeChild(&bar);
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        PanelTest::TearDown();
    }
    std::vector<PartStyle::Drawn> paint() {
        style->drawn.clear();
        lumo::gui::testing::PaintRecordingCanvas canvas;
        bar.paint(canvas);
        return style->drawn;
    }

    pc::ProgressBarWidget bar{0.4};
    PartStyle* style = nullptr;
};

TEST_F(ProgressBarTest, TheLineFillsWithTheProgress) {
    ASSERT_NE(style, nullptr);
    // A 400-pixel bar at the middle; its line is 362 wide, 4 pixels left of centre.
    struct Case {
        int percent;
        double filled;
    } cases[] = {{0, 0}, {50, 181}, {100, 362}, {33, 119}};
    for (const Case& c : cases) {
        bar.setProgress(c.percent / 100.0);
        const auto drawn = paint();
        ASSERT_EQ(drawn.size(), 3u) << c.percent;
        EXPECT_EQ(drawn[0].part, "ProgressBackground");
        EXPECT_EQ(drawn[0].rect, Rect(300, 280, 400, 41));
        EXPECT_EQ(drawn[1].part, "ProgressBarLine");
        EXPECT_EQ(drawn[1].rect, Rect(315, 304, c.filled, 3)) << c.percent;
        EXPECT_EQ(drawn[2].part, "CaSlider");
        EXPECT_EQ(drawn[2].rect, Rect(315 + c.filled, 304, 362 - c.filled, 3)) << c.percent;
    }
    EXPECT_EQ(style->colours.back(), "SpecialMenuBackgroundColor");

    // The full-width bar of a window of its own.
    bar.resize(400, 41);
    bar.setWidthRatio(1.0);
    bar.setProgress(0.5);
    const auto own = paint();
    EXPECT_EQ(own[0].rect, Rect(0, 0, 400, 41));
    EXPECT_EQ(own[1].rect, Rect(15, 24, 181, 3));
}

TEST_F(ProgressBarTest, DotsRunAfterTheTextUntilTheEnd) {
    bar.setText(L("Loading image"));
    EXPECT_EQ(str(bar.dotText()), ".");
    struct Step {
        int state;
        const char* dots;
    } steps[] = {{1, ".."}, {2, "..."}, {3, "."}, {-1, "."}, {5, "..."}};
    for (const Step& s : steps) {
        bar.setDotState(s.state);
        EXPECT_EQ(str(bar.dotText()), s.dots) << s.state;
    }
    // The same text again keeps the dots where they are.
    bar.setText(L("Loading image"));
    EXPECT_EQ(str(bar.dotText()), "...");
    // The dots sit right after the text on its line.
    const gui::Widget::Vec t = bar.textLabel().position();
    const gui::Widget::Vec d = bar.dotLabel().position();
    EXPECT_EQ(t.y, d.y);
    EXPECT_DOUBLE_EQ(d.x, std::floor((1000 + bar.textLabel().preferredSize().x) * 0.5 + 0.5));
    // At 100 % the dots stand still.
    bar.setProgress(1.0);
    bar.setDotState(1);
    EXPECT_EQ(str(bar.dotText()), "...");

    bar.reset();
    EXPECT_EQ(bar.progress(), 0.0);
    EXPECT_EQ(str(bar.text()), "");
    EXPECT_EQ(str(bar.textLabel().caption()), "");
    EXPECT_EQ(bar.textLabel().parent(), &bar);
}

TEST_F(ProgressBarTest, AShownBarKeepsTheFocusAndEatsKeys) {
    gui::Widget other(true, true);
    root()->addChild(&other);
    other.resize(10, 10);
    bar.show();
    viewport->setFocusWidget(&bar);
    ASSERT_TRUE(bar.hasFocus());
    viewport->setFocusWidget(&other);
    EXPECT_TRUE(bar.hasFocus());
    gui::KeyEvent key(65, 0, false);
    EXPECT_TRUE(gui::Widget::bubbleKeyDown(&bar, key));
    EXPECT_TRUE(gui::Widget::bubbleKeyUp(&bar, key));
    // Hidden, it lets the focus go on.
    bar.hide();
    EXPECT_FALSE(bar.hasFocus());
    viewport->setFocusWidget(&other);
    EXPECT_TRUE(other.hasFocus());
    root()->removeChild(&other);
}

// An application whose windows are recording stand-ins, handed to whoever asks.
class WindowApplication : public gui::testing::TestApplication {
public:
    class SizedWindow : public RecordingWindow {
    public:
        SizedWindow(int style, std::vector<int>* styles) : RecordingWindow(style, styles) {}
        void setSize(const lumo::math::GenVec<int, 2>& s, bool) override { size = s; }
        lumo::math::GenVec<int, 2> size{0, 0};
    };
    gui::Window* createWindow(int style, gui::Window*) override {
        made = new SizedWindow(style, &styles);
        return made;
    }
    std::vector<int> styles;
    SizedWindow* made = nullptr;
};

using ProgressDialogTest = PanelTest;

TEST_F(ProgressDialogTest, WithoutAParentItIsASmallWindowOfItsOwn) {
    auto* windows = new WindowApplication;
    replaceApplication(windows);

    pc::PluginProgressDialog dialog(nullptr);
    ASSERT_EQ(dialog.ownWindow(), windows->made);
    EXPECT_EQ(windows->styles, std::vector<int>{256});
    EXPECT_EQ(windows->made->size, (lumo::math::GenVec<int, 2>(400, 41)));
    EXPECT_EQ(dialog.bar().size(), gui::Widget::Vec(400, 41));
    EXPECT_EQ(dialog.bar().widthRatio(), 1.0);
    dialog.update(42, L("Loading image"));
    EXPECT_EQ(str(windows->made->title()), "Loading image");
    EXPECT_DOUBLE_EQ(dialog.bar().progress(), 0.42);
    // Closing ends the window's modal run.
    dialog.close();
    EXPECT_EQ(windows->made->results.size(), 1u);
}

TEST_F(ProgressDialogTest, ACloseFromTheWorkerBeforeRunDoesNotHang) {
    // No window can be made: the dialog waits in the nested loop.
    pc::PluginProgressDialog dialog(nullptr);
    EXPECT_EQ(dialog.ownWindow(), nullptr);
    dialog.setProgress(100);
    EXPECT_DOUBLE_EQ(dialog.bar().progress(), 1.0);
    std::thread([&dialog] { dialog.close(); }).join();
    dialog.run();
    pump();
    EXPECT_DOUBLE_EQ(dialog.bar().progress(), 0.0);

    // A close that comes while it waits ends the run and hides the bar on the GUI thread.
    std::thread worker([&dialog] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        dialog.close();
    });
    dialog.run();
    worker.join();
    pump();
    EXPECT_EQ(dialog.loop().running(), 0);
}

// A loader that reports half its work and then looks, from the GUI thread, at the dialog the
// performer shows meanwhile.
class ObservedLoader : public pc::FileIOUtilities {
public:
    explicit ObservedLoader(lumo::guiext::GuiBlockingPerformer& performer)
        : pc::FileIOUtilities(lumo::util::SharedPtr<pc::SupportedFileType>()),
          _performer(performer) {}
    pc::ImageLoadResult::Ptr loadImage(const String& fileName, const Progress& progress) override {
        progress(0.426);
        // Queued after the progress update: it runs once the dialog shows the 42 %.
        gui::callInGuiThreadAndWait([this] {
            auto* dialog = dynamic_cast<pc::PluginProgressDialog*>(_performer.progressDialog());
            ASSERT_NE(dialog, nullptr);
            text = str(dialog->bar().text());
            shown = dialog->bar().progress();
        });
        if (fileName == L("broken.tif")) {
            throw lumo::Exception("Unsupported file format");
        }
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            fileName, lumo::imaging::Image::Ptr(),
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(), lumo::icc::ColorProfile::Ptr()));
    }
    std::string text;
    double shown = -1;

private:
    lumo::guiext::GuiBlockingPerformer& _performer;
};

// The product's performer shows its own dialog while an image loads, with the loader's
// progress in whole percent; what the load throws comes out on the GUI thread.
TEST_F(ProgressDialogTest, AnImageLoadsBehindTheProductsProgressDialog) {
    lumo::thread::ClientThreadPool pool(1, lumo::thread::ThreadPriorityNormal);
    const auto performer = lumo::guiext::GuiBlockingPerformer::create(
        nullptr, &pool, pc::pluginProgressDialogFactory());
    ObservedLoader loader(*performer);
    const pc::ImageLoadResult::Ptr loaded =
        pc::loadImageBlocking(*performer, loader, L("/photos/dunes.tif"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(str(loaded->fileName), "/photos/dunes.tif");
    EXPECT_EQ(loader.text, "Loading image");
    EXPECT_DOUBLE_EQ(loader.shown, 0.42);
    EXPECT_THROW(pc::loadImageBlocking(*performer, loader, L("broken.tif")), lumo::Exception);
}

}  // namespace progress_dialog_test
