// The output-sharpening panel's units and printing sizes: the unit switch of the distance
// lists, the screen frequency and the size sliders, the size sliders' ranges from the largest
// printing size, and the default printing size at the image's own resolution.
#include <wx/confbase.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/Slider.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/widgets/IconicComboBox.h"

namespace {

// The stored device for which the size sliders are never shown.
constexpr long kDisplayDevice = 0;

// Both helpers cut off the fraction, so a value need not survive a round trip: 133 becomes 52, and
// 52 becomes 132.
int TimesInch(int value) {
    return int(float(value) * 2.54f);
}

int PerInch(int value) {
    return int(float(value) / 2.54f);
}

// A slider set to a value, reporting the change.
void Report(Slider* slider, int value) {
    slider->SetValue(value, true, true);
}

}  // namespace

// Answers null for the display device and for unknown numbers, so callers have to test the result.
IconicComboBox* KSW3FilterPanelOutputSharpening::GetViewingDistanceList(int device) const {
    switch (device) {
        case 1:
            return _inkjetDistance;
        case 2:
            return _labDistance;
        case 3:
            return _halftoneDistance;
        case 4:
            return _contoneDistance;
        default:
            return nullptr;
    }
}

// Default sizes are held in tenths of an inch whatever the unit. 80 stays 80 for inches and
// becomes 203, or 20.3 cm, for centimetres.
int KSW3FilterPanelOutputSharpening::InUnit(int tenthsOfInch) const {
    return _unit == UnitInch ? tenthsOfInch : TimesInch(tenthsOfInch);
}

void KSW3FilterPanelOutputSharpening::SetMeasurementUnit(int unit) {
    // Kept because values are converted only when the unit really changes; setting the same unit
    // again leaves the numbers as they are.
    const int previous = _unit;
    _unit = unit;
    // Must be filled before the loop, since every list is handed the address of this one member.
    _currentDistances = unit == UnitInch ? _imperialDistances : _metricDistances;
    for (IconicComboBox* list :
         {_contoneDistance, _halftoneDistance, _inkjetDistance, _labDistance}) {
        if (list) {
            list->SetDynamicValue(wxString(), ParamTypeStringArray, &_currentDistances);
        }
    }
    if (unit == UnitInch) {
        _screenFrequency->SetRange(0, 350);
        _screenFrequency->SetUnit("lpi");
        const int value = _screenFrequency->GetValue();
        // A frequency counts lines per length, so it converts the opposite way to the sizes:
        // towards inches it is multiplied while they are divided.
        Report(_screenFrequency, previous == UnitCentimetre ? TimesInch(value) : value);
        _screenFrequency->SetDefaultValue("133");
        for (Slider* slider : {_widthSlider, _heightSlider}) {
            const int size = slider->GetValue();
            Report(slider, previous == UnitCentimetre ? PerInch(size) : size);
            slider->SetUnit("inch");
        }
    } else if (unit == UnitCentimetre) {
        // The limits match across units: 350 lpi is about 137.8 lpcm, and the default of 133 lpi
        // gives 52.
        _screenFrequency->SetRange(0, 140);
        _screenFrequency->SetUnit("lpcm");
        const int value = _screenFrequency->GetValue();
        Report(_screenFrequency, previous == UnitInch ? PerInch(value) : value);
        _screenFrequency->SetDefaultValue("52");
        for (Slider* slider : {_widthSlider, _heightSlider}) {
            const int size = slider->GetValue();
            // Only values and unit labels change here; the size sliders' ranges are set in
            // SetMaxPrintingSize.
            Report(slider, previous == UnitInch ? TimesInch(size) : size);
            slider->SetUnit("cm");
        }
    }
}

void KSW3FilterPanelOutputSharpening::ShowPrintingSizeSliders(int device) {
    long edit = 0;
    // Get(false) does not create a configuration on demand and may answer null; the sliders then
    // stay hidden.
    if (const wxConfigBase* config = wxConfigBase::Get(false)) {
        edit = config->ReadLong("EditPrintingSize", 0);
    }
    long d = device;
    // A negative device means the stored one. If none is stored, 0 is used, which is the display
    // and hides the sliders.
    if (d < 0 && !_params->GetIntParam(ParamName("DeviceType"), &d)) {
        d = 0;
    }
    const bool show = edit != 0 && d != kDisplayDevice;
    _widthSlider->Show(show);
    _heightSlider->Show(show);
}

void KSW3FilterPanelOutputSharpening::SetDefaultImageSize(const wxSize& imageSize) {
    long x = 0;
    long y = 0;
    // Both resolutions must be present and positive, which also rules out a division by zero.
    // Otherwise the earlier defaults stay in use.
    if (_params->GetIntParam("ImageResolutionX", &x) &&
        _params->GetIntParam("ImageResolutionY", &y) && x > 0 && y > 0) {
        // Pixels over resolution gives inches, times 10 gives tenths, and 0.5 rounds: 2000 pixels
        // at 300 give 66.7, stored as 67.
        _defaultWidth = int(float(imageSize.x) * 10.0f / float(x) + 0.5f);
        _defaultHeight = int(float(imageSize.y) * 10.0f / float(y) + 0.5f);
    }
    Report(_widthSlider, InUnit(_defaultWidth));
    _widthSlider->SetDefaultValue(wxString::Format("%d", InUnit(_defaultWidth)));
    _heightSlider->SetDefaultValue(wxString::Format("%d", InUnit(_defaultHeight)));
}

void KSW3FilterPanelOutputSharpening::SetMaxPrintingSize(float maxInches, bool keepValue) {
    _maxPrintingSize = maxInches;
    // Read before the ranges change, so that the width put back below is the one from before.
    const int remembered = _widthSlider->GetValue();
    if (_unit == UnitInch) {
        const int top = int(maxInches * 10.0f);
        for (Slider* slider : {_widthSlider, _heightSlider}) {
            slider->SetRange(1, top);
            slider->SetUnit("inch");
        }
        _widthSlider->SetDefaultValue(wxString::Format("%d", _defaultWidth));
    } else {
        // The maximum is cut to whole inches before converting: 22.5 inches give 22 * 25.4, so a
        // top of 558, while the inch branch gives 225.
        const int top = int(float(int(maxInches)) * 2.54f * 10.0f);
        for (Slider* slider : {_widthSlider, _heightSlider}) {
            slider->SetRange(1, top);
            slider->SetUnit("cm");
        }
        _widthSlider->SetDefaultValue(wxString::Format("%d", TimesInch(_defaultWidth)));
    }
    // With keepValue set, the width is not written again and no change is reported from here.
    if (!keepValue) {
        Report(_widthSlider, remembered);
    }
    Layout();
}

void KSW3FilterPanelOutputSharpening::SetDefaultImageSizes() {
    const int p = InUnit(_defaultWidth);
    const int q = InUnit(_defaultHeight);
    long width = 0;
    // A positive stored width wins; the image's own size is used only when there is none. The
    // defaults below are set in both cases.
    if (!_params->GetIntParam(_widthSlider->GetName(), &width) || width <= 0) {
        Report(_widthSlider, p);
    }
    _widthSlider->SetDefaultValue(wxString::Format("%d", p));
    _heightSlider->SetDefaultValue(wxString::Format("%d", q));
}
