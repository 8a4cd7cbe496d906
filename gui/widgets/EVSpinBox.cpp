/*
 * Counts exposure values in whole index steps, so stepping gathers no rounding error, and converts
 * an index to text or a float when asked. The sequence keeps the index in its range and announces
 * changes; the spin box listens to the spinner's valueChanged and passes the value on as a float.
 * Typed text takes its own path: it is checked as whole stops, then turned into an index.
 */
#include "gui/widgets/EVSpinBox.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

namespace {

// ⅓, ½ and ⅔ in UTF-8.
const char* const kFractions[4] = {"", "\xE2\x85\x93", "\xC2\xBD", "\xE2\x85\x94"};

// Stored values of at most 15 stops need few digits; longer texts could not be read safely.
constexpr size_t kMaxDigits = 6;

// The whole number of a text of digits with an optional leading "-"; false for anything else.
bool parseWholeStops(const std::string& t, int& number) {
    const size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
    if (t.size() - start > kMaxDigits ||
        t.find_first_not_of("0123456789", start) != std::string::npos) {
        return false;
    }
    // An empty text or a lone "-" is caught here because std::stoi throws when it finds no digits.
    // The digit limit above keeps the number within an int.
    number = t.size() == start ? 0 : std::stoi(t.substr(start));
    if (start == 1) {
        number = -number;
    }
    return true;
}

}  // namespace

EVStringSequence::EVStringSequence(int index, int minimum, int maximum)
    : _index(index), _minimum(minimum), _maximum(maximum) {}

void EVStringSequence::setIndex(int index) {
    if (index != _index) {
        _index = index < _minimum ? _minimum : std::min(index, _maximum);
    }
    changed.emit();
}

SpinnerSequence* EVStringSequence::clone() const {
    auto* copy = new EVStringSequence(_index, _minimum, _maximum);
    // The constructor starts the saved index at 0, so without this line restoreValue() on the copy
    // would lose the saved position.
    copy->_savedIndex = _savedIndex;
    return copy;
}

void EVStringSequence::increment() {
    setIndex(std::min(_index + 1, _maximum));
}

void EVStringSequence::decrement() {
    setIndex(std::max(_index - 1, _minimum));
}

void EVStringSequence::setToMinimum() {
    setIndex(_minimum);
}

void EVStringSequence::setToMaximum() {
    setIndex(_maximum);
}

SpinnerSequence::String EVStringSequence::textOf(int index) {
    // Division and remainder both round towards zero, so the two carry the same sign: -5 gives -1
    // and -1, shown as "-1 ⅓".
    const int n = index / 4;
    const int r = index % 4;
    const char* fraction = kFractions[r < 0 ? -r : r];
    std::string t;
    if (r == 0) {
        t = std::to_string(n);
    } else if (n == 0) {
        // A whole part of 0 has no sign of its own, so -1 gets its "-" here; a positive fraction
        // gets a space in that place.
        t = std::string(index > 0 ? " " : "-") + fraction;
    } else {
        t = std::to_string(n) + " " + fraction;
    }
    return String(t);
}

// The negative cases are needed because the remainder keeps the sign: -6 is -1 with remainder -2,
// hence -1 - 0.5 = -1.5.
float EVStringSequence::valueOf(int index) {
    const int w = index / 4;
    switch (index % 4) {
        case 1:
            return float(w) + 0.3333333f;
        case 2:
            return float(w) + 0.5f;
        case 3:
            return float(w) + 0.6666666f;
        case -1:
            return float(w) - 0.3333333f;
        case -2:
            return float(w) - 0.5f;
        case -3:
            return float(w) - 0.6666666f;
        default:
            return float(w);
    }
}

SpinnerSequence::String EVStringSequence::text() const {
    return textOf(_index);
}

float EVStringSequence::evValue() const {
    return valueOf(_index);
}

bool EVStringSequence::isValidText(const String& text) const {
    int number = 0;
    if (!parseWholeStops(std::string(text.data(), text.length()), number)) {
        return false;
    }
    // The limits are indices, not stops. With a range of -12 to 12, "3" becomes 12 and passes,
    // while "4" becomes 16 and is refused.
    return 4 * number >= _minimum && 4 * number <= _maximum;
}

// A refused text leaves the index alone. Unlike setIndex(), this emits no `changed` itself.
bool EVStringSequence::setFromText(const String& text) {
    if (!isValidText(text)) {
        return false;
    }
    int number = 0;
    parseWholeStops(std::string(text.data(), text.length()), number);
    _index = std::clamp(4 * number, -60, 60);
    return true;
}

EVSpinBox::EVSpinBox(const String& styleName, const String& downButtonPart,
                     const String& upButtonPart, const String& textFieldPart)
    : Spinner(styleName, downButtonPart, upButtonPart, textFieldPart) {
    valueChanged.connect([this] {
        // With no sequence, or one of another kind, there is no exposure value and nothing is
        // emitted.
        if (EVStringSequence* s = evSequence()) {
            evChanged.emit(s->evValue());
        }
    });
}

EVSpinBox::~EVSpinBox() = default;

EVStringSequence* EVSpinBox::evSequence() const {
    return dynamic_cast<EVStringSequence*>(sequence());
}

void EVSpinBox::setIndex(int index) {
    EVStringSequence* s = evSequence();
    if (!s) {
        LUMO_FAIL("sequence");
        return;
    }
    s->setIndex(index);
    evChanged.emit(s->evValue());
}

void EVSpinBox::onResize() {
    Spinner::onResize();
    // Builds on the height present after the base class has done its own resizing, so the order of
    // the two calls matters.
    downButton().resize(downButton().width(), downButton().height() + 1);
}

bool EVSpinBox::onMouseWheel(const MouseWheelEvent& event) {
    if (event.delta.y > 0) {
        stepUp();
    } else {
        stepDown();
    }
    return true;
}

}  // namespace lumo::gui
