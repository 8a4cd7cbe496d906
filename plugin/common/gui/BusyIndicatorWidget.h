#pragma once

#include <memory>
#include <vector>

#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::gui {
class Label;
class WaitIcon;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The "working" badge over the preview: a turning wait icon with a text beside it, dark or
// light after the preview's background, optionally on a translucent rounded box.
class BusyIndicatorWidget : public gui::Widget {
public:
    BusyIndicatorWidget(const String& text, double width, double height);
    ~BusyIndicatorWidget() override;

    // 0 and 1 give the dark look, 2 the light one; other values change nothing.
    void applyBackgroundColor(int color);
    void setBoxed(bool boxed);
    bool isBoxed() const { return _boxed; }
    void setIconPart(const String& part);
    void setLabelPart(const String& part);
    void setText(const String& text);
    gui::Label& label() const { return *_label; }
    gui::WaitIcon& waitIcon() const { return *_waitIcon; }

    Vec preferredSize() override;
    void paint(gui::Canvas& canvas) override;
    void onResize() override;

private:
    std::unique_ptr<gui::Label> _label;
    std::unique_ptr<gui::WaitIcon> _waitIcon;
    bool _boxed = false;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
