/*
 * Tests how the help panel fills, empties, scrolls tall text after a pause and deletes replaced
 * text. A scroll passes through two stages: startAutoScroll puts a delayed task on the pool, and
 * that task hands a step to the GUI thread, which moves the content. HeldPool holds the first
 * stage until release, and the second waits for pump, so a test can change or destroy things at
 * either point without real delays. The container tests use a second viewport with animation on,
 * where position and target differ.
 */
#include <mutex>
#include <utility>

#include "common/libs/stdlib/thread/ThreadPool.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/helpsystem/help_panel.h"
#include "plugin/common/gui/helpsystem/tests/HelpTestKit.h"

namespace help_panel_test {

using namespace help_test_kit;
using Vec = lumo::math::GenVec<double, 2>;
namespace thread = lumo::thread;

// The default pool, except that a delayed start waits until the test releases it; `release`
// returns once what was waiting has run.
class HeldPool : public thread::IThreadPool {
public:
    HeldPool() : _real(thread::defaultThreadPool(0, thread::ThreadPriorityNormal)) {}

    lumo::util::SharedPtr<thread::Task> addTask(const lumo::util::Function0<void>& func,
                                                int priority, bool deferred,
                                                const char* name) override {
        return _real->addTask(func, priority, deferred, name);
    }
    lumo::util::SharedPtr<thread::Task> emptyTask() override { return _real->emptyTask(); }
    bool runTask(const lumo::util::SharedPtr<thread::Task>& task) override {
        return _real->runTask(task);
    }
    // Keeps the task with its delay instead of starting a timer, so the pause asked for can be
    // checked without waiting for it. The other overload starts the task at once.
    void runTask(const lumo::util::SharedPtr<thread::Task>& task, unsigned int delayMs) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _held.emplace_back(task, delayMs);
    }
    void cancelTask(const lumo::util::SharedPtr<thread::Task>& task) override {
        _real->cancelTask(task);
    }
    bool waitTask(const lumo::util::SharedPtr<thread::Task>& task, double seconds) override {
        return _real->waitTask(task, seconds);
    }
    bool interruptTask(const lumo::util::SharedPtr<thread::Task>& task) override {
        return _real->interruptTask(task);
    }

    // The delays of the starts still waiting and not cancelled.
    std::vector<unsigned> waiting() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<unsigned> delays;
        for (const auto& held : _held) {
            if (held.first->status() != thread::Task::Cancelled) {
                delays.push_back(held.second);
            }
        }
        return delays;
    }
    void release() {
        std::vector<std::pair<lumo::util::SharedPtr<thread::Task>, unsigned>> held;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The list is taken out under the lock but run without it. A task that asked for
            // another delayed start would otherwise block on _mutex while this thread waited for
            // that task; such a start now stays for the next release.
            held.swap(_held);
        }
        for (const auto& h : held) {
            // A task cancelled while held is dropped. Waiting for the others, up to 20 seconds
            // each, lets them reach the GUI thread's queue before the test goes on.
            if (h.first->status() != thread::Task::Cancelled && _real->runTask(h.first)) {
                _real->waitTask(h.first, 20);
            }
        }
    }

private:
    lumo::util::SharedPtr<thread::IThreadPool> _real;
    std::mutex _mutex;
    std::vector<std::pair<lumo::util::SharedPtr<thread::Task>, unsigned>> _held;
};

// A help text widget of a fixed height that notes its end.
class Block : public gui::Widget {
public:
    Block(double height, bool* gone) : Widget(false, true), _height(height), _gone(gone) {}
    ~Block() override {
        if (_gone) {
            *_gone = true;
        }
    }
    // Takes the width offered but keeps its own height, so a block of 170 in a 200 x 100 container
    // becomes 200 x 170 and overflows by 70.
    Vec preferredSizeFor(const Vec& bounds) override { return Vec(bounds.x, _height); }

private:
    double _height;
    bool* _gone;
};

class BlockText : public pc::UserInfoContainer {
public:
    explicit BlockText(double height) : _height(height) {}
    gui::Widget* createWidget() override { return new Block(_height, nullptr); }
    void setStyle(const pc::InfoTextStyle& style) override { styles.push_back(style); }
    std::vector<pc::InfoTextStyle> styles;

private:
    double _height;
};

