#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/gui/base/BaseBottomBar.h"

// The bottom bar of a product window inside the host: the framework's bar for one image, with
// BRUSH when the host can take the effect selectively. GUI thread only.
class PhotoshopBottomBar : public lumo::plugin_common::BaseBottomBar {
public:
    explicit PhotoshopBottomBar(bool helpSetting);
    ~PhotoshopBottomBar() override;

    static lumo::util::SharedPtr<PhotoshopBottomBar> create(bool withBrush, bool helpSetting);
    // The same finishing for a bar a product made of its own class.
    static void finishSetup(lumo::plugin_common::BaseBottomBar& bar, bool withBrush);
};
