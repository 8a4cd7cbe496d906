/*
 * Combines a slider with a caption, an editable number and a unit, and keeps slider and number in
 * step. The slider holds the value; _display turns it into the number shown and _inverse turns
 * typed text back. Slider changes reach the text through updateValueText, and typed text reaches
 * the slider through onValueTextChanged. Two flags keep these paths from feeding each other:
 * _updating marks text written by the code, and _editing protects text the user is typing.
 */
#include "filtermodule/gui/LabeledSlider.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "common/libs/stdlib/text/convert.h"
#include "gui/Font.h"
#include "gui/Style.h"
#include "gui/widgets/HyperlinkCtrl.h"

namespace lumo::filtermodule {

using lumo::gui::Widget;

namespace {

Widget::String literal(const char* text) {
    return Widget::String(text, lumo::text::MrmStatic);
}

double identity(double v) {
    return v;
}

// Lets "1,5" be read as 1.5, since the parsing below uses the C locale, whose decimal separator is
// the point.
Widget::String commasToPoints(const Widget::String& text) {
    std::string s(text.c_str(), text.length());
    std::replace(s.begin(), s.end(), ',', '.');
    return Widget::String(s);
}

// Digits before the point of a displayed bound; never less than one.
int integerDigits(double v) {
    // Zero is caught here because its logarithm is minus infinity, which cannot be converted to
    // int.
    if (v == 0 || std::isnan(v)) {
        return 1;
    }
    const double magnitude = std::fabs(v);
    // An infinite bound counts as 309 digits, as many as the largest finite double has.
    if (!std::isfinite(magnitude)) {
        return DBL_MAX_10_EXP + 1;
    }
    // 250 has the logarithm 2.39, cut to 2, which gives 3 digits. For 0.05 the sum is 0, and the
    // maximum raises it to 1.
    return std::max(1, static_cast<int>(std::log10(magnitude)) + 1);
}

// The rounded integer text of d; values beyond 32 bits are clamped, a NaN reads 0.
int roundedInt(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    // The cast cuts toward zero, so adding or subtracting a half rounds halves away from zero: 2.5
    // gives 3 and -2.5 gives -3. The limits are tested before the cast because converting an
    // out-of-range double to int is undefined.
    const double r = d >= 0 ? d + 0.5 : d - 0.5;
    if (r >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (r <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(r);
}

// Replaces an infinite bound by the largest float of the same sign. A NaN passes through, so
// setRange removes NaNs first.
double saneBound(double v) {
    return std::isinf(v) ? std::copysign(static_cast<double>(FLT_MAX), v) : v;
}

}  // namespace

LabeledSlider::LabeledSlider(lumo::gui::Slider* slider, const String& sliderPart,
                             const String& thumbPart, const String& iconPart, int decimals,
                             float minimum, float maximum, float defaultValue, const String& unit,
                             const String& stylePrefix)
    : FrameLayout(true, true),
      _decimals(decimals),
      _row(false, true),
      _caption(String(), literal("PushButton"), true),
      _spacer(false, true) {
    init(slider, sliderPart, thumbPart, iconPart, minimum, maximum, defaultValue, unit,
         stylePrefix);
}

// Passing a null slider makes init create one from the part names.
LabeledSlider::LabeledSlider(const String& sliderPart, const String& thumbPart,
                             const String& iconPart, int decimals, const String& unit,
                             float minimum, float maximum, float defaultValue,
                             const String& stylePrefix)
    : LabeledSlider(nullptr, sliderPart, thumbPart, iconPart, decimals, minimum, maximum,
                    defaultValue, unit, stylePrefix) {}

LabeledSlider::~LabeledSlider() = default;

// The order matters: the widgets are made first, then the range and default value are set, and the
// signals are connected last. setRange relies on the value label and editor, because it ends in
// fitValueLabel, which does nothing while either is absent.
void LabeledSlider::init(lumo::gui::Slider* slider, const String& sliderPart,
                         const String& thumbPart, const String& iconPart, float minimum,
                         float maximum, float defaultValue, const String& unit,
                         const String& stylePrefix) {
    _slider.reset(slider ? slider : new lumo::gui::Slider(sliderPart, thumbPart, stylePrefix, 0));
    _display = Transform(&identity);
    _inverse = Transform(&identity);
    // Label, font and editor style names are built on this prefix; without a style prefix the
    // slider part stands in.
    const String prefix = stylePrefix.length() != 0 ? stylePrefix : sliderPart;

    _caption.setStyleName(literal("LabelButton"));
    _caption.setStylePart(prefix + literal("Label"));
    _caption.setCaption(literal("Your caption here..."));
    _caption.setAutoResize(true);

    _unitLabel.setCaption(unit);
    _unitLabel.setFontName(prefix + literal("LabelFont"));
    _unitLabel.setAutoResize(true);
    _unitLabel.setStylePart(prefix + literal("Label"));

    _editor = new lumo::gui::LineEdit(prefix + literal("LineEdit"), String(), literal("Default"),
                                      literal("DialogText"), String(), false);
    _editor->setColorName(literal("DialogTextColor"));
    // The validator judges the text by its characters and digit counts, while the input filter
    // below rewrites commas in place.
    _editor->setValidator([this](const String& text) { return validateValueText(text); });
    _editor->setInputFilter([](String& text) { return normalizeValueText(text); });
    _editor->setIgnoreTab(true);
    _editor->OnKey.connect([this](const lumo::gui::KeyEvent& e) { onEditorKey(e); });

    _valueLabel = std::make_unique<lumo::gui::EditableLabel>(
        new lumo::gui::StaticWidget(prefix + literal("EditableLabelText"), true, true), _editor);
    _valueLabel->setAutoResize(false);
    _valueLabel->setEditOnClick(true);

    setRange(minimum, maximum);
    _updating = true;
    _slider->setValue(defaultValue, true);
    updateValueText(true, defaultValue);
    _updating = false;

    _slider->setDecimals(_decimals);
    _slider->setDefaultValue(defaultValue);
    _slider->setResetOnDoubleClick(true);
    _slider->setKeyboardEnabled(true);
    _slider->setSteps(1.0f, 10.0f);
    _slider->setAutoResize(true);
    _row.setAutoResize(true);
    setAutoResize(true);

    if (iconPart.length() != 0) {
        _icon = std::make_unique<lumo::gui::Icon>(iconPart);
        _icon->setMinimumSize(Vec(14, 11));
        _icon->setAutoResize(true);
        _row.addWidget(_icon.get(), Left, 0, 5, 0, 0, 12);
    }
    _row.addWidget(&_caption, Left, 0, 0, 0, 0, 0);
    _row.addWidget(&_unitLabel, Right, 0, 0, 0, 0, 0);
    _row.addWidget(&_spacer, Right, 0, 0, 3, 0, 0);
    _row.addWidget(_valueLabel.get(), Right, 5, 0, 3, 0, 0);
    addWidget(&_row, Top, 0, 0, 0, 0, 0);
    addWidget(_slider.get(), Top, 0, 0, 0, 0, 0);

    // Connected only now, so setting the default value above emits none of this widget's own
    // signals.
    lumo::gui::Slider& s = *_slider;
    s.OnValueSet.connect([this](double v) { valueChanged.emit(v); });
    s.OnValueSetFloat.connect([this](float v) { floatValueChanged.emit(v); });
    s.OnUserValueChanged.connect([this](double v) { userValueChanged.emit(v); });
    s.OnDragStart.connect([this] { dragStarted.emit(); });
    s.OnDragFinish.connect([this] { dragEnded.emit(); });
    s.OnPress.connect([this] { thumbPressed.emit(); });
    s.OnRelease.connect([this] { thumbReleased.emit(); });
    s.OnMouseEnter.connect([this] { thumbEntered.emit(); });
    s.OnMouseLeave.connect([this] { thumbLeft.emit(); });
    s.OnClick.connect([this] { trackPressed.emit(); });
    // Keeps the number in step when the slider's value is set without going through setValue of
    // this class.
    s.OnValueSet.connect([this](double v) { updateValueText(true, v); });
    s.OnClick.connect([this] { onTrackPressed(); });
    _valueLabel->OnEditTextChanged.connect([this] { onValueTextChanged(); });
    _valueLabel->OnEditFinished.connect([this](bool) { onEditingFinished(); });
    _valueLabel->OnEditStarted.connect([this] { onEditingStarted(); });
    _caption.OnClick.connect([this](int) { captionClicked.emit(); });
}

// Accepts bounds in either order and repairs unusable ones. A NaN takes the value of the other
// bound, so NaN and 3 give 3 to 3, and two NaNs give 0 to 0. Bounds of 10 and -5 are swapped. The
// ordering also matters to commitClampedText, since std::clamp requires the lower bound first.
void LabeledSlider::setRange(double minimum, double maximum) {
    if (std::isnan(minimum)) {
        minimum = std::isnan(maximum) ? 0 : maximum;
    }
    if (std::isnan(maximum)) {
        maximum = minimum;
    }
    minimum = saneBound(minimum);
    maximum = saneBound(maximum);
    if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
    _slider->setRange(minimum, maximum);
    // The label's width depends on the digits and sign of the bounds.
    fitValueLabel();
}

// _updating stays set throughout so that the new text is not read back as typed input. Otherwise
// 0.123 shown with two decimals would return to the slider as 0.12. The explicit updateValueText
// covers the case where the slider does not notify.
void LabeledSlider::setValue(bool notify, double v) {
    _updating = true;
    _slider->setValue(v, notify);
    updateValueText(notify, v);
    _updating = false;
}

void LabeledSlider::setDecimals(int n) {
    _decimals = n;
    _slider->setDecimals(n);
    fitValueLabel();
}

void LabeledSlider::enableKeyboard() {
    _slider->setKeyboardEnabled(true);
    _slider->setSteps(1.0f, 10.0f);
}

void LabeledSlider::setUnit(const String& text) {
    _unitLabel.setCaption(text);
    resizeToPreferredSize();
}

// Shows the text in the unit label in place of a number. _fixedText keeps showValueParts from
// bringing the value label back.
void LabeledSlider::setFixedText(const String& text) {
    _fixedText = true;
    _valueLabel->hide();
    _unitLabel.setCaption(text);
    resizeToPreferredSize();
}

// Takes precedence over showValueOnHover whichever is called first, because both mouse handlers
// test _valueHidden.
void LabeledSlider::hideValue() {
    _valueHidden = true;
    showValueParts(false);
}

void LabeledSlider::showValueOnHover() {
    _valueOnHover = true;
    showValueParts(false);
}

// With a fixed text only the unit label follows the flag when showing; hiding affects both labels.
void LabeledSlider::showValueParts(bool show) {
    if (show && !_fixedText) {
        _valueLabel->show();
    } else if (!show) {
        _valueLabel->hide();
    }
    _unitLabel.setVisible(show);
}

// Uses one part for both fills and also sets the origin marker's color, which the longer overloads
// leave alone.
void LabeledSlider::setFillPart(bool on, const String& part) {
    setFillPart(on, part, part);
    _slider->setOriginMarkerColor(Color(0.04f, 0.04f, 0.04f, 1.0f));
}

void LabeledSlider::setFillPart(bool on, const String& part, const String& otherPart) {
    _slider->setFill(on, part, otherPart);
}

void LabeledSlider::setFillPart(bool on, const String& part, const String& otherPart,
                                const String& segmentPart) {
    _slider->setFill(on, part, otherPart, segmentPart);
}

// Returns whether the thumb really has the focus afterwards; a thumb disabled itself or through a
// parent is not asked to take it.
bool LabeledSlider::focusThumb() {
    lumo::gui::Pusher& thumb = _slider->thumb();
    if (!thumb.isEnabledInHierarchy()) {
        return false;
    }
    thumb.setFocus();
    return thumb.hasFocus();
}

// The two functions must undo each other, or a typed number would come back as another one. With a
// display of v * 100 and its inverse, the slider value 0.5 shows as 50, and typing 25 sets 0.25.
// The slider's value stays as it is here; only its text is rewritten.
void LabeledSlider::setDisplayTransforms(const Transform& display, const Transform& inverse) {
    _display = display;
    _inverse = inverse;
    fitValueLabel();
    updateValueText(true, value());
}

double LabeledSlider::displayed(double v) const {
    return _display ? _display(v) : 0.0;
}

// Rounds to a multiple of the step: with two decimals, 1.237 is 123.7 steps, which becomes 124 and
// is shown as 1.24. Halves go up here, whereas roundedInt moves them away from zero. Zero or
// negative decimals give a plain integer.
Widget::String LabeledSlider::formatDisplayed(double sliderValue) const {
    const double d = displayed(sliderValue);
    if (_decimals > 0) {
        const double step = std::pow(10.0, -_decimals);
        return lumo::text::dtostr(std::floor(d / step + 0.5) * step, lumo::text::LsCLocale);
    }
    return lumo::text::itostr(roundedInt(d), 10);
}

// Text being edited is left alone, so that a slider change caused by typing does not rewrite it
// under the caret.
void LabeledSlider::updateValueText(bool notify, double v) {
    if (_editing) {
        return;
    }
    // The earlier state is restored instead of cleared, because setValue can reach this method
    // through the slider's signal while its own guard must still hold.
    const bool wasUpdating = _updating;
    _updating = true;
    _valueLabel->setText(formatDisplayed(v), notify);
    _updating = wasUpdating;
}

// Checks the form of the text, not its range: with the displayed bounds 0 and 50, "99" passes
// because it has two digits. Unfinished input such as an empty text or a lone "-" passes too, the
// latter only if the displayed minimum is negative, so that a number can be typed step by step.
bool LabeledSlider::validateValueText(const String& text) const {
    const std::string s(text.c_str(), text.length());
    size_t i = 0;
    const double shownMinimum = displayed(minimum());
    if (!s.empty() && s[0] == '-') {
        if (!(shownMinimum < 0)) {
            return false;
        }
        i = 1;
    }
    // The longer of the two bounds decides: -100 and 50 allow three digits before the separator.
    int limit = integerDigits(displayed(maximum()));
    if (shownMinimum != 0) {
        limit = std::max(limit, integerDigits(shownMinimum));
    }
    int before = 0;
    int after = 0;
    bool separator = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' || c == ',') {
            if (separator || _decimals == 0) {
                return false;
            }
            separator = true;
        } else if (c >= '0' && c <= '9') {
            if (separator) {
                // Two decimals accept "1.23" and refuse "1.234". A negative _decimals sets no
                // limit on the digits after the separator.
                if (_decimals >= 0 && ++after > _decimals) {
                    return false;
                }
            } else if (++before > limit) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Returns true only when the text was changed.
bool LabeledSlider::normalizeValueText(String& text) {
    const String normal = commasToPoints(text);
    if (normal == text) {
        return false;
    }
    text = normal;
    return true;
}

// Carries typed text to the slider. Text written under _updating is skipped, and so are an empty
// text and a lone "-", which are not numbers yet.
void LabeledSlider::onValueTextChanged() {
    if (_updating) {
        return;
    }
    const String text = commasToPoints(_valueLabel->text());
    if (text.length() == 0 || text == literal("-")) {
        return;
    }
    const double typed = lumo::text::strtod(text, lumo::text::LsCLocale);
    const double x = _inverse ? _inverse(typed) : 0.0;
    // Text that leads to the same value, such as "1.0" after "1", neither sets the slider nor
    // emits a signal.
    if (x != _slider->value()) {
        _slider->setValue(x, true);
        valueTextCommitted.emit(x);
        userValueChanged.emit(x);
    }
}

void LabeledSlider::onEditingFinished() {
    // Cleared first, because updateValueText returns at once while _editing is set. The text is
    // then rebuilt from the slider, which replaces leftovers such as a lone "-".
    _editing = false;
    updateValueText(true, _slider->value());
    setFocus();
}

// Ends a running edit before the thumb takes the focus. The typed text is applied while _editing
// is still set, so the slider's notification cannot overwrite it; afterwards the label shows the
// slider's value in its regular format.
void LabeledSlider::onTrackPressed() {
    if (_editing) {
        // The typed text counts even when no change of it was reported yet.
        onValueTextChanged();
        _editing = false;
        _valueLabel->finishEditing(true);
        _valueLabel->setText(formatDisplayed(_slider->value()), true);
    }
    focusThumb();
}

// Tab moves from the editor to the slider's thumb.
void LabeledSlider::onEditorKey(const lumo::gui::KeyEvent& event) {
    if (event.keyCode == lumo::gui::KcTab) {
        focusThumb();
    }
}

// Brings the text within the bounds: with 0 and 100, "1200" becomes "100". Unfinished text is left
// alone, and nothing is emitted if the text already reads as it should.
void LabeledSlider::commitClampedText() {
    const String text = commasToPoints(_valueLabel->text());
    if (text.length() == 0 || text == literal("-")) {
        return;
    }
    const double parsed = lumo::text::strtod(text, lumo::text::LsCLocale);
    const double clamped = std::clamp(parsed, minimum(), maximum());
    const String result =
        clamped != parsed ? lumo::text::dtostr(clamped, lumo::text::LsCLocale) : text;
    if (result == _valueLabel->text()) {
        return;
    }
    // The caret is read before the text is replaced and then limited to the new length: a caret at
    // 4 in "1200" ends at 3 in "100".
    const size_t caret = _editor->caretPosition();
    _valueLabel->setText(result, true);
    _editor->setCaretPosition(std::min(caret, static_cast<size_t>(result.length())));
    userValueChanged.emit(_slider->value());
}

// Builds a sample text for measuring the width. Bounds of -5 and 250 with two decimals give
// "000-.00"; the sign may stand anywhere, since the text is only measured and not shown.
Widget::String LabeledSlider::valueTemplate() const {
    const double larger =
        std::max(std::fabs(std::trunc(minimum())), std::fabs(std::trunc(maximum())));
    const int digits = std::min(integerDigits(larger), DBL_MAX_10_EXP + 1);
    std::string t(static_cast<size_t>(digits), '0');
    if (minimum() < 0) {
        t += '-';
    }
    if (_decimals != 0) {
        t += '.';
        t.append(static_cast<size_t>(std::max(_decimals, 0)), '0');
    }
    return String(t);
}

// Sizes the value label from the sample text, the font height and the editor's margins. It returns
// early while the widgets, style or font are absent; styleChanged calls it again once a style
// arrives.
void LabeledSlider::fitValueLabel() {
    if (!_slider || !_valueLabel || !_editor) {
        return;
    }
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (!s) {
        return;
    }
    const lumo::util::SharedPtr<lumo::gui::Font> font = s->font(literal("Default"));
    if (!font) {
        return;
    }
    const lumo::gui::Font::Point extent = font->textAdvance(valueTemplate());
    const lumo::gui::Margins& insets = _editor->margins();
    double w = std::max(14.0, extent.x + insets.left + insets.right);
    double h = font->ascent() + font->descent() + insets.top + insets.bottom;
    // A limit of zero means no limit, and width and height are capped independently.
    if (_maxEditSize.x > 0) {
        w = std::min(w, _maxEditSize.x);
    }
    if (_maxEditSize.y > 0) {
        h = std::min(h, _maxEditSize.y);
    }
    _valueLabel->setMinimumSize(Vec(w, h));
    _spacer.resize(_spacer.width(), _valueLabel->height());
}

void LabeledSlider::setToolTip(const String& text) {
    _slider->setToolTip(text);
}

void LabeledSlider::onMouseEnter(const lumo::gui::MouseEvent&) {
    if (_valueOnHover && !_valueHidden) {
        showValueParts(true);
    }
}

void LabeledSlider::onMouseLeave() {
    if (_valueOnHover && !_valueHidden) {
        showValueParts(false);
    }
}

// Listeners hear of the focus before the base class handles it.
void LabeledSlider::onFocusIn() {
    focusReceived.emit();
    FrameLayout::onFocusIn();
}

// Reads the size limits from the new style, with 0 as the default for a missing metric. The refit
// comes last because it uses both these limits and the style's font.
void LabeledSlider::styleChanged() {
    FrameLayout::styleChanged();
    if (const lumo::util::SharedPtr<lumo::gui::Style>& s = style()) {
        _maxEditSize = Vec(s->metric(literal("LabeledSlider"), literal("MaxEditWidth"), 0.0),
                           s->metric(literal("LabeledSlider"), literal("MaxEditHeight"), 0.0));
        if (_maxEditSize.x > 0 && _maxEditSize.y > 0) {
            _editor->setMaximumSize(_maxEditSize);
            _valueLabel->setMaximumSize(_maxEditSize);
        }
    }
    fitValueLabel();
}

}  // namespace lumo::filtermodule