// Lets widgets animate, so that the scroll's motion can be read.
class AnimatedViewport : public gui::testing::HeadlessViewport {
public:
    bool animationsEnabled() const override { return true; }
};

class HelpPanelTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        pool = lumo::util::SharedPtr<HeldPool>(new HeldPool);
        animated = std::make_unique<AnimatedViewport>();
        animated->resize(gui::GenericViewport::Size(400, 400));
    }
    void TearDown() override {
        // The container goes first, as it is still a child of the animated viewport's root widget.
        // Left to the member destructors, all this would happen after the base TearDown.
        container.reset();
        animated.reset();
        pool = lumo::util::SharedPtr<HeldPool>();
        HelpTest::TearDown();
    }
    // A 200 x 100 container in the animated viewport.
    pc::HelpPanel::ContentContainer& makeContainer() {
        // Replaces the previous container, so a reference from an earlier call is dead from here
        // on. The expected scroll distances are worked out from the fixed 200 x 100 size.
        container.reset(new pc::HelpPanel::ContentContainer(pool));
        container->setAutoResize(false);
        animated->rootWidget()->addChild(container.get());
        container->setGeometry(0, 0, 200, 100);
        return *container;
    }
    lumo::util::SharedPtr<HeldPool> pool;
    std::unique_ptr<AnimatedViewport> animated;
    std::unique_ptr<pc::HelpPanel::ContentContainer> container;
};

TEST_F(HelpPanelTest, TheControllersAnnouncementsFillAndEmptyThePanel) {
    pc::HelpPanel panel(L("HelpPanel"), pool);
    root()->addChild(&panel);
    EXPECT_TRUE(panel.isCollapsed());
    ASSERT_NE(panel.titleButton(), nullptr);
    EXPECT_EQ(str(panel.titleButton()->caption()), "INSTANT HELP");
    pc::InfoTextContainer caption, body;
    caption.setText(L("ZOOM"));
    body.setText(L("Changes the magnification of the preview."));
    controller->userInfoChanged.emit(&caption, &body);
    auto* shownCaption = dynamic_cast<gui::Label*>(panel.captionContainer().content());
    auto* shownBody = dynamic_cast<gui::Label*>(panel.bodyContainer().content());
    ASSERT_NE(shownCaption, nullptr);
    ASSERT_NE(shownBody, nullptr);
    EXPECT_EQ(str(shownCaption->caption()), "ZOOM");
    EXPECT_EQ(str(shownBody->caption()), "Changes the magnification of the preview.");
    EXPECT_EQ(caption.style().wrapMode, 2);
    EXPECT_EQ(body.style().wrapMode, 2);
    // Only the body waits to scroll.
    EXPECT_EQ(pool->waiting(), std::vector<unsigned>{3500});
    controller->userInfoCleared.emit();
    EXPECT_EQ(panel.captionContainer().content(), nullptr);
    EXPECT_EQ(panel.bodyContainer().content(), nullptr);
    // Clearing also cancels the waiting scroll, so no step is left for content that has gone.
    EXPECT_TRUE(pool->waiting().empty());

    controller->instantHelpOpen.set(true);
    ASSERT_NE(panel.closeButton(), nullptr);
    panel.closeButton()->OnClick.emit(1);
    EXPECT_FALSE(controller->instantHelpOpen.get());
    root()->removeChild(&panel);
}

