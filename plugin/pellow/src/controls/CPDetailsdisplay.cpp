/*
 * Shows the details of control points: a Global or Selective label, a bar that switches between a
 * short and a full set of sliders, and buttons for colour, eyedropper and reset. Both sets exist
 * all the time and one panel is visible; the bar's selection decides which. Values are written to
 * a row in both sets and read back from the visible one where it has that row. The label's text is
 * itself the state that Enable and the reset tooltip go by. Changes of the set go out as button
 * events under the control's own id.
 */
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"

#include <wx/config.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/Slider.h"
#include "classic/controls/art/CPListbox.xpm"
#include "classic/panels/IconButtons.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/art/VarSliderGroup.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/IconicColourButton.h"
#include "plugin/pellow/src/controls/art/CPDetailsdisplay.xpm"

namespace {

// These keys do more than label the control: isGlobalState compares the shown text with the
// translation of the first, so the two translations must differ.
const char* const kGlobalKey =
    "@VUZUzaz.Toolbar.ControlPointDetails.ComboboxGlobalSelective.Global";
const char* const kSelectiveKey =
    "@VUZUzaz.Toolbar.ControlPointDetails.ComboboxGlobalSelective.Selective";
const wxColour kFramePen(41, 41, 41);
const wxColour kLabelColour(173, 173, 173);

// The range of a slider row: the last of the ten is the hue, in degrees.
int RowLimit(int row) {
    return row == 9 ? 180 : 100;
}

}  // namespace

