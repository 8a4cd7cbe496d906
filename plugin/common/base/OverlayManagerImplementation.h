#pragma once

#include <deque>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/OverlayManager.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

class ApplicationController;

// The overlay stack of one application controller. When the controller's image goes away the
// current front list is announced again, so that the image widgets hand it out anew.
class OverlayManagerImplementation : public OverlayManager {
public:
    static util::SharedPtr<OverlayManager> create(ApplicationController& controller);
    ~OverlayManagerImplementation() override;
    OverlayManagerImplementation(const OverlayManagerImplementation&) = delete;
    OverlayManagerImplementation& operator=(const OverlayManagerImplementation&) = delete;

    Id pushOverlayList(const ControlList& controls) override;
    void removeOverlayList(Id id) override;
    void pushOverlayListToFront(Id id) override;
    Id frontOverlayListId() override;
    util::Connection connectFrontListChanged(
        const util::Function1<void, ControlList>& slot) override;

private:
    explicit OverlayManagerImplementation(ApplicationController& controller);

    struct Entry {
        Id id;
        ControlList controls;
    };

    ControlList frontList() const;
    std::deque<Entry>::iterator find(Id id);
    void announce(const ControlList& controls);
    void imageAvailabilityChanged(bool available);

    Id _counter = 0;
    util::Signal1<ControlList> _frontListChanged;
    std::deque<Entry> _entries;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
