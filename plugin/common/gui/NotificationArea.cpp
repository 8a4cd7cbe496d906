/*
 * Queues posted notifications and shows the front one until it reports that it has finished. A
 * post to an empty queue raises the area and shows the widget; later posts only wait. The finished
 * signal schedules a step on the GUI thread, which removes the front widget and shows the next
 * one, or sends the area to the back when none is left.
 */
#include "plugin/common/gui/NotificationArea.h"

#include <vector>

#include "gui/Application.h"
#include "gui/LinearFadeAnimation.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/NotificationWidget.h"

namespace lumo::plugin_common {

namespace {

class NotificationAreaImpl : public NotificationArea {
public:
    NotificationAreaImpl() {
        const auto controller = ApplicationController::getInstance();
        if (controller) {
            _connections.push_back(scoped(controller->notificationPosted.connect(
                [this](const util::SharedPtr<NotificationWidget>& n) { post(n); })));
        }
    }
    ~NotificationAreaImpl() override {
        *_alive = 0;
        // Posts and finish reports are cut off before the children and the queue they work on are
        // taken apart.
        _connections.clear();
        _finishedConnection = ScopedConnection();
        removeAllChildren();
        _queue.clear();
    }

    size_t queueSize() const override { return _queue.size(); }
    util::SharedPtr<NotificationWidget> shown() const override {
        return _queue.empty() ? util::SharedPtr<NotificationWidget>() : _queue.front();
    }

private:
    void post(const util::SharedPtr<NotificationWidget>& notification) {
        if (notification.isNull()) {
            return;
        }
        _queue.push_back(notification);
        // Posting A, B and C in a row shows A at size 1; B and C raise the size to 2 and 3 and
        // wait for advance().
        if (_queue.size() == 1) {
            bringToFront();
            showFirst();
        }
    }

    void showFirst() {
        const util::SharedPtr<NotificationWidget>& n = _queue.front();
        NotificationWidget* widget = n.get();
        // The deferred step carries a raw `this`; the weak pointer tells it whether the area,
        // which owns `_alive`, still exists.
        util::WeakSharedPtr<int> alive(_alive);
        // The step runs later on the main loop, never inside the finished signal.
        _finishedConnection = scoped(n->finished.connect([this, widget, alive] {
            gui::callInGuiThread([this, widget, alive] {
                if (!alive.lock().isNull()) {
                    advance(widget);
                }
            });
        }));
        n->hide();
        setClientWidget(n.get(), 0, 0, 0, 0, n->alignment());
        const gui::Margins& m = n->margins();
        setMargins(m);
        n->show(new gui::LinearFadeAnimation(0.3));
    }

    void advance(NotificationWidget* finished) {
        LUMO_ASSERT(!_queue.empty());
        // A late step for a widget that has already left the front must not remove the one that
        // took its place.
        if (_queue.empty() || _queue.front().get() != finished) {
            return;
        }
        _finishedConnection = ScopedConnection();
        // This copy keeps the widget alive between its removal from the queue and removeChild().
        const util::SharedPtr<NotificationWidget> done = _queue.front();
        _queue.erase(_queue.begin());
        removeChild(done.get());
        if (!_queue.empty()) {
            showFirst();
        } else {
            sendToBack();
        }
    }

    std::vector<util::SharedPtr<NotificationWidget>> _queue;
    std::vector<ScopedConnection> _connections;
    ScopedConnection _finishedConnection;
    util::SharedPtr<int> _alive{new int(1)};
};

}  // namespace

NotificationArea* NotificationArea::create() {
    return new NotificationAreaImpl;
}

}  // namespace lumo::plugin_common
