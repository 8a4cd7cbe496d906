#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::eos {
class InstanceClaim;
}

namespace lumo::plugin_common {

// The one running instance of a stand-alone product: it holds the per-user claim on the
// product's internal name, so that a second start finds it. A second instance's request to come
// to the front arrives on the claim's thread and is emitted on the GUI thread. Nothing sends
// file lists here yet; `openFiles` is there for the hand-over of files that a later start names.
class DDEHandler {
public:
    using String = text::FastString<char>;

    // Claims `productName`; `claimed` answers whether this process holds it.
    explicit DDEHandler(const String& productName);
    ~DDEHandler();
    DDEHandler(const DDEHandler&) = delete;
    DDEHandler& operator=(const DDEHandler&) = delete;

    // Whether this process holds the name.
    bool claimed() const { return bool(_claim); }
    // True only when another running instance holds the name; a claim that cannot be made
    // here (no socket) is neither.
    bool otherInstanceRuns() const { return _otherInstance; }

    util::Signal1<std::vector<String>> openFiles;
    util::Signal0 bringToFront;

private:
    std::shared_ptr<int> _alive;
    std::unique_ptr<eos::InstanceClaim> _claim;
    bool _otherInstance = false;
};

}  // namespace lumo::plugin_common
