/*
 * Implements a panel that fades out and then reports it, and a version of it that shows a
 * parameter's title and value. finish() stops the tracking, starts the fade and emits `finished`
 * when the animation ends. The parameter version owns the connections that feed it and drops them
 * when tracking stops. If that happens before the panel has a parent, the fade is put off until
 * the panel is shown.
 */
#include "plugin/common/gui/NotificationWidget.h"

#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"

namespace lumo::plugin_common {

namespace {
const double kFadeSeconds = 0.3;
}

NotificationWidget::NotificationWidget() : FrameLayout(false, true) {
    setStylePart(String("HuD-dialog"));
}

NotificationWidget::~NotificationWidget() {
    if (_finishConnection.connected()) {
        _finishConnection.disconnect();
    }
}

void NotificationWidget::finish() {
    stopTracking();
    // A second call during the fade replaces the earlier listener, so one fade does not report its
    // end twice.
    if (_finishConnection.connected()) {
        _finishConnection.disconnect();
    }
    // A notification still waiting is not shown: it is finished again when its turn comes.
    if (!parent()) {
        return;
    }
    _finishConnection = OnAnimationEnded.connect([this](const gui::WidgetAnimationEvent&) {
        // The listener works once: it disconnects itself before emitting, so a later animation of
        // this widget does not report again.
        if (_finishConnection.connected()) {
            _finishConnection.disconnect();
        }
        finished.emit();
    });
    hide(new gui::LinearFadeAnimation(kFadeSeconds));
}

void NotificationWidget::onVisibilityChanged(bool shown) {
    if (shown) {
        onShown();
    }
}

ParameterChangeNotification::ParameterChangeNotification(const String& styleName)
    : _titleLabel(String("Default"), gui::Label::TextColor(1, 1, 1, 1), 1, false, false),
      _valueLabel(String("Default"), gui::Label::TextColor(1, 1, 1, 1), 1, false, false),
      _textFrame(false, false),
      _styleName(styleName) {
    // This first call puts the labels and the frame together even without a style; later calls
    // only apply new style values.
    styleChanged();
}

ParameterChangeNotification::~ParameterChangeNotification() {
    // With the flag down, a stopTracking() call made while the connections go returns at once.
    _tracking = false;
    _connections.clear();
    // The labels and the text frame are members, so they leave their parents before they are
    // destroyed.
    removeAllChildren();
    _textFrame.removeAllChildren();
}

void ParameterChangeNotification::fitParent() {
    if (parent()) {
        resize(parent()->size());
    }
}

void ParameterChangeNotification::setTitle(const String& text) {
    _titleLabel.setCaption(text);
    fitParent();
}

void ParameterChangeNotification::setValueText(const String& text) {
    _valueLabel.setCaption(text);
    fitParent();
}

void ParameterChangeNotification::addConnection(const ScopedConnection& connection) {
    _connections.push_back(connection);
}

void ParameterChangeNotification::onShown() {
    // Tracking may have ended while the notification waited in the queue, when finish() returned
    // early for want of a parent. Calling it again now starts the fade and frees the place for the
    // next one.
    if (!_tracking) {
        finish();
    }
}

void ParameterChangeNotification::stopTracking() {
    if (!_tracking) {
        return;
    }
    // The flag falls before the connections do, so isTracking() already answers false to code that
    // runs while they are dropped.
    _tracking = false;
    // Moved out first: dropping a connection may end a source that asks about this one.
    std::vector<ScopedConnection> dropped;
    dropped.swap(_connections);
    dropped.clear();
}

void ParameterChangeNotification::styleChanged() {
    FrameLayout::styleChanged();
    const util::SharedPtr<gui::Style> style =
        viewport() ? viewport()->style() : util::SharedPtr<gui::Style>();
    String textPart, fontName, drawPart;
    gui::Margins textMargin, notificationMargin;
    // Without a style the part names stay empty and the margins keep their defaults.
    if (style) {
        textPart = style->stringMetric(_styleName, String("TextPart"));
        fontName = style->stringMetric(_styleName, String("FontName"));
        drawPart = style->stringMetric(_styleName, String("DrawPart"));
        textMargin = style->margins(_styleName, String("TextMargin"), gui::Margins());
        notificationMargin =
            style->margins(_styleName, String("NotificationMargin"), gui::Margins());
    }
    setAutoResize(true);
    // Styles can change repeatedly; the parent checks here and below keep each child from being
    // added twice.
    if (_textFrame.parent() != this) {
        addWidget(&_textFrame, Top, 0, 0, 0, 0, 0);
    }
    setStylePart(drawPart);
    _textFrame.setAutoResize(true);
    _textFrame.setMargins(textMargin);
    if (_titleLabel.parent() != &_textFrame) {
        _textFrame.addWidget(&_titleLabel, Left, 0, 0, 0, 0, 0);
        _textFrame.addWidget(&_valueLabel, Right, 10, 0, 0, 0, 0);
    }
    for (gui::Label* label : {&_titleLabel, &_valueLabel}) {
        label->setStylePart(textPart);
        // An empty font name leaves the label's present font in place.
        if (fontName.length() != 0) {
            label->setFontName(fontName);
        }
        label->setAutoResize(true);
    }
    // Each style change overwrites what setMargins() and setAlignment() were given; the
    // notification area reads both values when it shows the widget.
    _margins = notificationMargin;
    _alignment = 7;
}

}  // namespace lumo::plugin_common
