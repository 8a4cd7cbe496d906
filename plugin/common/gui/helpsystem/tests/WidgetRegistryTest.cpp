/*
 * Pins down the two-way mapping between widgets and string ids that the rest of the help system
 * looks widgets up by, and the container that registers ids on behalf of a client. Most checks run
 * against the fixture's registry; one builds its own so that its destruction can be observed.
 * Captured log lines show who refused a request: the registry logs a duplicate id, while the
 * container turns down its own duplicate silently.
 */
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/helpsystem/tests/HelpTestKit.h"

namespace widget_registry_test {

using namespace help_test_kit;

class WidgetRegistryTest : public HelpTest {};

TEST_F(WidgetRegistryTest, AnIdNamesOneWidgetAndAWidgetHasOneId) {
    gui::Widget a(false, true), b(false, true), stranger(false, true);
    LogCapture log;
    EXPECT_TRUE(registry->registerWidget(&a, L("First")));
    // A second id for the same widget moves it: "First" stops resolving and both directions of the
    // lookup give "Second".
    EXPECT_TRUE(registry->registerWidget(&a, L("Second")));
    EXPECT_EQ(registry->getWidget(L("Second")), &a);
    EXPECT_EQ(str(registry->getWidgetId(&a)), "Second");
    EXPECT_EQ(registry->getWidget(L("First")), nullptr) << "moved, not doubled";
    // A refused registration leaves the earlier holder in place, so "Second" still resolves to the
    // first widget afterwards.
    EXPECT_FALSE(registry->registerWidget(&b, L("Second")));
    EXPECT_TRUE(log.contains("Can not register a widget under the id 'Second': Id is already"));
    EXPECT_EQ(registry->getWidget(L("Second")), &a);
    EXPECT_FALSE(registry->unregisterWidget(L("Nothing")));
    EXPECT_TRUE(log.contains("the id does not exist", lumo::debug::WARNING));
    // Counted after the earlier warnings, so the comparison below sees only what the lookup itself
    // might log.
    const int lines = int(log.lines.size());
    EXPECT_EQ(str(registry->getWidgetId(&stranger)), "");
    EXPECT_EQ(int(log.lines.size()), lines) << "asking for an unknown widget logs nothing";
    EXPECT_TRUE(registry->unregisterWidget(L("Second")));
}

TEST_F(WidgetRegistryTest, AWidgetDestroyedWhileRegisteredIsNeverHandedOut) {
    LogCapture log;
    auto* section = new gui::Widget(false, true);
    registry->registerWidget(section, L("Blur_FilterSection"));
    std::vector<gui::Widget*> removed;
    registry->widgetRemoved.connect([&](gui::Widget* w) { removed.push_back(w); });
    // Deletion alone must trigger the removal signal. Afterwards the pointer serves only as an
    // address to compare and is not dereferenced.
    delete section;
    EXPECT_EQ(removed, std::vector<gui::Widget*>{section});
    EXPECT_EQ(registry->getWidget(L("Blur_FilterSection")), nullptr);
    gui::Widget rebuilt(false, true);
    EXPECT_TRUE(registry->registerWidget(&rebuilt, L("Blur_FilterSection")))
        << "the id is free for the rebuilt panel";
    registry->unregisterWidget(L("Blur_FilterSection"));
}

TEST_F(WidgetRegistryTest, ContainersRegisterOnceAndRemoveWhatTheyRegistered) {
    gui::Widget a(false, true), b(false, true);
    {
        pc::WidgetIdContainer ids;
        EXPECT_TRUE(ids.registerWidget(&a, L("A")));
        LogCapture log;
        EXPECT_FALSE(ids.registerWidget(&b, L("A")));
        EXPECT_TRUE(log.lines.empty()) << "refused by the container itself";
        EXPECT_TRUE(ids.registerWidget(&b, L("B")));
        // Someone else takes "A" out: the container keeps it and reports the failure.
        registry->unregisterWidget(L("A"));
        // One missing id makes the result false but does not stop the sweep: "B" is still taken
        // out, and only "A" stays listed.
        EXPECT_FALSE(ids.unregisterAll());
        EXPECT_EQ(ids.ids(), std::vector<String>{L("A")});
        EXPECT_EQ(registry->getWidget(L("B")), nullptr);
        EXPECT_FALSE(ids.unregisterWidget(L("Other")));
    }
    pc::WidgetIdContainer ids;
    ids.registerWidget(&a, L("A"));
    EXPECT_TRUE(ids.unregisterWidget(L("A")));
    EXPECT_TRUE(ids.unregisterAll()) << "nothing left";
}

TEST_F(WidgetRegistryTest, TheRegistryListsWhatWasLeftWhenItGoes) {
    gui::Widget a(false, true), b(false, true);
    LogCapture log;
    {
        // Dies at the end of this block with two widgets still registered, which must produce a
        // single error. "Zoom" goes in first, yet the message lists "Alpha" before it, so the
        // order is by id and not by registration.
        pc::WidgetRegistry r;
        r.registerWidget(&b, L("Zoom"));
        r.registerWidget(&a, L("Alpha"));
    }
    const std::vector<std::string> errors = log.texts(lumo::debug::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    const std::string tail = " 'Alpha' 'Zoom'";
    EXPECT_EQ(errors[0].substr(errors[0].size() - tail.size()), tail);
    EXPECT_EQ(str(pc::makeFilterSectionId(L("Blur"))), "Blur_FilterSection");
    EXPECT_EQ(str(pc::makeSubwidgetId(L("Preset"), 3)), "Preset_subwidget_3");
}

TEST_F(WidgetRegistryTest, WithoutAControllerContainersRefuse) {
    gui::Widget a(false, true);
    // Emptying the fixture's reference leaves no application controller, and the container cannot
    // register without one.
    controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
    LogCapture log;
    pc::WidgetIdContainer ids;
    EXPECT_FALSE(ids.registerWidget(&a, L("A")));
    EXPECT_TRUE(log.contains("Application controller is nullptr"));
}

}  // namespace widget_registry_test
