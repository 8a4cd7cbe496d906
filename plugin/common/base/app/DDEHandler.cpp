#include "plugin/common/base/app/DDEHandler.h"

#include <string>

#include "eos/src/Mac/UniqueAppInstance.h"
#include "gui/Application.h"

namespace lumo::plugin_common {

DDEHandler::DDEHandler(const String& productName) : _alive(std::make_shared<int>(0)) {
    // The request comes on the claim's thread and is emitted on the GUI thread, where the
    // handler also ends: a call still queued when it has ended finds its token gone.
    const std::weak_ptr<int> alive = _alive;
    eos::InstanceClaim::Outcome outcome = eos::InstanceClaim::Outcome::Unavailable;
    _claim = eos::InstanceClaim::claim(
        std::string(productName.c_str()),
        [this, alive] {
            if (!gui::hasApplication()) {
                return;
            }
            gui::callInGuiThread([this, alive] {
                if (alive.lock()) {
                    bringToFront.emit();
                }
            });
        },
        &outcome);
    _otherInstance = outcome == eos::InstanceClaim::Outcome::OtherInstance;
}

DDEHandler::~DDEHandler() {
    _claim.reset();
}

}  // namespace lumo::plugin_common
