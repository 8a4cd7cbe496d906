#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/host_integration/photoshop/PhotoshopBottomBar.h"

namespace lumo::sorrel {

// The film product's bottom bar inside the host: SETTINGS... and a help button with its menu.
class BottomBarPhotoshop : public PhotoshopBottomBar {
public:
    BottomBarPhotoshop();
    ~BottomBarPhotoshop() override;
};

// A set-up bar, with BRUSH when `withBrush`.
util::SharedPtr<plugin_common::BaseBottomBar> createBottomBar(bool withBrush);

}  // namespace lumo::sorrel
