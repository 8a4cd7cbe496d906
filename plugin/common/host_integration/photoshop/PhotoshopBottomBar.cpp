#include "plugin/common/host_integration/photoshop/PhotoshopBottomBar.h"

PhotoshopBottomBar::PhotoshopBottomBar(bool helpSetting) : BaseBottomBar(false, helpSetting) {}

PhotoshopBottomBar::~PhotoshopBottomBar() = default;

lumo::util::SharedPtr<PhotoshopBottomBar> PhotoshopBottomBar::create(bool withBrush,
                                                                     bool helpSetting) {
    lumo::util::SharedPtr<PhotoshopBottomBar> bar(new PhotoshopBottomBar(helpSetting));
    finishSetup(*bar, withBrush);
    return bar;
}

// Without the image navigation there is nothing to refresh; only the brush is added.
void PhotoshopBottomBar::finishSetup(lumo::plugin_common::BaseBottomBar& bar, bool withBrush) {
    if (withBrush) {
        bar.addBrushButton();
    }
}
