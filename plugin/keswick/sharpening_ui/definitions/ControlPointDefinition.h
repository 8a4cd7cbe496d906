#pragma once

#include <wx/bitmap.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// One slider of a control-point kind. Texts that came in as "@" keys are held
// looked up. Owned by its definition; the size slider is one shared record.
struct _SliderDefinition {
    wxString name;
    wxString label;
    wxString tooltip;
    wxString unit;
    wxBitmap icon;
    double minimum = 0.0;
    double maximum = 0.0;
    double lowerLimit = 0.0;
    double upperLimit = 0.0;
    bool hasLimits = false;
    wxString minimumText;
    wxString maximumText;
    bool isInteger = false;
    double step = 0.0;
    int divisions = -1;
    std::vector<int> stickyPoints;
};

WX_DECLARE_STRING_HASH_MAP(int, StringIntHash);

// The description of one kind of on-image control point: its type name, the
// point's tooltip and its sliders in display order, those from the advanced
// index on shown only while the point is expanded. Every kind also has the
// shared size slider (index -1, name "size"). Pure data, GUI thread only.
class ControlPointDefinition {
public:
    ControlPointDefinition(const wxString& typeName, const wxString& pointTooltip);
    ~ControlPointDefinition();
    ControlPointDefinition(const ControlPointDefinition&) = delete;
    ControlPointDefinition& operator=(const ControlPointDefinition&) = delete;

    // Each form answers the new slider's record. Texts beginning with "@" are
    // looked up; a key without an entry is kept as it is.
    _SliderDefinition* AddSlider(const wxString& name, const wxString& label,
                                 const wxString& tooltip, double minimum, double maximum,
                                 const wxString& unit, const wxString& minimumText,
                                 const wxString& maximumText, bool isInteger, double step,
                                 int divisions);
    _SliderDefinition* AddSlider(const wxString& name, const wxString& label,
                                 const wxString& tooltip, double minimum, double maximum,
                                 double lowerLimit, double upperLimit, const wxString& unit,
                                 const wxString& minimumText, const wxString& maximumText,
                                 bool isInteger, double step, int divisions);
    _SliderDefinition* AddSlider(const wxString& name, const wxBitmap& icon,
                                 const wxString& tooltip, double minimum, double maximum,
                                 const wxString& unit, const wxString& minimumText,
                                 const wxString& maximumText, bool isInteger, double step,
                                 int divisions);
    _SliderDefinition* AddSlider(const wxString& name, const wxBitmap& icon,
                                 const wxString& tooltip, double minimum, double maximum,
                                 double lowerLimit, double upperLimit, const wxString& unit,
                                 const wxString& minimumText, const wxString& maximumText,
                                 bool isInteger, double step, int divisions);

    void SetAdvancedIndex(long long index) { _advancedIndex = index; }
    long long GetAdvancedIndex() const { return _advancedIndex; }
    // Sliders added after this call are advanced; answers their first index.
    long long BeginAdvanced();

    // The slider at 0 <= index < count, the size slider for -1, else null.
    _SliderDefinition* GetSliderDefinition(int index) const;
    // The size slider for "size", else the slider of that name, else null.
    _SliderDefinition* GetSliderDefinition(const wxString& name) const;
    int GetSliderCount() const { return static_cast<int>(_sliders.size()); }

    wxString GetTypeName() const { return _typeName; }
    wxString GetPointTooltip() const { return _pointTooltip; }

    // The largest radius any point may take, for every definition at once.
    static void SetMaxSize(double value);
    static _SliderDefinition _sizeSliderDef;
    static const std::vector<int>& GetSizeStickyPoints();

private:
    _SliderDefinition* Append(const wxString& name, const wxString& label, const wxBitmap& icon,
                              const wxString& tooltip, double minimum, double maximum,
                              double lowerLimit, double upperLimit, bool hasLimits,
                              const wxString& unit, const wxString& minimumText,
                              const wxString& maximumText, bool isInteger, double step,
                              int divisions);

    wxString _typeName;
    wxString _pointTooltip;
    StringIntHash _nameIndex;
    std::vector<std::unique_ptr<_SliderDefinition>> _sliders;
    long long _advancedIndex = -1;
};

// Type name to definition; the map does not own what it holds.
WX_DECLARE_STRING_HASH_MAP(ControlPointDefinition*, ControlPointDefinitionHash);
