/*
 * Exercises the controller's shared state through a test subclass: its process-wide registration,
 * its starting values, the text forms of its observable properties and the order in which it lets
 * go of its parts. Failures the controller reports rather than throws are counted in a captured
 * log, by the text of the failed condition. Registration is shared by the whole process, so a
 * controller has to be gone before another can register, and the cases drop theirs when they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/FilterModuleManager.h"
#include "plugin/common/base/OverlayManager.h"
#include "plugin/common/base/tests/TestController.h"

namespace plugin_application_controller_test {

using lumo::plugin_common::ApplicationController;
using lumo::util::SharedPtr;
using plugin_base_testing::TestController;
using String = ApplicationController::String;
using Vec = ApplicationController::Vec;

std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

// The registration doesn't keep a controller alive, so ownership stays with the shared pointers
// held here. The first check also relies on no earlier case having left a live controller behind.
TEST(ApplicationControllerTest, RegistrationHoldsOneLiveControllerAndForgetsADeadOne) {
    EXPECT_TRUE(ApplicationController::getInstance().isNull());
    {
        // Registering null is reported in the log and doesn't throw, and it leaves the
        // registration empty.
        LogCapture log;
        ApplicationController::setInstance(SharedPtr<ApplicationController>());
        EXPECT_EQ(log.count("\"newInstance\""), 1);
        EXPECT_TRUE(ApplicationController::getInstance().isNull());
    }
    SharedPtr<ApplicationController> first(new TestController);
    ApplicationController::setInstance(first);
    EXPECT_EQ(ApplicationController::getInstance().get(), first.get());
    // Registering the same controller again is harmless.
    ApplicationController::setInstance(first);
    {
        // A second live controller is refused: widgets made for the first keep talking to it.
        LogCapture log;
        SharedPtr<ApplicationController> second(new TestController);
        // The refusal is both logged and thrown, and it comes before the registration is touched,
        // so the first controller is still found afterwards.
        EXPECT_THROW(ApplicationController::setInstance(second), lumo::Exception);
        EXPECT_EQ(log.count("\"!_instance.lock()\""), 1);
        EXPECT_EQ(ApplicationController::getInstance().get(), first.get());
    }
    // Dropping this reference destroys the controller, and the lookup then gives null instead of a
    // dangling pointer.
    first = SharedPtr<ApplicationController>();
    EXPECT_TRUE(ApplicationController::getInstance().isNull());
    // Once the first is gone a new run may register.
    SharedPtr<ApplicationController> next(new TestController);
    ApplicationController::setInstance(next);
    EXPECT_EQ(ApplicationController::getInstance().get(), next.get());
}

TEST(ApplicationControllerTest, StartsWithTheDocumentedValuesAndEmitsNothingForEqualSets) {
    TestController c;
    EXPECT_EQ(c.backgroundColor.get(), ApplicationController::White);
    EXPECT_EQ(c.pinToolState.get(), ApplicationController::Pinned);
    EXPECT_EQ(c.mouseOverState.get(), ApplicationController::OutsideEditPane);
    // Collecting addresses lets one loop check all the flags; the pointers refer to values inside
    // the controller and are good only while it lives.
    for (const bool* flag :
         {&c.addControlPointActive.get(), &c.addControlPointActive2.get(), &c.imageAvailable.get(),
          &c.rightPanelCollapsed.get(), &c.leftPanelCollapsed.get(), &c.compareButtonPressed.get(),
          &c.controlPointActive.get(), &c.showClippedShadows.get(), &c.showClippedHighlights.get(),
          &c.helpPanelShown.get()}) {
        EXPECT_FALSE(*flag);
    }
    EXPECT_EQ(c.currentImageIndex.get(), 0u);
    EXPECT_EQ(c.imageCount.get(), 0u);
    EXPECT_EQ(c.zoomFactor.get(), 0.0);
    EXPECT_EQ(c.zoomCenter.get(), Vec(0, 0));
    EXPECT_EQ(c.mouseImagePosition.get(), Vec(0, 0));
    EXPECT_EQ(c.expandedFilterSection.get(), 0);
    EXPECT_TRUE(c.previewMode.get().isNull());
    EXPECT_TRUE(c.imageHandler.get().isNull());
    EXPECT_TRUE(c.commandManager.get().isNull());
    EXPECT_TRUE(c.filterModuleList.get().empty());
    EXPECT_TRUE(c.overlayManager.isNull());
    EXPECT_EQ(c.historyStateName.get().length(), 0u);
    // Unlike the flags above, this one starts out true.
    EXPECT_TRUE(c.replacingFilterList);

    int changes = 0;
    c.zoomCenter.changed().connect([&] { ++changes; });
    // The point equals the starting value, so the counter must stay at 0; the next set differs in
    // one coordinate and raises it to 1.
    c.zoomCenter.set(Vec(0, 0));
    EXPECT_EQ(changes, 0);
    c.zoomCenter.set(Vec(1, 0));
    EXPECT_EQ(changes, 1);
}

TEST(ApplicationControllerTest, StoredBackgroundNumbersOutsideTheColoursReadAsGray) {
    const struct {
        int stored;
        ApplicationController::BackgroundColor expected;
    } cases[] = {{0, ApplicationController::White},
                 {1, ApplicationController::Gray},
                 {2, ApplicationController::Black},
                 {3, ApplicationController::Gray},
                 {-1, ApplicationController::Gray}};
    for (const auto& k : cases) {
        EXPECT_EQ(ApplicationController::backgroundColorFromNumber(k.stored), k.expected)
            << k.stored;
    }
}

TEST(ApplicationControllerTest, ValuesHaveTheirTextForms) {
    TestController c;
    const struct {
        // Parts are separated by a colon. A missing second part reads as 0, so "3" gives (3, 0),
        // and a surplus part is dropped, so "1:2:3" gives (1, 2).
        const char* in;
        Vec expected;
    } vectors[] = {{"1.5:2", Vec(1.5, 2)}, {"3", Vec(3, 0)}, {"1:2:3", Vec(1, 2)}};
    for (const auto& k : vectors) {
        c.mouseImagePosition.fromString(String(std::string(k.in)));
        EXPECT_EQ(c.mouseImagePosition.get(), k.expected) << k.in;
    }
    c.zoomCenter.set(Vec(0.25, -4));
    EXPECT_EQ(text(c.zoomCenter.toString()), "0.25:-4");
    // One third comes out with six digits, whereas 0.25 above gets no padding zeros, so a value
    // written as text may lose precision.
    c.zoomFactor.set(1.0 / 3.0);
    EXPECT_EQ(text(c.zoomFactor.toString()), "0.333333");
    c.helpPanelShown.fromString(String(std::string("true")));
    EXPECT_TRUE(c.helpPanelShown.get());
    EXPECT_EQ(text(c.helpPanelShown.toString()), "true");
    c.expandedFilterSection.fromString(String(std::string("-1")));
    EXPECT_EQ(c.expandedFilterSection.get(), -1);

    // Types without a text form report it: an empty text, and a reset value when read.
    LogCapture log;
    // Starting from 7 makes the reset visible: reading "5" gives neither 5 nor the old 7, but 0.
    c.imageCount.set(7);
    EXPECT_EQ(c.imageCount.toString().length(), 0u);
    c.imageCount.fromString(String(std::string("5")));
    EXPECT_EQ(c.imageCount.get(), 0u);
    // Black is set first because White is also the starting value. The text "2" isn't taken as the
    // stored number for Black; the property falls back to White.
    c.backgroundColor.set(ApplicationController::Black);
    c.backgroundColor.fromString(String(std::string("2")));
    EXPECT_EQ(c.backgroundColor.get(), ApplicationController::White);
    // One report comes from writing the count as text and two from reading the count and the
    // colour.
    EXPECT_EQ(log.count("There is no implementation!"), 3);

    // Assigning across types is refused and changes nothing.
    EXPECT_FALSE(c.imageCount.assignFrom(c.zoomFactor, false));
    EXPECT_EQ(log.count("\"val\""), 1);
    TestController other;
    other.zoomFactor.set(2.5);
    // Between properties of the same type the value is copied, even when they belong to different
    // controllers.
    EXPECT_TRUE(c.zoomFactor.assignFrom(other.zoomFactor, false));
    EXPECT_EQ(c.zoomFactor.get(), 2.5);
}

// An overlay manager that notes what the controller still holds when it goes.
class WatchingOverlayManager : public lumo::plugin_common::OverlayManager {
public:
    // Keeps references only, so the controller's members and the log must still be usable when
    // this object is destroyed.
    WatchingOverlayManager(ApplicationController& c, std::vector<std::string>& log)
        : _c(c), _log(log) {}
    // The controller owns this object, so this runs during the controller's own destruction. A
    // history that is still set proves that the overlay manager is released before it.
    ~WatchingOverlayManager() override {
        _log.push_back(_c.commandManager.get().isNull() ? "overlay manager after history"
                                                        : "overlay manager first");
    }
    Id pushOverlayList(const ControlList&) override { return 0; }
    void removeOverlayList(Id) override {}
    void pushOverlayListToFront(Id) override {}
    Id frontOverlayListId() override { return 0; }
    lumo::util::Connection connectFrontListChanged(
        const lumo::util::Function1<void, ControlList>&) override {
        return lumo::util::Connection();
    }

private:
    ApplicationController& _c;
    std::vector<std::string>& _log;
};

TEST(ApplicationControllerTest, DestructionReleasesInOrderAndTellsTheObservers) {
    // Declared outside the inner block, so that the log outlives the controller, whose destruction
    // writes to it.
    std::vector<std::string> log;
    // This outside reference is held on purpose: the controller expects to be the last owner of
    // its module manager and reports it when it isn't.
    SharedPtr<lumo::filtermodule::FilterModuleManager> stillHeld(
        new lumo::filtermodule::FilterModuleManager);
    SharedPtr<lumo::util::CommandManager> history(new lumo::util::CommandManager);
    LogCapture captured;
    {
        TestController c;
        c.overlayManager =
            SharedPtr<lumo::plugin_common::OverlayManager>(new WatchingOverlayManager(c, log));
        c.filterModuleManager = stillHeld;
        // Set before the observer is connected, so this change isn't logged and the one entry
        // expected later comes from destruction.
        c.commandManager.set(history);
        // The observers of the history see it emptied while the rest of the state stands.
        c.commandManager.changed().connect([&] {
            // At this moment the centre must still read (2, 3) and the overlay manager must
            // already be null; otherwise the other text lands in the log and the comparison below
            // fails.
            log.push_back(c.zoomCenter.get() == Vec(2, 3) && c.overlayManager.isNull()
                              ? "history emptied"
                              : "history emptied too late");
        });
        // Differs from the starting (0, 0), so a centre that was reset or destroyed too early
        // would be noticed.
        c.zoomCenter.set(Vec(2, 3));
    }
    // Comparing the whole list checks the order and also that the history's observer is told
    // exactly once.
    EXPECT_EQ(log, (std::vector<std::string>{"overlay manager first", "history emptied"}));
    EXPECT_EQ(captured.count("\"filterModuleManager.unique()\""), 1);
    // With the controller gone, the test's pointers are the sole owners again, so neither object
    // was leaked by a leftover reference.
    EXPECT_TRUE(stillHeld.unique());
    EXPECT_TRUE(history.unique());
}

}  // namespace plugin_application_controller_test
