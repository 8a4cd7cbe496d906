/*
 * Connects a text field and two buttons to a sequence that holds the value. Button repeats and
 * arrow keys go through step, which first takes over typed text, then moves the sequence and
 * rewrites the field. Typed text also reaches the sequence on return and on loss of focus, while
 * the sequence's changed signal brings its new text back to the field. _updatingText marks text
 * set by the spinner itself, so that it is not read back as input.
 */
#include "gui/widgets/Spinner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

void place(Widget& w, const Widget::Vec& at) {
    w.setTransform(GuiTransform::fromTranslation(at));
}

}  // namespace

SpinnerLineEdit::SpinnerLineEdit(const String& partName)
    : LineEdit(partName, String(), String("Default"), String("DialogText"), String(), false) {}

bool SpinnerLineEdit::handleKey(const KeyEvent& event) {
    if (event.keyCode == KcUp) {
        upPressed.emit();
        return true;
    }
    if (event.keyCode == KcDown) {
        downPressed.emit();
        return true;
    }
    return LineEdit::handleKey(event);
}

Spinner::Spinner(const String& styleName, const String& downButtonPart, const String& upButtonPart,
                 const String& textFieldPart)
    : _upButton(upButtonPart, true),
      _downButton(downButtonPart, false),
      _styleName(styleName),
      _edit(textFieldPart) {
    addChild(&_upButton);
    addChild(&_downButton);
    addChild(&_edit);
    _upButton.setCaption(String("+"));
    _downButton.setCaption(String("-"));
    setAutoResize(true);

    _upButton.OnRepeat.connect([this](bool, double) { step(true); });
    _edit.upPressed.connect([this] { step(true); });
    _downButton.OnRepeat.connect([this](bool, double) { step(false); });
    _edit.downPressed.connect([this] { step(false); });
    _edit.OnReturn.connect([this] { commitText(); });
    _edit.OnFocusOut.connect([this] { commitText(); });
    _edit.OnTextChanged.connect([this](const String&) { textEdited.emit(); });
    _edit.OnFocusIn.connect([this] {
        if (_selectAllOnClick) {
            _edit.selectAll();
        }
    });
}

Spinner::~Spinner() {
    // The sequence is the caller's and can outlive the spinner, so its handler, which captures
    // this, has to go.
    if (_sequenceConnection.connected()) {
        _sequenceConnection.disconnect();
    }
    // The children are members and must leave the child list before they are destroyed.
    removeAllChildren();
}

void Spinner::setSequence(SpinnerSequence* sequence) {
    if (_sequenceConnection.connected()) {
        _sequenceConnection.disconnect();
    }
    _sequence = sequence;
    if (_sequence) {
        // The validator holds the bare sequence pointer, which is why a null sequence replaces it
        // with an empty one below.
        _edit.setValidator([sequence](const String& t) { return sequence->isValidText(t); });
        _sequenceConnection = _sequence->changed.connect([this] { updateText(); });
    } else {
        _edit.setValidator(LineEditPane::Validator());
    }
    updateTextWidth();
}

Widget::String Spinner::text() const {
    return _sequence ? _sequence->text() : String();
}

// Returns false without a sequence or when the text is refused. Unlike typed input, this path does
// not emit valueChanged.
bool Spinner::setText(const String& text) {
    return _sequence && _sequence->setFromText(text);
}

void Spinner::setToolTip(const String& text) {
    Control::setToolTip(text);
    _edit.setToolTip(text);
    _upButton.setToolTip(text);
    _downButton.setToolTip(text);
}

void Spinner::step(bool up) {
    if (!_sequence) {
        return;
    }
    // Typed text counts before the step: with a sequence that steps by 1, typing 12 over 5 and
    // pressing up gives 13. valueChanged is then emitted twice, once for the text and once for the
    // step.
    commitText();
    if (up) {
        _sequence->increment();
    } else {
        _sequence->decrement();
    }
    // Rewrites the field even if the sequence stayed at a limit, which also replaces refused text.
    updateText();
    valueChanged.emit();
}

void Spinner::commitText() {
    if (!_sequence || _updatingText) {
        return;
    }
    if (_sequence->setFromText(_edit.text())) {
        valueChanged.emit();
    }
}

void Spinner::updateText() {
    if (!_sequence) {
        return;
    }
    _updatingText = true;
    _edit.setText(_sequence->text(), true);
    _updatingText = false;
}

// Finds the field width that fits both ends of the range by setting each text in the real field
// and measuring it. The work is done on a clone, so the current value stays untouched, and
// updateText restores the shown text at the end.
void Spinner::updateTextWidth() {
    if (!_sequence || !style()) {
        return;
    }
    if (viewport()) {
        String suffix;
        if (_sequence->decimalPlaces() > 0) {
            // Room for the decimals: two places append ".88" to both measured texts.
            suffix = String(".") + String(std::string(size_t(_sequence->decimalPlaces()), '8'));
        }
        const std::unique_ptr<SpinnerSequence> probe(_sequence->clone());
        _updatingText = true;
        probe->setToMinimum();
        _edit.setText(probe->text() + suffix, false);
        const double atMinimum = _edit.preferredSize().x;
        probe->setToMaximum();
        _edit.setText(probe->text() + suffix, false);
        _textWidth = std::max(atMinimum, _edit.preferredSize().x);
        _updatingText = false;
    } else {
        // Takes what the buttons leave of the current width: 200 wide with 20 wide buttons gives
        // 160 when they flank the field and 180 when they are stacked.
        _textWidth = size().x - (_horizontal ? 2 : 1) * _buttonWidth;
    }
    // Called directly, since the text width can change while the spinner's own size does not.
    onResize();
    updateText();
}

Widget::Vec Spinner::preferredSize() {
    return Vec(_textWidth + _buttonWidth + (_horizontal ? _buttonWidth : 0),
               _edit.preferredSize().y);
}

void Spinner::onResize() {
    const double w = size().x, h = size().y;
    if (_horizontal) {
        place(_downButton, Vec(0, 0));
        place(_edit, Vec(_buttonWidth, 0));
        place(_upButton, Vec(w - _buttonWidth, 0));
        _downButton.resize(_buttonWidth, h);
        _upButton.resize(_buttonWidth, h);
    } else {
        // Rounding down keeps the buttons on whole units: a height of 21 gives two buttons of 10
        // and leaves the last row free.
        const double half = std::floor(h / 2);
        place(_edit, Vec(0, 0));
        place(_upButton, Vec(w - _buttonWidth, 0));
        place(_downButton, Vec(w - _buttonWidth, half));
        _upButton.resize(_buttonWidth, half);
        _downButton.resize(_buttonWidth, half);
    }
    _edit.resize(_textWidth, h);
}

void Spinner::childResized(Widget*) {
    updateAutoSize();
}

void Spinner::styleChanged() {
    const util::SharedPtr<Style>& s = style();
    if (!s) {
        return;
    }
    _buttonWidth = s->metric(_styleName, String("ButtonWidth"), 0);
    _horizontal = s->metric(_styleName, String("Horizontal"), 0) == 1;
    // Comes before updateAutoSize, because preferredSize is built from the text width computed
    // here.
    updateTextWidth();
    updateAutoSize();
}

}  // namespace lumo::gui
