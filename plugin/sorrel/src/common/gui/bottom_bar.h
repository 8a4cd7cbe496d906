#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/gui/base/BaseBottomBar.h"

namespace lumo::sorrel {

// The film product's bottom bar: the framework's bar with the image navigation, a help button
// whose menu also opens and closes instant help, and "SETTINGS..." on the settings button.
// GUI thread only.
class BottomBar : public plugin_common::BaseBottomBar {
public:
    // A new bar with its navigation refreshed from the controller's images.
    static util::SharedPtr<BottomBar> create();

    BottomBar();
};

}  // namespace lumo::sorrel
