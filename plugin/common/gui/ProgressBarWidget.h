#pragma once

#include <memory>

#include "gui/Widget.h"

namespace lumo::gui {
class Label;
class WaitIcon;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The progress indicator that covers the product window during a long task: a centred bar
// of `widthRatio` of the widget's width with a text and running dots above its line. A shown
// bar keeps the keyboard focus and swallows every key.
class ProgressBarWidget : public gui::Widget {
public:
    explicit ProgressBarWidget(double widthRatio);
    ~ProgressBarWidget() override;

    void setText(const String& text);
    // 0 to 1.
    void setProgress(double value);
    void reset();
    void setWidthRatio(double value);

    const String& text() const { return _text; }
    const String& dotText() const { return _dotText; }
    double progress() const { return _progress; }
    double widthRatio() const { return _widthRatio; }
    gui::Label& textLabel() const { return *_textLabel; }
    gui::Label& dotLabel() const { return *_dotLabel; }
    // Advances the running dots to state `state` (taken modulo 3).
    void setDotState(int state);

    void paint(gui::Canvas& canvas) override;
    void onResize() override;
    bool onKeyDown(const gui::KeyEvent&) override { return true; }
    bool onKeyUp(const gui::KeyEvent&) override { return true; }
    void onFocusIn() override;
    void onFocusOut() override;
    void onVisibilityChanged(bool visible) override;

private:
    std::unique_ptr<gui::Label> makeLabel();
    void layout();
    double barWidth() const;
    // The line's rectangle in widget coordinates and the filled part's width.
    Rect lineRect() const;
    double filledWidth() const;
    double barTop() const;

    String _text;
    String _dotText;
    double _progress = 0.0;
    double _widthRatio;
    unsigned _dotState = 0;
    bool _keepFocus = false;
    std::unique_ptr<gui::Label> _textLabel;
    std::unique_ptr<gui::Label> _dotLabel;
    std::unique_ptr<gui::WaitIcon> _waitIcon;
};

}  // namespace lumo::plugin_common
