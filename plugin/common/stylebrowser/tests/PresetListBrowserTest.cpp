/*
 * Runs a preset list browser against a loaded data controller and compares the entries on display
 * with the presets of the tag being shown. The fixture installs the counting widget factory before
 * it creates the browser, so each entry made for the list is counted. Tests change presets through
 * the data controller or emit an entry's signals, then read the list back by name. Work that is
 * put off until the main loop turns becomes visible only after pump().
 */
#include "plugin/common/stylebrowser/PresetListBrowser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_list_browser_test {

using namespace preset_testing;
using Vec = lumo::gui::Widget::Vec;

// Counts the entries it makes.
class CountingFactory : public pc::PresetWidgetFactory {
public:
    lumo::util::SharedPtr<pc::PresetWidget> createPresetWidget(const pc::Preset::Ptr& preset,
                                                               bool recipe,
                                                               int favoriteButton) override {
        // Counts before delegating, so the number covers requests for a widget, whatever the base
        // class returns.
        ++made;
        return PresetWidgetFactory::createPresetWidget(preset, recipe, favoriteButton);
    }
    int made = 0;
};

class PresetListBrowserTest : public PresetTest {
protected:
    void SetUp() override {
        PresetTest::SetUp();
        // The controller gets a plain pointer to a fixture member. The base TearDown drops the
        // data controller while that member still exists.
        data().setWidgetFactory(&factory);
        calculator = pc::PresetImageCalculator::Ptr(new pc::PresetImageCalculator(
            lumo::util::SharedPtr<pc::IPresetImageProvider>(new pc::BasePresetImageProvider)));
        browser.reset(pc::PresetListBrowser::create(calculator, false, true));
        root()->addChild(browser.get());
    }
    void TearDown() override {
        // The browser goes first, while the calculator and the data controller it works with are
        // still there; the base class then drops the controller.
        browser.reset();
        calculator = pc::PresetImageCalculator::Ptr();
        PresetTest::TearDown();
    }
    pc::Preset::Ptr add(const char* name) { return data().addPreset(L(name), stack(), false); }
    // Returns one string per list position. A hidden entry gives "-" instead of being skipped, so
    // a test can tell a hidden entry from a removed one.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (size_t i = 0; i < browser->listView().size(); ++i) {
            const auto* w =
                dynamic_cast<pc::PresetWidget*>(browser->listView().itemAt(int(i)).get());
            out.push_back(w && w->visible() ? str(w->preset()->name()) : "-");
        }
        return out;
    }

    CountingFactory factory;
    pc::PresetImageCalculator::Ptr calculator;
    std::unique_ptr<pc::PresetListBrowser> browser;
};

TEST_F(PresetListBrowserTest, OrdinaryTagsAreSortedAndRecentlyUsedKeepsItsOrder) {
    // Added out of alphabetical order, so the sorted result below cannot come from insertion
    // order.
    const auto b = add("Bravo"), a = add("Alpha"), c = add("Charlie");
    const pc::PresetTag::Ptr custom = data().tagByName(L("Custom"));
    browser->showTag(custom);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(str(browser->headerLabel().caption()), "Search Results (3)");

    const pc::PresetTag::Ptr recent = data().getOrCreateTag(L("RecentlyUsed"));
    // Added as Alpha, Charlie, Bravo: read forwards or backwards, this order is not alphabetical,
    // so sorting the tag by mistake would show.
    recent->addPreset(a);
    recent->addPreset(c);
    recent->addPreset(b);
    browser->showTag(recent);
    EXPECT_EQ(shown(), names(recent->presets()));
    EXPECT_NE(shown(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));

    browser->showTag(data().getOrCreateTag(L("Empty")));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(str(browser->headerLabel().caption()), "Search Results (0)");

    // The caption still reads 0 from the empty tag, although Custom holds three presets.
    browser->setMode(0);
    browser->showTag(custom);
    EXPECT_EQ(str(browser->headerLabel().caption()), "Search Results (0)") << "mode 0 keeps it";
}

