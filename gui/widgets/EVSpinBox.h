#pragma once
// The exposure-value spin box of the merge dialog's film strip: exposure values in thirds and
// halves of a stop, shown with fraction characters ("1 ⅓") and handed on as a float.

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Spinner.h"

namespace lumo::gui {

// An exposure value as an index of four steps a stop: 4n is n stops, and the three indices
// above it (below it for negative values) add ⅓, ½ and ⅔ of a stop.
class EVStringSequence : public SpinnerSequence {
public:
    EVStringSequence(int index, int minimum, int maximum);

    // Clamped to the range; `changed` is emitted even when the index stays.
    void setIndex(int index);
    int index() const { return _index; }
    float evValue() const;

    SpinnerSequence* clone() const override;
    void increment() override;
    void decrement() override;
    void setToMinimum() override;
    void setToMaximum() override;
    bool isAtMinimum() const override { return _index == _minimum; }
    bool isAtMaximum() const override { return _index == _maximum; }
    void saveValue() override { _savedIndex = _index; }
    // Back to the saved index, without clamping or a notification.
    void restoreValue() override { _index = _savedIndex; }
    String text() const override;
    int decimalPlaces() const override { return 0; }
    // Whole stops only: digits with an optional leading "-" (empty counts as 0), in range.
    bool isValidText(const String& text) const override;
    bool setFromText(const String& text) override;

    static String textOf(int index);
    static float valueOf(int index);

private:
    int _index;
    int _minimum;
    int _maximum;
    int _savedIndex = 0;
};

class EVSpinBox : public Spinner {
public:
    EVSpinBox(const String& styleName, const String& downButtonPart, const String& upButtonPart,
              const String& textFieldPart);
    ~EVSpinBox() override;

    // The new exposure value after every step, wheel turn, committed text and `setIndex`.
    util::Signal1<float> evChanged;

    // Needs an `EVStringSequence` set first.
    void setIndex(int index);

    void onResize() override;
    bool onMouseWheel(const MouseWheelEvent& event) override;

private:
    EVStringSequence* evSequence() const;
};

}  // namespace lumo::gui