// The table covers just the slider set bar and painting. Clicks on the buttons go straight to the
// handler given to the constructor.
wxBEGIN_EVENT_TABLE(CPDetailsdisplay, wxControl) EVT_COMMAND(CPDetailsdisplay::kSliderSetBarId,
                                                             wxEVT_COMMAND_RADIOBOX_SELECTED,
                                                             CPDetailsdisplay::OnRadioButton)
    EVT_PAINT(CPDetailsdisplay::OnPaint) wxEND_EVENT_TABLE()

        CPDetailsdisplay::CPDetailsdisplay(wxWindow* parent, int id, wxArrayString allLabels,
                                           wxArrayString bcsLabels,
                                           DynamicParametersHostZUZ* params, wxEvtHandler* handler,
                                           EventMethod method, Hash_IntString* idMap,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxString& name, const wxString& /*prefix*/,
                                           const wxString& /*suffix*/) {
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name);
    // wxAutoBufferedPaintDC needs this style; the background is then left to Render, which fills
    // the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    sliderLabels = allLabels;
    BitmapHelper::InitAlphaBmpGrey(&borderLeft, ListboxBorderL_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&borderTop, ListboxBorderT_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&borderRight, ListboxBorderR_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&borderBottom, ListboxBorderB_xpm, 1.0);

    // The sizer has to be in place before a slider is made, because AddSlider appends to the
    // panel's sizer.
    const auto newPanel = [this] {
        auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        panel->GetSizer()->AddSpacer(5);
        return panel;
    };
    allSlidersPanel = newPanel();
    bcsSlidersPanel = newPanel();

    const wxFont sliderFont = ArialFont(GetFont(), 13);
    // The full set begins with the rows of the short set, and these get no check box. With ten
    // labels and three short ones, rows 0 to 2 are plain and rows 3 to 9 have a box.
    const int shortCount = static_cast<int>(bcsLabels.size());
    for (int i = 0; i < static_cast<int>(allLabels.size()); ++i) {
        // The degree sign goes to the last label, while RowLimit goes by row 9, so the two agree
        // for a list of ten.
        const bool last = i + 1 == static_cast<int>(allLabels.size());
        allSliders.push_back(AddSlider(allSlidersPanel, allLabels[i], i, i >= shortCount,
                                       last ? wxString::FromUTF8("°") : wxString("%"), sliderFont));
    }
    for (int i = 0; i < shortCount; ++i) {
        bcsSliders.push_back(AddSlider(bcsSlidersPanel, bcsLabels[i], i, false, "%", sliderFont));
    }

    // The handler is also passed as the event sink, so the method runs on it and not on the
    // button. If either is null, the buttons are simply left unconnected.
    const auto connect = [&](int buttonId) {
        if (handler && method) {
            handler->Connect(buttonId, wxEVT_COMMAND_BUTTON_CLICKED, method, nullptr, handler);
        }
    };
    // Lets the caller find a button's full name from its id, which wxNewId hands out at run time;
    // the map is optional.
    const auto map = [&](int buttonId, const wxString& fullName) {
        if (idMap) {
            (*idMap)[buttonId] = fullName;
        }
    };

    const int colourId = wxNewId();
    colourButton = new IconicColourButton(this, colourId, wxColour(212, 19, 81));
    colourButton->SetEventString(NAME_CTRL_COLORPICKER);
    const wxString colourName = name + "." + NAME_CTRL_COLORPICKER;
    map(colourId, colourName);
    const wxColour red(255, 0, 0);
    if (params) {
        params->SetColorParam(colourName, red, false);
    }
    colourButton->SetDynamicValue(colourName, ParamTypeColor, &red);
    if (params) {
        params->SetParamControl(colourName, colourButton->GetSharedPtr(), false);
    }
    connect(colourId);

    const int eyedropperId = wxNewId();
    eyedropperButton = new IconicButton(
        this, eyedropperId, BtnPipette_xpm, BtnPipetteHover_xpm, BtnPipetteDown_xpm, nullptr,
        BtnPipetteDis_xpm,
        Translation::GetString("@VUZUzaz.Toolbar.ControlPointDetails.Colorpicker.Tooltip"));
    eyedropperButton->SetEventString(NAME_CTRL_EYEDROPPER);
    const wxString eyedropperName = name + "." + NAME_CTRL_EYEDROPPER;
    map(eyedropperId, eyedropperName);
    if (params) {
        params->SetIntParam(eyedropperName, 0L, false);
        params->SetParamControl(eyedropperName, eyedropperButton->GetSharedPtr(), false);
    }
    connect(eyedropperId);

    // Unlike the two buttons before it, reset holds no parameter value, so it is only connected
    // and mapped.
    const int resetId = wxNewId();
    resetButton = new TextualButton(
        this, resetId, Translation::GetString("@VUZUzaz.DialogButtons.Reset.Label"),
        Translation::GetString("@VUZUzaz.Toolbar.ResetButton.Tooltip_Global"),
        TextualButton::TxtBtnStd);
    resetButton->SetName("BtnClearControlPoints");
    resetButton->SetEventString("BtnClearControlPoints");
    connect(resetId);
    map(resetId, name + "." + "BtnClearControlPoints");

    BitmapHelper::InitAlphaBmpCol(&sliderSetImages[0], bcs_all_collapsed_xpm,
                                  bcs_all_collapsed_alpha_xpm);
    BitmapHelper::InitAlphaBmpCol(&sliderSetImages[1], bcs_all_expanded_xpm,
                                  bcs_all_expanded_alpha_xpm);
    sliderSetImagesSelected[0] = sliderSetImages[0];
    sliderSetImagesSelected[1] = sliderSetImages[1];
    wxArrayString switchTips;
    switchTips.Add(
        Translation::GetString("@VUZUzaz.Toolbar.DefaultDialog.ShowSliders.BCS.Tooltip"));
    switchTips.Add(
        Translation::GetString("@VUZUzaz.Toolbar.DefaultDialog.ShowSliders.All.Tooltip"));
    sliderSetBar = new RadioButtonBar(this, kSliderSetBarId, 2, sliderSetImages,
                                      sliderSetImagesSelected, switchTips);
    // Stays 0, the short set, when there is no configuration object or no stored entry.
    long expanded = 0;
    if (wxConfigBase* preferences = wxConfigBase::Get()) {
        preferences->Read("CollapsedExpandedState", &expanded, 0L);
    }
    // The bar has two buttons, so a stored 2 or more falls back to 0, while 1 selects the full
    // set.
    sliderSetBar->SetSelection(expanded >= 2 ? 0 : static_cast<int>(expanded));

    wxFont labelFont = ArialFont(GetFont(), 13);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    // The label starts as Global, which is why the colour and eyedropper buttons are disabled at
    // the end. Without automatic resizing it keeps its 101 pixels when the text changes.
    stateLabel =
        new wxStaticText(this, wxID_ANY, Translation::GetString(kGlobalKey), wxDefaultPosition,
                         wxSize(101, 20), wxST_NO_AUTORESIZE, "staticText");
    stateLabel->SetForegroundColour(kLabelColour);
    stateLabel->SetFont(labelFont);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->AddSpacer(9);
    header->Add(stateLabel, 0, 0, 0);
    header->AddStretchSpacer(1);
    header->Add(sliderSetBar, 0, 0, 0);
    header->AddSpacer(4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddSpacer(9);
    buttons->Add(colourButton, 0, 0, 0);
    buttons->Add(eyedropperButton, 0, 0, 0);
    buttons->AddStretchSpacer(1);
    buttons->Add(resetButton, 0, 0, 0);
    buttons->AddSpacer(9);
    mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->AddSpacer(6);
    mainSizer->Add(header, 0, wxEXPAND | wxTOP | wxRIGHT, 5);
    mainSizer->AddSpacer(12);
    // Both panels sit one after the other in the same sizer. A sizer skips hidden windows, so the
    // visible set alone takes up height.
    mainSizer->Add(bcsSlidersPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    mainSizer->Add(allSlidersPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    mainSizer->AddSpacer(12);
    mainSizer->Add(buttons, 0, wxEXPAND, 0);
    mainSizer->AddSpacer(7);

    SetBackgroundColour(COLOR_BG_LIST_DETAILS);
    // One panel must be hidden before Layout, or room would be made for both sets.
    ShowSet(sliderSetBar->GetSelection() == 1);
    SetSizer(mainSizer);
    Layout();
    if (isGlobalState()) {
        colourButton->Enable(false);
        eyedropperButton->Enable(false);
    }
}

// Builds a row with limits that mirror each other, such as -100 to 100, starting at 0. The slider
// takes the control's own id and name, so the id in its events does not tell the rows apart.
Slider* CPDetailsdisplay::AddSlider(wxWindow* panel, const wxString& label, int row, bool checkBox,
                                    const wxString& unit, const wxFont& font) {
    auto* slider = new Slider(panel, GetId(), -RowLimit(row), 0, RowLimit(row), wxDefaultPosition,
                              wxDefaultSize, label, wxNullBitmap, unit, false, 7,
                              checkBox ? Slider::StyleCheckBox : Slider::StyleTwoRows);
    // Rows with a check box start switched on; one that is off would ignore its keys and be passed
    // over by MoveFocus.
    slider->SetState(true);
    slider->SetName(GetName());
    slider->SetFont(font);
    slider->SetDefaultValue("0");
    panel->GetSizer()->Add(slider, 0, wxEXPAND, 0);
    return slider;
}

bool CPDetailsdisplay::ShowsAllSliders() const {
    return sliderSetBar->GetSelection() == 1;
}

void CPDetailsdisplay::ShowSet(bool all) {
    allSlidersPanel->Show(all);
    bcsSlidersPanel->Show(!all);
}

// In the global state the sliders, bar and reset button stay enabled even for Enable(false), while
// the colour and eyedropper buttons stay disabled even for Enable(true). The answer is whether the
// bar was enabled before, not whether something changed. The state is read from the label, so set
// that first.
bool CPDetailsdisplay::Enable(bool enable) {
    const bool effective = enable || isGlobalState();
    const bool wasEnabled = sliderSetBar->IsEnabled();
    sliderSetBar->Enable(effective);
    for (Slider* slider : bcsSliders) {
        slider->Enable(effective);
    }
    for (Slider* slider : allSliders) {
        slider->Enable(effective);
    }
    colourButton->Enable(effective && !isGlobalState());
    eyedropperButton->Enable(effective && !isGlobalState());
    resetButton->Enable(effective);
    return wasEnabled;
}

// The index is a row of the full set; one outside it is ignored. Rows that the short set also has
// are written there too, which keeps both in step when the view changes.
void CPDetailsdisplay::SetTextEditValue(int index, double value, bool valid) {
    if (index < 0 || index >= static_cast<int>(allSliders.size())) {
        return;
    }
    // The cast cuts towards zero: 12.9 becomes 12 and -0.7 becomes 0.
    const int shown = static_cast<int>(value);
    allSliders[index]->SetValue(shown, false, true);
    allSliders[index]->SetValid(valid);
    if (index < static_cast<int>(bcsSliders.size())) {
        bcsSliders[index]->SetValue(shown, false, true);
        bcsSliders[index]->SetValid(valid);
    }
}

// Gives the state label first and then one text for each row of the full set, so ten rows make
// eleven entries in either view. An invalid row reads "X".
wxArrayString CPDetailsdisplay::GetTextEditValues() const {
    wxArrayString texts;
    texts.Add(stateLabel->GetLabel());
    const bool all = ShowsAllSliders();
    for (std::size_t i = 0; i < allSliders.size(); ++i) {
        // In the short view the visible slider is read where there is one; the remaining rows come
        // from the hidden full set.
        const Slider* slider = !all && i < bcsSliders.size() ? bcsSliders[i] : allSliders[i];
        texts.Add(slider->IsValid() ? wxString::Format("%d", slider->GetValue()) : "X");
    }
    return texts;
}

// Switches the set from code. Asking for the set already shown does nothing, so no event goes out.
void CPDetailsdisplay::ShowAllSliders(bool all) {
    if (sliderSetBar->GetSelection() == (all ? 1 : 0)) {
        return;
    }
    sliderSetBar->SetSelection(all ? 1 : 0);
    ShowSet(all);
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
    event.SetEventObject(this);
    event.SetString(GetName());
    // The -1 tells a switch made by code from the user's, which sends 0 or 1. The event is queued,
    // so its handler runs after this method has returned.
    event.SetInt(-1);
    GetEventHandler()->AddPendingEvent(event);
    Layout();
}

// Sends no event and does no layout, unlike ShowAllSliders; a caller that needs the new
// arrangement must lay the control out.
void CPDetailsdisplay::setCollapsedExpanded(int selection) {
    sliderSetBar->SetSelection(selection);
    ShowSet(ShowsAllSliders());
}

void CPDetailsdisplay::OnRadioButton(wxCommandEvent&) {
    ShowSet(ShowsAllSliders());
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
    event.SetEventObject(this);
    event.SetString(GetName());
    event.SetInt(sliderSetBar->GetSelection());
    // Handled at once and before Layout, so whatever the handler changes in the control is part of
    // the new arrangement.
    GetEventHandler()->ProcessEvent(event);
    Layout();
}

void CPDetailsdisplay::adjustResetButtonTooltip() {
    resetButton->SetToolTip(
        Translation::GetString(isGlobalState() ? "@VUZUzaz.Toolbar.ResetButton.Tooltip_Global"
                                               : "@VUZUzaz.Toolbar.ResetButton.Tooltip"));
}

// Covers both sets, visible or not; a null window answers false.
bool CPDetailsdisplay::isSlider(wxWindow* window) const {
    const auto in = [window](const std::vector<Slider*>& set) {
        return std::find(set.begin(), set.end(), window) != set.end();
    };
    return window && (in(allSliders) || in(bcsSliders));
}

void CPDetailsdisplay::moveFocusToNextSlider(wxWindow* slider) {
    MoveFocus(slider, 1);
}

void CPDetailsdisplay::moveFocusToPrevSlider(wxWindow* slider) {
    MoveFocus(slider, -1);
}

// Finds the slider's row in either set and moves the focus within that same set. A window that
// belongs to neither is ignored.
void CPDetailsdisplay::MoveFocus(wxWindow* slider, int step) {
    const std::vector<Slider*>* target = &allSliders;
    auto found = std::find(allSliders.begin(), allSliders.end(), slider);
    int at = static_cast<int>(found - allSliders.begin());
    if (found == allSliders.end()) {
        target = &bcsSliders;
        found = std::find(bcsSliders.begin(), bcsSliders.end(), slider);
        if (found == bcsSliders.end()) {
            return;
        }
        at = static_cast<int>(found - bcsSliders.begin());
    }
    // The number of rows in the visible set. A slider of a three-row short set while ten rows are
    // shown fails the next test, and the focus stays put.
    const int count = static_cast<int>(std::min(
        allSliders.size(), allSlidersPanel->IsShown() ? allSliders.size() : bcsSliders.size()));
    if (count == 0 || target->size() < static_cast<std::size_t>(count)) {
        return;
    }
    // Muted sliders are passed over; the first ones have no check box, so the walk ends.
    int n = at;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the sum from going negative: from row 0 with step -1 and ten rows, (0
        // - 1 + 10) % 10 gives 9, the last row.
        n = (n + step + count) % count;
        // The full set is asked even when the focus moves in the short one, since the check boxes
        // exist only there.
        if (allSliders[n]->IsChecked()) {
            break;
        }
    }
    (*target)[n]->SetFocus();
}

bool CPDetailsdisplay::isGlobalState() const {
    return stateLabel->GetLabel() == Translation::GetString(kGlobalKey);
}

// Changes the text alone. Enable and adjustResetButtonTooltip must be called afterwards to bring
// the buttons and the tooltip into line.
void CPDetailsdisplay::setGlobalSelectiveState(bool global) {
    stateLabel->SetLabel(Translation::GetString(global ? kGlobalKey : kSelectiveKey));
}

// Answers the current width, so the control asks for no other, and the height that the sizer needs
// for the visible set; the height is 0 while there is no sizer.
wxSize CPDetailsdisplay::DoGetBestSize() const {
    return wxSize(GetSize().GetWidth(), mainSizer ? mainSizer->GetMinSize().GetHeight() : 0);
}

void CPDetailsdisplay::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    // The toolkit passes -1 for a side that is to stay as it is, hence the tests for above 0. A
    // mere move or an unchanged size costs neither a layout nor a repaint.
    if ((width > 0 && width != old.GetWidth()) || (height > 0 && height != old.GetHeight())) {
        Layout();
        Refresh(true);
    }
}

void CPDetailsdisplay::Render(wxDC& dc, const wxSize& size) {
    const int w = size.GetWidth();
    const int h = size.GetHeight();
    dc.SetPen(wxPen(kFramePen, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    // Fills the background and draws the frame first; the border bitmaps then go over it.
    dc.DrawRectangle(0, 0, w, h);
    if (w >= 3) {
        // The bitmaps are repeated pixel by pixel and leave out both ends: a width of 5 draws them
        // at x = 1, 2 and 3.
        for (int x = 1; x <= w - 2; ++x) {
            dc.DrawBitmap(borderTop, x, 0, false);
            dc.DrawBitmap(borderBottom, x, h - 2, false);
        }
    }
    if (h >= 3) {
        for (int y = 1; y <= h - 2; ++y) {
            dc.DrawBitmap(borderLeft, 0, y, false);
            dc.DrawBitmap(borderRight, w - 2, y, false);
        }
    }
}

void CPDetailsdisplay::OnPaint(wxPaintEvent&) {
    // A paint DC may be created only inside a paint handler, so the drawing itself sits in Render,
    // which takes any DC and size.
    wxAutoBufferedPaintDC dc(this);
    Render(dc, GetClientSize());
}
