#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/panel.h>

#include <vector>

#include "classic/panels/Hash_IntString.h"

class DynamicParametersHostZUZ;
class IconicButton;
class IconicColourButton;
class RadioButtonBar;
class Slider;
class TextualButton;
class wxStaticText;

// The details section of the control-point area: the global/selective label, a switch between
// the short slider set (the first labels, no check boxes) and the full set (the rest with mute
// check boxes), the colour button, the eyedropper and the reset button, on a framed ground.
// The sliders send their events under the display's id; the buttons theirs under their own
// ids, connected to the host's method here.
class CPDetailsdisplay : public wxControl {
public:
    using EventMethod = void (wxEvtHandler::*)(wxEvent&);

    static constexpr int kSliderSetBarId = 1000;

    CPDetailsdisplay(wxWindow* parent, int id, wxArrayString allLabels, wxArrayString bcsLabels,
                     DynamicParametersHostZUZ* params, wxEvtHandler* handler, EventMethod method,
                     Hash_IntString* idMap, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name, const wxString& prefix, const wxString& suffix);

    // Enables the whole display, or, in the global state, keeps everything but the colour
    // button and eyedropper enabled; answers whether the switch was enabled before.
    bool Enable(bool enable = true) override;
    wxSize GetMinSize() const override { return DoGetBestSize(); }

    // Shows `value`, truncated, on slider `index` of both sets; other indexes are ignored.
    void SetTextEditValue(int index, double value, bool valid);
    // The label text, then one value per adjustment ("X" where not valid), taken from the
    // set that is shown.
    wxArrayString GetTextEditValues() const;
    // Switches the set and tells the display's own handler (string: the name, integer -1),
    // only when it changes.
    void ShowAllSliders(bool all);
    // Switches the set silently.
    void setCollapsedExpanded(int selection);
    void adjustResetButtonTooltip();
    void moveFocusToNextSlider(wxWindow* slider);
    void moveFocusToPrevSlider(wxWindow* slider);
    bool isSlider(wxWindow* window) const;
    bool isGlobalState() const;
    void setGlobalSelectiveState(bool global);

    // Paints the framed ground into any context of the given size.
    void Render(wxDC& dc, const wxSize& size);

    const std::vector<Slider*>& AllSliders() const { return allSliders; }
    const std::vector<Slider*>& BcsSliders() const { return bcsSliders; }
    RadioButtonBar* GetSliderSetBar() const { return sliderSetBar; }
    IconicColourButton* GetColourButton() const { return colourButton; }
    IconicButton* GetEyedropperButton() const { return eyedropperButton; }
    TextualButton* GetResetButton() const { return resetButton; }
    bool ShowsAllSliders() const;

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void ShowSet(bool all);
    Slider* AddSlider(wxWindow* panel, const wxString& label, int row, bool checkBox,
                      const wxString& unit, const wxFont& font);
    void MoveFocus(wxWindow* slider, int step);
    void OnRadioButton(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    TextualButton* resetButton = nullptr;
    IconicColourButton* colourButton = nullptr;
    IconicButton* eyedropperButton = nullptr;
    RadioButtonBar* sliderSetBar = nullptr;
    wxStaticText* stateLabel = nullptr;
    wxPanel* allSlidersPanel = nullptr;
    wxPanel* bcsSlidersPanel = nullptr;
    wxSizer* mainSizer = nullptr;
    wxArrayString sliderLabels;
    std::vector<Slider*> allSliders;
    std::vector<Slider*> bcsSliders;
    wxBitmap borderLeft, borderTop, borderRight, borderBottom;
    wxBitmap sliderSetImages[2];
    wxBitmap sliderSetImagesSelected[2];

    wxDECLARE_EVENT_TABLE();
};