TEST_F(PresetListBrowserTest, EntriesAreMadeOncePerPresetAndReusedAcrossTags) {
    const auto a = add("Alpha");
    add("Bravo");
    data().addPresetToTag(a, L("Mine"));
    const pc::PresetTag::Ptr custom = data().tagByName(L("Custom"));
    browser->showTag(custom);
    const auto first = browser->widgetFor(a);
    browser->showTag(data().tagByName(L("Mine")));
    browser->showTag(custom);
    EXPECT_EQ(browser->widgetFor(a), first);
    // Three showTag calls display 2 + 1 + 2 entries, yet only two widgets are made, because Alpha
    // and Bravo are each kept after their first use.
    EXPECT_EQ(factory.made, 2);
    EXPECT_EQ(browser->cachedWidgets(), 2u);

    LogCapture quiet;
    browser->showTag(pc::PresetTag::Ptr());
    EXPECT_EQ(browser->shownTag(), custom) << "an empty tag changes nothing";
}

TEST_F(PresetListBrowserTest, AddingAndDeletingAPresetRebuildsTheListAndDropsItsEntry) {
    add("Alpha");
    const pc::PresetTag::Ptr custom = data().tagByName(L("Custom"));
    browser->showTag(custom);
    // There is no further showTag call: the list on display has to follow the data controller by
    // itself.
    const auto added = add("Bravo");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(browser->selectedPreset(), added) << "the new preset is selected";

    // The local pointer keeps the preset object alive after its deletion, so it can still serve as
    // the key for widgetFor below.
    ASSERT_TRUE(data().deletePreset(added));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Alpha"}));
    EXPECT_FALSE(browser->widgetFor(added)) << "a deleted preset keeps no entry";
    EXPECT_EQ(browser->cachedWidgets(), 1u);
    pump();
}

TEST_F(PresetListBrowserTest, AnEntryDeletedFromItsOwnSignalLivesUntilTheSignalHasEnded) {
    const auto doomed = add("Doomed");
    browser->showTag(data().tagByName(L("Custom")));
    // A weak pointer watches the widget without prolonging its life; a shared one held here would
    // make the checks below meaningless.
    const lumo::util::WeakSharedPtr<pc::PresetWidget> weak(browser->widgetFor(doomed));
    pc::PresetWidget* raw = browser->widgetFor(doomed).get();
    bool aliveInside = false;
    // The handler deletes the preset whose widget is emitting at that moment. If the widget were
    // destroyed here, the rest of the emit would run on a dead object.
    raw->imageNeeded.connect([&] {
        data().deletePreset(doomed);
        aliveInside = bool(weak.lock());
    });
    {
        LogCapture quiet;  // no image is open: the thumbnail request goes no further
        raw->imageNeeded.emit();
    }
    EXPECT_TRUE(aliveInside);
    // The browser forgets the entry at once, while the widget itself is released later, by the
    // main loop.
    EXPECT_FALSE(browser->widgetFor(doomed));
    pump();
    EXPECT_FALSE(weak.lock()) << "let go once the main loop turned";
}

TEST_F(PresetListBrowserTest, TurningAFavouriteOffInFavoritesHidesItAtOnce) {
    const auto a = add("Alpha");
    add("Bravo");
    data().setFavorite(a, true);
    const pc::PresetTag::Ptr favorites = data().tagByName(L("Favorites"));
    ASSERT_TRUE(favorites);
    browser->showTag(favorites);
    ASSERT_EQ(shown(), (std::vector<std::string>{"Alpha"}));
    // Two steps are checked: the entry is hidden immediately, but the preset's flag changes and
    // the list is rebuilt only in pump(). Hence "-" first and an empty list afterwards.
    browser->widgetFor(a)->favoriteToggled.emit(false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"-"})) << "hidden before the change is applied";
    EXPECT_TRUE(a->isFavorite());
    pump();
    EXPECT_FALSE(a->isFavorite());
    EXPECT_TRUE(shown().empty());
}

TEST_F(PresetListBrowserTest, EntriesAskTheCalculatorAndFollowItsThumbnailSize) {
    const auto a = add("Alpha");
    browser->showTag(data().tagByName(L("Custom")));
    // The fractional width shows two different treatments: the item is 189.7 + 4 by 126 + 22,
    // while the preset's thumbnail width is cut to 189, where rounding would give 190.
    calculator->thumbnailSizeChanged.emit(pc::PresetImageCalculator::Size(189.7, 126));
    EXPECT_EQ(browser->listView().itemSize(), Vec(193.7, 148));
    EXPECT_EQ(a->thumbnailSize(), std::make_pair(189, 126));

    LogCapture quiet;  // no image is open: the request goes no further
    browser->widgetFor(a)->imageNeeded.emit();
    EXPECT_TRUE(a->isThumbnailRequested());
}

}  // namespace preset_list_browser_test
