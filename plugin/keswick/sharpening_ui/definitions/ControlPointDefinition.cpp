/*
 * Builds and owns the slider definitions of a control point type. The AddSlider overloads differ
 * in label or icon and in whether limits are given; they end in Append, which translates the
 * texts, stores the slider and records its index under its name. The size slider stands apart: it
 * is one static object shared by all definitions, found by index -1 or the name "size", and not
 * part of the list.
 */
#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace {

// Text starting with "@" is a translation key and is replaced by its translation; other text,
// including an empty string, is used as given.
wxString LookedUp(const wxString& text) {
    return text.StartsWith("@") ? Translation::GetString(text) : text;
}

_SliderDefinition MakeSizeSlider() {
    _SliderDefinition size;
    size.name = "size";
    size.minimum = size.lowerLimit = 0.01;
    size.maximum = size.upperLimit = 1.0;
    size.isInteger = true;
    size.divisions = 10;
    size.stickyPoints = ControlPointDefinition::GetSizeStickyPoints();
    return size;
}

}  // namespace

_SliderDefinition ControlPointDefinition::_sizeSliderDef = MakeSizeSlider();

// The local static is created on the first call, so MakeSizeSlider can use it while _sizeSliderDef
// is itself being initialised at program start.
const std::vector<int>& ControlPointDefinition::GetSizeStickyPoints() {
    static const std::vector<int> points{0, 10, 20, 40, 60, 80, 100};
    return points;
}

// Acts on the shared size slider, so it affects every definition and pointers already handed out.
// Both values are set to keep the limit equal to the range end: 0.5 gives 0.01 to 0.5. The value
// is not checked against the minimum.
void ControlPointDefinition::SetMaxSize(double value) {
    _sizeSliderDef.maximum = value;
    _sizeSliderDef.upperLimit = value;
}

// The 100 is an initial table size for the name index, not a limit on the number of sliders.
ControlPointDefinition::ControlPointDefinition(const wxString& typeName,
                                               const wxString& pointTooltip)
    : _typeName(typeName), _pointTooltip(pointTooltip), _nameIndex(100) {}

ControlPointDefinition::~ControlPointDefinition() = default;

// The returned pointer is owned by this definition and must not be deleted. It stays valid as more
// sliders are added, because the list holds pointers and the slider objects do not move.
_SliderDefinition* ControlPointDefinition::Append(const wxString& name, const wxString& label,
                                                  const wxBitmap& icon, const wxString& tooltip,
                                                  double minimum, double maximum, double lowerLimit,
                                                  double upperLimit, bool hasLimits,
                                                  const wxString& unit, const wxString& minimumText,
                                                  const wxString& maximumText, bool isInteger,
                                                  double step, int divisions) {
    auto slider = std::make_unique<_SliderDefinition>();
    slider->name = name;
    slider->label = LookedUp(label);
    slider->tooltip = LookedUp(tooltip);
    slider->unit = LookedUp(unit);
    slider->minimumText = LookedUp(minimumText);
    slider->maximumText = LookedUp(maximumText);
    slider->icon = icon;
    slider->minimum = minimum;
    slider->maximum = maximum;
    slider->lowerLimit = lowerLimit;
    slider->upperLimit = upperLimit;
    slider->hasLimits = hasLimits;
    slider->isInteger = isInteger;
    slider->step = step;
    slider->divisions = divisions;
    // Taken before the push, the size is the index the new slider will get, 0 for the first. A
    // repeated name makes the entry point to the later slider; the earlier one can then be reached
    // only by its index.
    _nameIndex[name] = static_cast<int>(_sliders.size());
    _sliders.push_back(std::move(slider));
    return _sliders.back().get();
}

_SliderDefinition* ControlPointDefinition::AddSlider(const wxString& name, const wxString& label,
                                                     const wxString& tooltip, double minimum,
                                                     double maximum, const wxString& unit,
                                                     const wxString& minimumText,
                                                     const wxString& maximumText, bool isInteger,
                                                     double step, int divisions) {
    // Without separate limits the range itself serves as the limits, and hasLimits is false.
    return Append(name, label, wxNullBitmap, tooltip, minimum, maximum, minimum, maximum, false,
                  unit, minimumText, maximumText, isInteger, step, divisions);
}

_SliderDefinition* ControlPointDefinition::AddSlider(const wxString& name, const wxString& label,
                                                     const wxString& tooltip, double minimum,
                                                     double maximum, double lowerLimit,
                                                     double upperLimit, const wxString& unit,
                                                     const wxString& minimumText,
                                                     const wxString& maximumText, bool isInteger,
                                                     double step, int divisions) {
    // The two extra numbers before the unit select this overload and set hasLimits.
    return Append(name, label, wxNullBitmap, tooltip, minimum, maximum, lowerLimit, upperLimit,
                  true, unit, minimumText, maximumText, isInteger, step, divisions);
}

_SliderDefinition* ControlPointDefinition::AddSlider(const wxString& name, const wxBitmap& icon,
                                                     const wxString& tooltip, double minimum,
                                                     double maximum, const wxString& unit,
                                                     const wxString& minimumText,
                                                     const wxString& maximumText, bool isInteger,
                                                     double step, int divisions) {
    // An icon slider has an empty label.
    return Append(name, wxEmptyString, icon, tooltip, minimum, maximum, minimum, maximum, false,
                  unit, minimumText, maximumText, isInteger, step, divisions);
}

_SliderDefinition* ControlPointDefinition::AddSlider(const wxString& name, const wxBitmap& icon,
                                                     const wxString& tooltip, double minimum,
                                                     double maximum, double lowerLimit,
                                                     double upperLimit, const wxString& unit,
                                                     const wxString& minimumText,
                                                     const wxString& maximumText, bool isInteger,
                                                     double step, int divisions) {
    return Append(name, wxEmptyString, icon, tooltip, minimum, maximum, lowerLimit, upperLimit,
                  true, unit, minimumText, maximumText, isInteger, step, divisions);
}

// Call this after adding the basic sliders and before the advanced ones. It counts names, so with
// distinct names it gives the index of the next slider: after three it returns 3.
long long ControlPointDefinition::BeginAdvanced() {
    _advancedIndex = static_cast<long long>(_nameIndex.size());
    return _advancedIndex;
}

// Index -1 gives the shared size slider, and another index outside the list gives null. The result
// can be modified although the method is const.
_SliderDefinition* ControlPointDefinition::GetSliderDefinition(int index) const {
    if (index == -1) {
        return &_sizeSliderDef;
    }
    if (index < 0 || index >= GetSliderCount()) {
        return nullptr;
    }
    return _sliders[static_cast<std::size_t>(index)].get();
}

_SliderDefinition* ControlPointDefinition::GetSliderDefinition(const wxString& name) const {
    // Tested before the index, so a slider added under the name "size" cannot be found by name. An
    // unknown name gives null.
    if (name == "size") {
        return &_sizeSliderDef;
    }
    const auto found = _nameIndex.find(name);
    return found == _nameIndex.end() ? nullptr : GetSliderDefinition(found->second);
}
