#pragma once

#include <vector>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::guiext {

// Hands items that engine threads report to a handler on the GUI thread (the dispatcher's
// OpenGL thread) without waiting for it: `post` appends under a lock and queues one OpenGL job
// while none is pending, so a burst of reports costs the GUI thread one call. The queued job
// holds the inbox weakly, and `close` (on the GUI thread, before the handler's owner goes)
// drops the handler, so a job or a slot call still under way never reaches a destroyed owner.
// With `latestOnly` a report replaces the pending one instead of joining it.
template <class Item>
class GuiInbox {
public:
    using Handler = lumo::util::Function1<void, const std::vector<Item>&>;
    using Ptr = lumo::util::SharedPtr<GuiInbox>;

    static Ptr create(const Handler& handler, bool latestOnly) {
        Ptr inbox(new GuiInbox(handler, latestOnly));
        inbox->_self = inbox;
        return inbox;
    }
    GuiInbox(const GuiInbox&) = delete;
    GuiInbox& operator=(const GuiInbox&) = delete;

    // Any thread.
    void post(const Item& item) {
        bool queue = false;
        {
            Lock lock(_mutex);
            if (!_handler) {
                return;
            }
            if (_latestOnly) {
                _pending.clear();
            }
            _pending.push_back(item);
            queue = !_queued;
            _queued = true;
        }
        if (queue) {
            const lumo::util::WeakSharedPtr<GuiInbox> weak = _self;
            lumo::thread::JobDispatcher::getDefault()->addJob(
                lumo::util::Function0<void>([weak] {
                    if (const Ptr inbox = weak.lock()) {
                        inbox->deliver();
                    }
                }),
                lumo::thread::JobDispatcher::OpenGLJob, lumo::util::Function0<void>());
        }
    }
    // GUI thread: nothing is delivered any more.
    void close() {
        Lock lock(_mutex);
        _handler = Handler();
        _pending.clear();
    }
    bool pending() const {
        Lock lock(_mutex);
        return !_pending.empty();
    }

private:
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    GuiInbox(const Handler& handler, bool latestOnly)
        : _handler(handler), _latestOnly(latestOnly) {}

    // GUI thread, where `close` runs too: the handler cannot go while it is called.
    void deliver() {
        std::vector<Item> items;
        Handler handler;
        {
            Lock lock(_mutex);
            items.swap(_pending);
            handler = _handler;
            _queued = false;
        }
        if (handler && !items.empty()) {
            handler(items);
        }
    }

    mutable lumo::thread::Mutex _mutex;
    Handler _handler;
    std::vector<Item> _pending;
    bool _queued = false;
    bool _latestOnly;
    lumo::util::WeakSharedPtr<GuiInbox> _self;
};

}  // namespace lumo::guiext
