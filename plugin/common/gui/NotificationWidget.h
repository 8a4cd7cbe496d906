#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Style.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// A transient panel over the preview that the notification area shows one at a time: it fades
// in, stays while it is relevant and fades out; `finished` reports the end of the fade-out.
class NotificationWidget : public gui::FrameLayout {
public:
    NotificationWidget();
    ~NotificationWidget() override;

    // Stops tracking and fades out over 0.3 seconds.
    void finish();

    // Left, top, right, bottom: the room the area keeps around it.
    const gui::Margins& margins() const { return _margins; }
    void setMargins(const gui::Margins& margins) { _margins = margins; }
    int alignment() const { return _alignment; }
    void setAlignment(int alignment) { _alignment = alignment; }

    // Called each time the widget is shown.
    virtual void onShown() {}
    virtual void stopTracking() {}
    void onVisibilityChanged(bool shown) override;

    util::Signal0 finished;

protected:
    gui::Margins _margins;
    int _alignment = 7;

private:
    util::Connection _finishConnection;
};

// Names a parameter being changed and shows its value, live, until the change ends.
class ParameterChangeNotification : public NotificationWidget {
public:
    explicit ParameterChangeNotification(const String& styleName);
    ~ParameterChangeNotification() override;

    void setTitle(const String& text);
    void setValueText(const String& text);
    String title() const { return _titleLabel.caption(); }
    String valueText() const { return _valueLabel.caption(); }
    // Kept until the notification dies or stops tracking.
    void addConnection(const ScopedConnection& connection);
    bool isTracking() const { return _tracking; }

    void styleChanged() override;
    void onShown() override;
    void stopTracking() override;

private:
    void fitParent();

    gui::Label _titleLabel;
    gui::Label _valueLabel;
    gui::FrameLayout _textFrame;
    String _styleName;
    bool _tracking = true;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
