/*
 * Checks the notification area and the parameter notifications shown in it while an on-image
 * control is dragged. Notifications reach the area through a signal of the application controller;
 * it queues them, shows the front one and moves on when that one finishes. The move is deferred,
 * so tests call pump() before they look at the queue again. The later tests connect on-image
 * parameters to a small model, and starting or finishing a value change then posts or ends a
 * notification.
 */
#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterModel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/NotificationArea.h"
#include "plugin/common/gui/NotificationWidget.h"
#include "plugin/common/gui/filter_ui_util.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace notification_test {

using namespace gui_test_kit;
using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::ParameterDescription;
using lumo::util::SharedPtr;
using Notification = SharedPtr<pc::NotificationWidget>;

// Puts a notification area into the test panel and feeds it the way the program does, through the
// controller.
class NotificationTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        area.reset(pc::NotificationArea::create());
        root()->addChild(area.get());
        area->resize(400, 300);
    }
    void TearDown() override {
        // The area goes first, while the panel it is a child of still exists.
        area.reset();
        PanelTest::TearDown();
    }
    // The area is not called directly, so this also covers its connection to the controller's
    // signal.
    void post(const Notification& n) { controller->notificationPosted.emit(n); }
    Notification make(const char* title) {
        auto* n = new pc::ParameterChangeNotification(L("ParameterChangeNotification"));
        n->setTitle(L(title));
        return Notification(n);
    }
    std::string shownTitle() {
        // The cast gives null both when nothing is shown and when the notification is of another
        // type, and either case reads as "none".
        auto* n = dynamic_cast<pc::ParameterChangeNotification*>(area->shown().get());
        return n ? str(n->title()) : "none";
    }
    std::unique_ptr<pc::NotificationArea> area;
};

TEST_F(NotificationTest, TheAreaShowsOneAtATimeInTheOrderPosted) {
    gui::Widget sibling(false, true);
    root()->addChild(&sibling);
    // An empty reference is ignored and takes no place in the queue.
    post(Notification());
    EXPECT_EQ(area->queueSize(), 0u);
    const Notification first = make("first");
    const Notification second = make("second");
    post(first);
    post(second);
    EXPECT_EQ(shownTitle(), "first");
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(second->visible());
    EXPECT_EQ(root()->lastChild(), area.get()) << "in front while it shows something";

    // finish() only marks the end. The area is still inside the notification's signal at this
    // point, so it swaps to the next one in a later turn, which pump() runs.
    first->finish();
    EXPECT_EQ(shownTitle(), "first") << "the advance runs later, not inside the signal";
    pump();
    EXPECT_EQ(shownTitle(), "second");
    EXPECT_TRUE(second->visible());
    second->finish();
    pump();
    EXPECT_EQ(area->queueSize(), 0u);
    EXPECT_EQ(root()->firstChild(), area.get()) << "behind its siblings once empty";
    // The sibling is a local variable, so it is taken out of the tree before it is destroyed.
    root()->removeChild(&sibling);
}

TEST_F(NotificationTest, AChangeThatEndsWhileWaitingFadesInAndStraightOut) {
    const Notification first = make("first");
    const Notification waiting = make("waiting");
    post(first);
    post(waiting);
    waiting->finish();
    // The count includes the notification being shown, so one shown and one waiting make 2.
    EXPECT_EQ(area->queueSize(), 2u) << "a waiting notification is not taken out early";
    first->finish();
    // Two removals are due, and the second can begin only once the waiting notification has been
    // brought to the front, so the queue is run twice.
    pump();
    pump();
    EXPECT_EQ(area->queueSize(), 0u);
}

// A filter model of two parameters and an on-image parameter that stands for them.
class ParameterNotificationTest : public NotificationTest {
protected:
    void SetUp() override {
        NotificationTest::SetUp();
        model.addParameter(parameter("radius", "Radius", "12 px"));
        model.addParameter(parameter("angle", "Angle", "45°"));
        model.addParameter(parameter("empty", "Empty", ""));
        handle = SharedPtr<pc::OnImageParameter<1>>(new pc::OnImageParameter<1>);
    }
    FloatParameter* parameter(const char* name, const char* label, const char* text) {
        ParameterDescription d;
        d.label = L(label);
        auto* p = new FloatParameter(L(name), d, 0.5f);
        // The text is set by hand and is independent of the value 0.5, which lets the tests use
        // any wording, including none.
        p->setValueText(L(text));
        return p;
    }
    pc::ParameterChangeNotification* shown() {
        return dynamic_cast<pc::ParameterChangeNotification*>(area->shown().get());
    }
    lumo::filtermodule::ParameterModel model;
    SharedPtr<pc::OnImageParameter<1>> handle;
};

