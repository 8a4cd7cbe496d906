/*
 * Drives the settings dialog headless: a recording window stands in for the real one, and where
 * only the dialog's routing matters, pages that log their calls stand in for the real pages.
 * open() runs the dialog and hangs its frame under the fixture's root; a test then emits the
 * signals of headers, buttons or window and reads the outcome from the pages, the window or the
 * configuration. The real page factory is used to check which pages a host gets and that a reset
 * reaches the configuration only through OK.
 */
#include <memory>
#include <vector>

#include "plugin/common/gui/Options_dialog/OptionsDialog.h"
#include "plugin/common/gui/Options_dialog/tests/OptionsTestKit.h"
#include "plugin/statsreport/Metrics.h"

namespace options_dialog_test {

using namespace options_test_kit;

// A page that counts what the dialog asks of it.
class CountingPage : public pc::OptionsDialogPage {
public:
    // Both pointers are kept as they are: the title must outlive the page, as the literals of
    // kTitles do, and the list belongs to the factory, which therefore has to live longer than its
    // pages.
    CountingPage(const char* title, std::vector<std::string>* applied)
        : _title(title), _applied(applied) {
        setAutoResize(false);
    }
    // Logs the title instead of a count, so that a test sees which pages were stored and in which
    // order.
    void applySettings() override { _applied->push_back(_title); }
    void loadSettings() override {}
    void restoreDefaults() override { ++resets; }
    String title() override { return L(_title); }
    int resets = 0;

private:
    const char* _title;
    std::vector<std::string>* _applied;
};

// Ids must be 0 to 2, the entries of kTitles, or at least 10 for an id that is listed but has no
// page.
class CountingFactory : public pc::OptionsDialogPageFactoryInterface {
public:
    std::vector<unsigned> pageIds() override { return ids; }
    pc::OptionsDialogPage* createPage(unsigned id) override {
        if (id >= 10) {
            return nullptr;
        }
        // The caller takes the page over; the pointer kept here is only for looking at it while
        // the dialog lives. Refused ids add nothing, so the ids 0, 11, 1, 2 still leave "three" at
        // index 2.
        pages.push_back(new CountingPage(kTitles[id], &applied));
        return pages.back();
    }
    static constexpr const char* kTitles[] = {"one", "two", "three"};
    std::vector<unsigned> ids = {0, 1, 2};
    std::vector<CountingPage*> pages;
    std::vector<std::string> applied;
};

class OptionsDialogTest : public OptionsTest {
protected:
    // The window pointer is filled in when the dialog asks for its window, so it is null before
    // open() and points to the latest window after it.
    pc::WindowFactory windowFactory() {
        return [this](int style) -> gui::Window* {
            window = new RecordingWindow(style, &styles);
            return window;
        };
    }
    // Tests declare the factory before the dialog, so that it is destroyed after it.
    std::unique_ptr<pc::OptionsDialog> open(pc::OptionsDialogPageFactoryInterface& factory) {
        std::unique_ptr<pc::OptionsDialog> dialog(new pc::OptionsDialog(factory, windowFactory()));
        // With the recording window run() comes back without an answer, so the tests can press the
        // buttons afterwards.
        dialog->run();
        // The headless viewport stands in for the window's.
        root()->addChild(&dialog->frame());
        return dialog;
    }
    // Gives one flag per section in display order, true for open, and checks on the way that
    // header and panel agree. EXPECT is needed here, as ASSERT works only in functions returning
    // void.
    static std::vector<bool> openSections(const pc::OptionsDialog& dialog) {
        std::vector<bool> open;
        for (const auto& s : dialog.sections()) {
            EXPECT_EQ(s->panel.isCollapsed(), s->header.isCollapsed());
            open.push_back(!s->panel.isCollapsed());
        }
        return open;
    }
    RecordingWindow* window = nullptr;
    std::vector<int> styles;
};

// Makes the host's action support switchable, since the factory's list depends on it as well as on
// Photoshop itself.
class ConstantsWithActions : public MarlowConstants {
public:
    bool isPhotoshopWithActionSupport() const override { return actions; }
    bool actions = false;
};

TEST(OptionsDialogFactoryTest, PagesFollowTheHostAndTheStatistics) {
    struct Case {
        bool photoshop;
        bool actions;
        bool statistics;
        std::vector<unsigned> ids;
    };
    // In these cases 0 and 1 are in each list, 2 needs Photoshop with action support, 3 a host
    // other than Photoshop, and 4 the statistics.
    const Case cases[] = {
        {true, false, false, {0, 1}},
        {true, true, true, {0, 1, 2, 4}},
        {false, false, true, {0, 1, 3, 4}},
        {false, false, false, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.photoshop << c.actions << c.statistics);
        auto* constants = new ConstantsWithActions;
        constants->photoshop = c.photoshop;
        constants->actions = c.actions;
        const auto store = pc::PluginConstantsStore::storeInstance(
            lumo::util::SharedPtr<pc::PluginConstantsStore>(constants));
        // Lives for one round only: the last case follows two with statistics and expects no id 4,
        // so dropping this pointer has to end the collection.
        lumo::util::SharedPtr<lumo::stats_report::MetricCollection> metrics;
        if (c.statistics) {
            metrics = lumo::stats_report::MetricCollection::Init();
        }
        pc::OptionsDialogPageFactory factory(pc::GpuFacts{});
        EXPECT_EQ(factory.pageIds(), c.ids);
    }
}

TEST_F(OptionsDialogTest, EveryListedPageIsMadeAndUnknownIdsAreNot) {
    lumo::util::SharedPtr<lumo::stats_report::MetricCollection> metrics =
        lumo::stats_report::MetricCollection::Init();
    pc::OptionsDialogPageFactory factory(pc::GpuFacts{[] { return true; }, {}});
    const char* titles[] = {"Interface Settings", "GPU", "After clicking OK",
                            "Image Output Settings", "Improve the Orvane"};
    for (unsigned id = 0; id < 5; ++id) {
        // Outside a dialog nobody else frees the page, so the test owns it.
        std::unique_ptr<pc::OptionsDialogPage> page(factory.createPage(id));
        ASSERT_TRUE(page);
        EXPECT_EQ(str(page->title()), titles[id]);
    }
    EXPECT_EQ(factory.createPage(5), nullptr);

    // The real pages in the dialog: General, GPU, Save and Send data outside Photoshop.
    auto dialog = open(factory);
    ASSERT_EQ(dialog->sections().size(), 4u);
    // The fourth section is id 4, because id 2 is not listed here. The header shows in capitals
    // what title() gives in mixed case.
    EXPECT_EQ(str(dialog->sections()[3]->header.title()), "IMPROVE THE ORVANE");
}

TEST_F(OptionsDialogTest, OpensWithTheFirstPageAndKeepsOneOpen) {
    CountingFactory factory;
    factory.ids = {0, 11, 1, 2};
    auto dialog = open(factory);
    EXPECT_EQ(window->title(), L("Settings"));
    // The style outside Photoshop; the same dialog asks for 408 when the host is Photoshop.
    EXPECT_EQ(styles, std::vector<int>{152});
    ASSERT_EQ(dialog->sections().size(), 3u);
    EXPECT_EQ(openSections(*dialog), (std::vector<bool>{true, false, false}));
    // Four listed ids, one of them without a page, take their headers from the height.
    // (440 less the 34 of the buttons.)
    for (const auto& s : dialog->sections()) {
        // That is 310 for each page, not the 334 that three headers would leave: the id without a
        // page still costs its 24.
        EXPECT_EQ(s->page->height(), 440 - 34 - 4 * 24);
    }
    EXPECT_EQ(str(dialog->sections()[1]->header.title()), "TWO");

    // Opening the third header closes the first; the open header cannot be clicked.
    auto& third = *dialog->sections()[2];
    // An unchecked toggle means an open section. Disabling it while open keeps the user from
    // closing the last open page.
    third.header.titleToggle().setChecked(false);
    EXPECT_EQ(openSections(*dialog), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(third.header.titleToggle().isEnabled());
    EXPECT_TRUE(dialog->sections()[0]->header.titleToggle().isEnabled());
    EXPECT_TRUE(third.header.resetButton().visible());
    EXPECT_FALSE(dialog->sections()[0]->header.resetButton().visible());

    // The open page's reset goes to that page only.
    third.header.resetClicked.emit();
    EXPECT_EQ(factory.pages[2]->resets, 1);
    EXPECT_EQ(factory.pages[0]->resets, 0);
}

TEST_F(OptionsDialogTest, OkStoresEveryPageCancelAndCloseBoxNone) {
    struct Case {
        const char* how;
        std::vector<std::string> applied;
        int result;
    };
    const Case cases[] = {
        {"ok", {"one", "two", "three"}, 1},
        {"cancel", {}, 2},
        {"close box", {}, 2},
    };
    // Each round has its own factory and dialog, so the log of applied pages starts empty. The
    // list of styles grows over the rounds and is not compared here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CountingFactory factory;
        auto dialog = open(factory);
        const std::string how = c.how;
        if (how == "ok") {
            dialog->frame().okButton().OnClick.emit(1);
        } else if (how == "cancel") {
            dialog->frame().cancelButton().OnClick.emit(1);
        } else {
            // The close box arrives as a signal of the window, not of a button, and must end like
            // CANCEL: result 2 and no page stored.
            window->closeRequested.emit();
        }
        EXPECT_EQ(factory.applied, c.applied);
        EXPECT_EQ(window->results, std::vector<int>{c.result});
    }
}

TEST_F(OptionsDialogTest, TheWindowStyleFollowsTheHostAndTheButtonsSitRight) {
    // Has to be set before open(), as the style is handed over when the window is made.
    constants->photoshop = true;
    CountingFactory factory;
    auto dialog = open(factory);
    EXPECT_EQ(styles, std::vector<int>{408});
    auto& frame = dialog->frame();
    EXPECT_EQ(str(frame.okButton().caption()), "OK");
    EXPECT_EQ(str(frame.cancelButton().caption()), "CANCEL");
    EXPECT_EQ(frame.okButton().width(), 87);
    EXPECT_EQ(frame.okButton().height(), 25);
    // OK is rightmost, CANCEL left of it.
    EXPECT_GT(frame.okButton().position().x, frame.cancelButton().position().x);
}

TEST_F(OptionsDialogTest, ResetThenOkStoresThatPagesDefaults) {
    set("Save Settings", "Compression", "ZIP");
    pc::OptionsDialogPageFactory factory(pc::GpuFacts{[] { return true; }, {}});
    auto dialog = open(factory);
    // Without statistics the ids are 0, 1 and 3, so the save page is at index 2.
    ASSERT_EQ(dialog->sections().size(), 3u);
    auto& save = *dialog->sections()[2];
    save.header.titleToggle().setChecked(false);
    save.header.resetClicked.emit();
    EXPECT_EQ(get("Save Settings", "Compression"), "ZIP");
    dialog->frame().okButton().OnClick.emit(1);
    EXPECT_EQ(get("Save Settings", "Compression"), "NONE");
    // The GPU page was never opened, yet OK stores it too: the support test's true replaces the
    // missing value, for which false would be returned.
    EXPECT_EQ(configuration->getPropertyAsBool(L("GPU settings"), L("gpu"), false), true);
}

}  // namespace options_dialog_test
