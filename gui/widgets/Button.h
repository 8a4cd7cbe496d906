#pragma once

#include "gui/Event.h"
#include "gui/Font.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

// The base of every clickable element: it owns the interaction with the mouse and the
// keyboard focus, turns it into a style state that the style sheet paints ("normal" or
// "activated", then ".pressed", ".focused" or ".disabled", then ".hover"), shows an optional
// icon beside its caption, and reports everything through signals. A click is decided by the
// release point alone.
class Pusher : public CaptionControl {
public:
    enum IconPosition : int { IconLeft = 1, IconRight = 2, IconTop = 4, IconBottom = 8 };

    Pusher(const String& caption, const String& stylePart, const String& styleName,
           bool focusOnClick);

    util::Signal1<int> OnClick;
    util::Signal1<bool> OnCheckedChanged;
    util::Signal1<bool> OnUserChecked;
    util::Signal1<int> OnPress;
    util::Signal0 OnRelease;
    util::Signal0 OnMouseEnter;
    util::Signal0 OnMouseMove;
    util::Signal0 OnMouseLeave;
    util::Signal1<MouseEvent> OnMouseDragEvent;
    util::Signal1<MouseEvent> OnMouseDragStartEvent;
    util::Signal1<MouseEvent> OnMouseDragFinishEvent;
    util::Signal0 OnMouseDragStart;
    util::Signal0 OnMouseDragFinish;
    // Every drag step: the offset from the press point, and the press point.
    util::Signal2<Vec, Vec> OnMouseDrag;

    // Stores the icon and re-applies the automatic size; does not repaint.
    void setIcon(const String& iconPart, IconPosition position, int spacing);
    void setCaptionPart(const String& part);
    // Sets the widget's style part and reads the style again.
    void setStylePart(const String& part);
    void setStyleName(const String& name);
    String styleName() const { return _styleName; }
    // A state used verbatim while not empty; empty returns to the computed state.
    void setForcedState(const String& state);
    bool isPressed() const { return _pressed; }
    bool isChecked() const { return _checked; }
    bool isCheckable() const { return _checkable; }
    bool isHover() const { return _hover; }
    const Font::Ref& font() const { return _font; }

    Vec preferredSize() override;
    void paint(Canvas& canvas) override;
    bool onMouseMove(const MouseEvent& event) override;
    void onMouseEnter(const MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onMouseUp(const MouseButtonEvent& event) override;
    bool onDragStart(const MouseEvent& event) override;
    bool onDrag(const MouseEvent& event) override;
    bool onDragEnd(const MouseEvent& event) override;
    void onFocusIn() override { updateState(); }
    void onFocusOut() override { updateState(); }
    void updateStyleState() override { updateState(); }
    void styleChanged() override;

protected:
    void captionChanged() override;
    // After a mouse click toggled the checked state.
    virtual void userChecked() { OnUserChecked.emit(_checked); }
    // Whenever the checked state changed.
    virtual void checkedChanged() { OnCheckedChanged.emit(_checked); }
    // A completed click.
    virtual void click(int clickCount) { OnClick.emit(clickCount); }
    // Recomposes the style state and repaints when it changed.
    virtual void updateState();

    void setCheckable(bool on) { _checkable = on; }
    void setCheckedFlag(bool on) { _checked = on; }
    bool contains(const Vec& p) const {
        return p.x >= 0 && p.x < width() && p.y >= 0 && p.y < height();
    }
    double leftMargin() const { return _leftMargin; }
    double rightMargin() const { return _rightMargin; }
    double topMargin() const { return _topMargin; }
    double bottomMargin() const { return _bottomMargin; }

private:
    // Places the icon and the caption; false without a style or an icon.
    bool layoutIconAndCaption(Rect& icon, Rect& captionRect);
    Vec captionBounds() const;

    String _iconPart;
    int _iconPosition = IconLeft;
    int _iconSpacing = 0;
    String _captionPart;
    bool _checked = false;
    bool _checkable = false;
    bool _hover = false;
    Font::Ref _font;
    String _fontId;
    String _styleName;
    double _leftMargin = 0;
    double _topMargin = 0;
    double _rightMargin = 0;
    double _bottomMargin = 0;
    bool _pressed = false;
    String _forcedState;
};

// A push button that takes its preferred size; metrics from "Button".
class Button : public Pusher {
public:
    Button(const String& caption, const String& stylePart, bool focusOnClick);
};

// A push button whose caption wraps at word boundaries.
class MultiLineTextButton : public Pusher {
public:
    MultiLineTextButton(const String& caption, const String& stylePart, const String& styleName,
                        bool focusOnClick);

    Vec preferredSize() override { return preferredSizeFor(size()); }
    Vec preferredSizeFor(const Vec& bounds) override;
};

// A button that stays pressed in: a click toggles it.
class ToggleButton : public Pusher {
public:
    ToggleButton(const String& caption, const String& stylePart, const String& styleName,
                 bool focusOnClick);

    // These report a change through OnCheckedChanged, never through OnUserChecked.
    void setChecked(bool checked);
    void check() { setChecked(true); }
    void uncheck() { setChecked(false); }
    // Inverts the state and always reports it.
    void toggle();
    void setStylePartAndRepaint(const String& part);

protected:
    void userChecked() override;

private:
    void storeChecked(bool checked);
};

// A check box: a click toggles it; code sets it with or without a signal.
class Checkbox : public Pusher {
public:
    Checkbox(const String& caption, const String& stylePart, const String& styleName,
             bool focusOnClick);

    void setChecked(bool checked, bool emitSignal);
    void check() { setChecked(true, true); }
    void uncheck() { setChecked(false, true); }

protected:
    void userChecked() override;
};

// One of the radio buttons of the same class under one parent: a click checks it and
// unchecks the others; the mouse cannot uncheck it.
class RadioButton : public Checkbox {
public:
    RadioButton(const String& caption, const String& stylePart);

protected:
    void userChecked() override;
};

}  // namespace lumo::gui