TEST_F(ParameterNotificationTest, EachDragOpensANotificationWithTheLiveValue) {
    // This call only connects the parameter to the control's signals; the notification itself is
    // made when a drag starts.
    pc::showParameterChangeNotification(L("radius"), &model, pc::connectorsOf(handle));
    EXPECT_EQ(area->queueSize(), 0u) << "nothing before the first drag";
    handle->StartValueChange();
    ASSERT_TRUE(shown());
    EXPECT_EQ(str(shown()->title()), "Radius");
    EXPECT_EQ(str(shown()->valueText()), "12 px");
    auto* radius = model.findParameter(L("radius"));
    // The text changes before the value does, so the update that follows the value change already
    // finds "20 px".
    radius->setValueText(L("20 px"));
    // The model hands out the base type. The cast is valid because parameter() above creates every
    // entry as a FloatParameter.
    static_cast<FloatParameter*>(radius)->value()->set(0.7f);
    EXPECT_EQ(str(shown()->valueText()), "20 px");
    handle->FinishValueChange();
    // After the drag ends, the notification stops following the parameter but remains in the area
    // until the queue is run.
    EXPECT_FALSE(shown()->isTracking());
    pump();
    EXPECT_EQ(area->queueSize(), 0u);
    // A second drag opens a new one.
    handle->StartValueChange();
    EXPECT_EQ(area->queueSize(), 1u);
    handle->FinishValueChange();
    pump();
    EXPECT_EQ(area->queueSize(), 0u);
}

TEST_F(ParameterNotificationTest, TextsAreJoinedAndTitlesMadeAsTheFormsSay) {
    // Fills a free-standing notification from the named parameters and returns its text, without
    // involving the area.
    const auto texts = [&](std::vector<const char*> names) {
        std::vector<lumo::filtermodule::ParameterBase*> ps;
        for (const char* n : names) {
            ps.push_back(model.findParameter(L(n)));
        }
        pc::ParameterChangeNotification n(L("ParameterChangeNotification"));
        pc::updateParameterChangeNotification(&n, ps);
        return str(n.valueText());
    };
    EXPECT_EQ(texts({"radius", "angle"}), "12 px, 45°");
    EXPECT_EQ(texts({"radius"}), "12 px");
    EXPECT_EQ(texts({"empty"}), "");
    // Empty texts keep their place, so two of them still leave the separator between them.
    EXPECT_EQ(texts({"empty", "empty"}), ", ");
    // Each parameter adds its name, its label in brackets and a trailing space.
    EXPECT_EQ(str(pc::debugNotificationTitle({model.findParameter(L("radius"))})),
              "debug: radius(Radius) ");

    auto pair = SharedPtr<pc::OnImageParameter<2>>(new pc::OnImageParameter<2>);
    // With two parameters neither label fits alone, so this form is given its title, and the value
    // text joins both in the order of the names.
    pc::showParameterChangeNotification(L("Position"), L("radius"), L("angle"), &model,
                                        pc::connectorsOf(pair));
    pair->StartValueChange();
    ASSERT_TRUE(shown());
    EXPECT_EQ(str(shown()->title()), "Position");
    EXPECT_EQ(str(shown()->valueText()), "12 px, 45°");
    pair->FinishValueChange();
    pump();
}

TEST_F(ParameterNotificationTest, MissingParametersConnectNothing) {
    LogCapture log;
    pc::showParameterChangeNotification(L("nothing"), &model, pc::connectorsOf(handle));
    // One known name is not enough: radius exists, but the missing second parameter keeps the
    // whole notification from being connected.
    pc::showParameterChangeNotification(L("T"), L("radius"), L("nothing"), &model,
                                        pc::connectorsOf(handle));
    pc::showParameterChangeNotification(L("radius"), nullptr, pc::connectorsOf(handle));
    // All three calls above used this control, so a single drag would reveal any connection they
    // had made.
    handle->StartValueChange();
    EXPECT_EQ(area->queueSize(), 0u);
    // One message comes from the single form and one from the second name of the pair; the null
    // model is reported separately.
    EXPECT_EQ(log.count("\"param\""), 2);
    EXPECT_EQ(log.count("\"model\""), 1);
    handle->FinishValueChange();
}

TEST_F(ParameterNotificationTest, TheDebugNotificationNeedsTheDeveloperSetting) {
    for (bool on : {false, true}) {
        configuration->setProperty(L("INTERN"), L("OnImageControlDebugging"), on, true);
        // A new on-image parameter for each round, so that connections from one round cannot
        // affect the next.
        auto h = SharedPtr<pc::OnImageParameter<1>>(new pc::OnImageParameter<1>);
        pc::showDebugParameterNotification(L("radius"), &model, pc::connectorsOf(h));
        h->StartValueChange();
        EXPECT_EQ(area->queueSize(), on ? 1u : 0u);
        h->FinishValueChange();
        pump();
    }
    configuration = SharedPtr<pc::Configuration>();
    // Without a configuration the setting cannot be read, and debugging counts as off.
    EXPECT_FALSE(pc::isOnImageControlDebuggingEnabled());
}

TEST_F(ParameterNotificationTest, ANotificationWhoseSourceGoesMidDragEndsAndFreesTheArea) {
    pc::showParameterChangeNotification(L("radius"), &model, pc::connectorsOf(handle));
    handle->StartValueChange();
    ASSERT_EQ(area->queueSize(), 1u);
    // The control and its on-image parameter are destroyed in the middle of the drag.
    handle = SharedPtr<pc::OnImageParameter<1>>();
    // FinishValueChange() was not called for this drag. Unless the loss of the source ended the
    // notification, it would stay at the front of the queue and block every later one.
    pump();
    EXPECT_EQ(area->queueSize(), 0u);
    // Later notifications still show.
    auto other = SharedPtr<pc::OnImageParameter<1>>(new pc::OnImageParameter<1>);
    pc::showParameterChangeNotification(L("angle"), &model, pc::connectorsOf(other));
    other->StartValueChange();
    ASSERT_TRUE(shown());
    EXPECT_EQ(str(shown()->title()), "Angle");
    other->FinishValueChange();
    pump();
}

}  // namespace notification_test
