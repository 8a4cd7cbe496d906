#pragma once

#include "plugin/common/gui/base/BaseWindowForm.h"

namespace lumo::photoshop {
class PhotoshopFilterInterface;
}

namespace lumo::sorrel {

// The film product's window form inside the host: its bottom bar offers BRUSH when the host
// can take the effect on another layer and the layer is no smart object.
class OrlenWindowFormPhotoshop : public plugin_common::BaseWindowForm {
public:
    // `host` is borrowed; it outlives the form.
    explicit OrlenWindowFormPhotoshop(photoshop::PhotoshopFilterInterface* host);
    ~OrlenWindowFormPhotoshop() override;

protected:
    WidgetPtr createBottomBar() override;

private:
    photoshop::PhotoshopFilterInterface* _host;
};

}  // namespace lumo::sorrel