TEST_F(HelpPanelTest, ABodyTallerThanItsAreaScrollsToItsEndAfterThePause) {
    struct Case {
        double height;
        bool moves;
        double end;       // the content's final y
        double duration;  // of the motion, s
    };
    // The end is the container height less the content height: 100 - 170 = -70 and 100 - 450 =
    // -350. The speed is 35 per second, so 70 takes 2 s and 350 takes 10 s. A height of exactly
    // 100 fits and does not move.
    const Case cases[] = {
        {60, false, 0, 0},
        {100, false, 0, 0},
        {170, true, -70, 2.0},
        {450, true, -350, 10.0},
    };
    for (const Case& c : cases) {
        pc::HelpPanel::ContentContainer& box = makeContainer();
        box.setContent(new Block(c.height, nullptr));
        gui::Widget* content = box.content();
        EXPECT_EQ(content->size(), Vec(200, std::max(100.0, c.height))) << c.height;
        box.startAutoScroll();
        // The pause is queued even for content that fits, which then simply does not move.
        EXPECT_EQ(pool->waiting(), std::vector<unsigned>{3500}) << c.height;
        pool->release();
        EXPECT_EQ(content->position(), Vec(0, 0)) << "moved before the GUI thread ran the step";
        pump();
        EXPECT_EQ(box.isScrolled(), c.moves) << c.height;
        EXPECT_EQ(content->targetState().transform.translation(), Vec(0, c.end)) << c.height;
        if (c.moves) {
            ASSERT_TRUE(content->isAnimating()) << c.height;
            EXPECT_DOUBLE_EQ(content->currentAnimation()->duration(0), c.duration) << c.height;
            // Once scrolled, a new layout keeps the end in view.
            box.resize(200, 120);
            // At a height of 120 the end becomes 120 - 170 = -50 or 120 - 450 = -330.
            EXPECT_EQ(content->targetState().transform.translation(), Vec(0, 120 - c.height));
        }
        // New content starts at the top again.
        box.setContent(new Block(c.height, nullptr));
        EXPECT_FALSE(box.isScrolled());
        EXPECT_EQ(box.content()->position(), Vec(0, 0));
    }
}

TEST_F(HelpPanelTest, AContentChangeDropsTheStepWaitingOrHandedOver) {
    // With false the task is still held in the pool when the content changes; with true it has
    // run, and its step sits in the GUI thread's queue.
    for (const bool handedOver : {false, true}) {
        pc::HelpPanel::ContentContainer& box = makeContainer();
        box.setContent(new Block(300, nullptr));
        box.startAutoScroll();
        if (handedOver) {
            pool->release();
        }
        box.setContent(new Block(300, nullptr));
        // In the first round the content change cancelled the held task. In the second release had
        // already emptied the list, and it is pump that shows the queued step doing nothing; had
        // it run, the new block would head for 100 - 300 = -200.
        EXPECT_TRUE(pool->waiting().empty());
        pool->release();
        pump();
        EXPECT_FALSE(box.isScrolled()) << handedOver;
        EXPECT_EQ(box.content()->targetState().transform.translation(), Vec(0, 0));
    }
}

// The panel goes while its scroll step waits on the pool or sits in the GUI thread's queue:
// the step must not reach the freed panel (the sanitizer run catches a use after free).
TEST_F(HelpPanelTest, DestroyingThePanelWithAStepPendingDropsTheStep) {
    for (const bool handedOver : {false, true}) {
        auto panel = std::make_unique<pc::HelpPanel>(L("HelpPanel"), pool);
        root()->addChild(panel.get());
        BlockText caption(20), body(5000);
        controller->userInfoChanged.emit(&caption, &body);
        ASSERT_EQ(pool->waiting(), std::vector<unsigned>{3500});
        if (handedOver) {
            pool->release();
        }
        panel.reset();
        EXPECT_TRUE(pool->waiting().empty()) << handedOver;
        // Both stages are driven after the panel has gone: release skips the cancelled task, and
        // pump runs whatever the GUI thread still has queued.
        pool->release();
        pump();
    }
}

TEST_F(HelpPanelTest, TheTextUnderThePointerIsKeptUntilThePointerLeaves) {
    pc::HelpPanel::ContentContainer& box = makeContainer();
    // The flags are locals but the container lives until TearDown, so both blocks must be gone
    // before the test returns, or their destructors would write to dead variables.
    bool firstGone = false, secondGone = false;
    box.setContent(new Block(50, &firstGone));
    box.onHoverEnter();
    // While hovered, the replaced block is set aside rather than deleted, and the new one takes
    // its place in the container right away.
    box.setContent(new Block(50, &secondGone));
    EXPECT_FALSE(firstGone);
    EXPECT_EQ(box.retiredCount(), 1u);
    EXPECT_EQ(box.content()->parent(), &box);
    box.onHoverLeave();
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(box.retiredCount(), 0u);
    // Away from the pointer, a replaced text goes at once.
    box.clear();
    EXPECT_TRUE(secondGone);
}

}  // namespace help_panel_test
