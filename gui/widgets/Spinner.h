#pragma once
// The spin box: a text field between an up and a down button that steps through a value
// sequence. The values, their texts and limits and the reading of typed text belong to the
// sequence; the spinner arranges its parts, forwards the steps and keeps the text in step.

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Control.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/ScrollBar.h"

namespace lumo::gui {

class SpinnerSequence {
public:
    using String = text::FastString<char>;

    virtual ~SpinnerSequence() = default;

    // A new copy with the same value and limits, owned by the caller.
    virtual SpinnerSequence* clone() const = 0;
    virtual void increment() = 0;
    virtual void decrement() = 0;
    virtual void setToMinimum() = 0;
    virtual void setToMaximum() = 0;
    virtual bool isAtMinimum() const = 0;
    virtual bool isAtMaximum() const = 0;
    virtual void saveValue() = 0;
    virtual void restoreValue() = 0;
    virtual String text() const = 0;
    virtual int decimalPlaces() const = 0;
    virtual bool isValidText(const String& text) const = 0;
    // Whether the value was taken.
    virtual bool setFromText(const String& text) = 0;

    // Emitted when the value changes.
    util::Signal0 changed;
};

// The spinner's text field: the up and down arrows step instead of moving the caret.
class SpinnerLineEdit : public LineEdit {
public:
    explicit SpinnerLineEdit(const String& partName);

    util::Signal0 upPressed;
    util::Signal0 downPressed;

protected:
    bool handleKey(const KeyEvent& event) override;
};

class Spinner : public Control {
public:
    Spinner(const String& styleName, const String& downButtonPart, const String& upButtonPart,
            const String& textFieldPart);
    ~Spinner() override;

    // Emitted after every step and every accepted typed value.
    util::Signal0 valueChanged;
    // Emitted whenever the field's text changes.
    util::Signal0 textEdited;

    // The caller keeps the sequence, which must outlive the spinner or be replaced first.
    void setSequence(SpinnerSequence* sequence);
    String text() const;
    bool setText(const String& text);
    String editText() const { return _edit.text(); }
    bool isEditTextEmpty() const { return _edit.text().empty(); }
    void setSelectAllOnClick(bool on) { _selectAllOnClick = on; }

    void setToolTip(const String& text) override;
    Vec preferredSize() override;
    void onResize() override;
    void childResized(Widget* child) override;
    void styleChanged() override;

    ScrollButton& upButton() { return _upButton; }
    ScrollButton& downButton() { return _downButton; }
    SpinnerLineEdit& textField() { return _edit; }
    SpinnerSequence* sequence() const { return _sequence; }

protected:
    // As the up and the down button.
    void stepUp() { step(true); }
    void stepDown() { step(false); }

private:
    void step(bool up);
    void commitText();
    void updateText();
    void updateTextWidth();

    SpinnerSequence* _sequence = nullptr;
    ScrollButton _upButton;
    ScrollButton _downButton;
    String _styleName;
    SpinnerLineEdit _edit;
    bool _updatingText = false;
    bool _selectAllOnClick = false;
    double _textWidth = 0;
    double _buttonWidth = 0;
    bool _horizontal = false;
    util::Connection _sequenceConnection;
};

}  // namespace lumo::gui
