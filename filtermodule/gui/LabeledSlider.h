#pragma once

#include <memory>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Icon.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/Slider.h"

namespace lumo::filtermodule {

// The slider of the parameter panels: a line of optional icon, caption, editable value text
// and unit above a horizontal slider. It maps slider values to the number shown (through an
// optional display transform, rounded to its decimals) and typed numbers back, keeps text and
// slider in step, and forwards the slider's signals. It knows nothing of parameters.
class LabeledSlider : public lumo::gui::FrameLayout {
public:
    using String = lumo::gui::Widget::String;
    using Transform = lumo::util::Function1<double, double>;

    // A null slider makes the widget create its own.
    LabeledSlider(lumo::gui::Slider* slider, const String& sliderPart, const String& thumbPart,
                  const String& iconPart, int decimals, float minimum, float maximum,
                  float defaultValue, const String& unit, const String& stylePrefix);
    LabeledSlider(const String& sliderPart, const String& thumbPart, const String& iconPart,
                  int decimals, const String& unit, float minimum, float maximum,
                  float defaultValue, const String& stylePrefix);
    ~LabeledSlider() override;

    // Every notifying value change, by the user or by code.
    lumo::util::Signal1<double> valueChanged;
    lumo::util::Signal1<float> floatValueChanged;
    // Every user change; also a committed typed number, unclamped.
    lumo::util::Signal1<double> userValueChanged;
    // A committed typed number, unclamped.
    lumo::util::Signal1<double> valueTextCommitted;
    lumo::util::Signal0 dragStarted;
    lumo::util::Signal0 dragEnded;
    lumo::util::Signal0 thumbPressed;
    lumo::util::Signal0 thumbReleased;
    lumo::util::Signal0 thumbEntered;
    lumo::util::Signal0 thumbLeft;
    lumo::util::Signal0 trackPressed;
    lumo::util::Signal0 focusReceived;
    lumo::util::Signal0 captionClicked;

    // Bounds that are not numbers take the other bound (0 when neither is one), infinite ones
    // the float range's ends, and inverted ones are swapped.
    void setRange(double minimum, double maximum);
    // The text shows `v` as given, the slider the value rounded and clamped.
    void setValue(bool notify, double v);
    double value() const { return _slider->value(); }
    double minimum() const { return _slider->minimum(); }
    double maximum() const { return _slider->maximum(); }
    void setDecimals(int n);
    int decimals() const { return _decimals; }
    void setDefaultValue(double v) { _slider->setDefaultValue(v); }
    void setSteps(float small, float large) { _slider->setSteps(small, large); }
    void enableKeyboard();
    void setCaption(const String& text) { _caption.setCaption(text); }
    const String& caption() const { return _caption.caption(); }
    void setUnit(const String& text);
    // Shows the text in place of the value for good.
    void setFixedText(const String& text);
    void hideValue();
    void showValueOnHover();
    void setSliderPart(const String& part) { _slider->setTrackPart(part); }
    void setValueTextColor(const String& colorName) { _editor->setColorName(colorName); }
    void setFillPart(bool on, const String& part);
    void setFillPart(bool on, const String& part, const String& otherPart);
    void setFillPart(bool on, const String& part, const String& otherPart,
                     const String& segmentPart);
    void setFillOrigin(bool useOrigin, double origin) { _slider->setFillOrigin(useOrigin, origin); }
    bool isDragging() const { return _slider->isDragging(); }
    bool isInRange(float v) const { return minimum() <= v && v <= maximum(); }
    bool focusThumb();
    void commitClampedText();
    void setDisplayTransforms(const Transform& display, const Transform& inverse);

    lumo::gui::Slider& slider() { return *_slider; }
    lumo::gui::EditableLabel& valueLabel() { return *_valueLabel; }
    lumo::gui::Label& unitLabel() { return _unitLabel; }
    String valueText() const { return _valueLabel->text(); }
    // The editor's test of an edited text.
    bool validateValueText(const String& text) const;
    // The template the value label is sized for.
    String valueTemplate() const;

    void setToolTip(const String& text) override;
    void onMouseEnter(const lumo::gui::MouseEvent& event) override;
    void onMouseLeave() override;
    void onFocusIn() override;
    void styleChanged() override;

protected:
    void updateValueText(bool notify, double v);
    // The number shown for a slider value, as text.
    String formatDisplayed(double sliderValue) const;

private:
    void init(lumo::gui::Slider* slider, const String& sliderPart, const String& thumbPart,
              const String& iconPart, float minimum, float maximum, float defaultValue,
              const String& unit, const String& stylePrefix);
    double displayed(double v) const;
    static bool normalizeValueText(String& text);
    void onValueTextChanged();
    void onEditingStarted() { _editing = true; }
    void onEditingFinished();
    void onTrackPressed();
    void onEditorKey(const lumo::gui::KeyEvent& event);
    void fitValueLabel();
    void showValueParts(bool show);

    Transform _display;
    Transform _inverse;
    bool _updating = false;
    int _decimals = 0;
    bool _editing = false;
    bool _valueOnHover = false;
    bool _valueHidden = false;
    bool _fixedText = false;
    Vec _maxEditSize{0.0, 0.0};
    // Parents before their children, so that children leave living parents.
    lumo::gui::FrameLayout _row;
    lumo::gui::Button _caption;
    lumo::gui::Label _unitLabel;
    lumo::gui::Widget _spacer;
    lumo::gui::LineEdit* _editor = nullptr;
    std::unique_ptr<lumo::gui::EditableLabel> _valueLabel;
    std::unique_ptr<lumo::gui::Slider> _slider;
    std::unique_ptr<lumo::gui::Icon> _icon;
};

}  // namespace lumo::filtermodule
