/*
 * Builds the strip of controls above the preview and passes its choices on to the preview. The
 * constructor creates and lays out the controls and then restores the saved tool through
 * SelectTool, the same route the tool buttons take. SelectTool keeps the buttons, the remembered
 * tool, the preview's mouse mode and the notification in step. The panel buttons and the preview
 * check box have their own paths, and these, like SelectTool, cope with a preview that isn't set.
 */
#include "plugin/pellow/src/preview/PreviewControlPanel.h"

#include <wx/sizer.h>

#include "classic/controls/ComboBox.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/art/PreviewControlPanel.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/art/PreviewControlPanel.xpm"

namespace pellow {

// Both panel buttons share one handler, since a click on either means the same swap. Handlers that
// this class doesn't declare, such as those for the background, the views and the check boxes, are
// inherited from the base panel.
wxBEGIN_EVENT_TABLE(PreviewControlPanel,
                    ::PreviewControlPanel) EVT_BUTTON(IdHidePanels,
                                                      PreviewControlPanel::OnPanelButtonClicked)
    EVT_BUTTON(IdShowPanels, PreviewControlPanel::OnPanelButtonClicked)
        EVT_BUTTON(IdBackground, PreviewControlPanel::OnLightBulbButtonClicked)
            EVT_BUTTON(IdSelectTool, PreviewControlPanel::OnArrowButtonClicked)
                EVT_BUTTON(IdZoomInTool, PreviewControlPanel::OnLoupePlusButtonClicked)
                    EVT_BUTTON(IdZoomOutTool, PreviewControlPanel::OnLoupeMinusButtonClicked)
                        EVT_BUTTON(IdPanTool, PreviewControlPanel::OnHandButtonClicked)
                            EVT_RADIOBOX(IdViews, PreviewControlPanel::OnSplitMode)
                                EVT_RADIOBOX(IdBrowserBar, PreviewControlPanel::OnFilterbrowserMode)
                                    EVT_COMBOBOX(IdChannels, PreviewControlPanel::OnChannelSelect)
                                        EVT_CHECKBOX(IdPreviewBox,
                                                     PreviewControlPanel::OnPreviewCheckbox)
                                            EVT_CHECKBOX(IdPrintImpression,
                                                         PreviewControlPanel::OnSecondCheckbox)
                                                wxEND_EVENT_TABLE()

                                                    PreviewControlPanel::PreviewControlPanel(
                                                        wxWindow* parent, int id,
                                                        const wxPoint& pos, const wxSize& size,
                                                        const wxString&, ColourMode colourMode,
                                                        ViewButtonStyle style, bool filterBrowser,
                                                        ChannelModeType channelModeType,
                                                        bool channelSelector, bool previewCheckBox,
                                                        bool browserImages, bool printImpression)
    : ::PreviewControlPanel(StripOfItsOwn(), parent, id, pos, size, colourMode, style,
                            filterBrowser, channelModeType, channelSelector, previewCheckBox,
                            browserImages, printImpression) {
    _rebuiltSelectorHovers = true;
    // Must come before SelectTool, which uses all four tool buttons without a null check, and
    // before the filter browser bar is used.
    SetSizer(CreateButtonGroup());
    if (_hasFilterBrowser) {
        _filterBrowserBar->Select(ReadSetting("ShowFilterbrowser", 1));
    }
    const long tool = ReadSetting("Tool", ToolSelect);
    // A stored 1, 2 or 3 is taken as it is; anything else, such as -1 or 7, becomes ToolSelect.
    // The call also notifies, so a notification already goes out during construction.
    SelectTool(tool >= ToolZoomOut && tool <= ToolPan ? int(tool) : ToolSelect);
}

wxBoxSizer* PreviewControlPanel::CreateButtonGroup() {
    wxWindow* viewLabel = MakeLabel("@CommonCtrl.PreviewControlPanel.Views.Label", _font);
    // Null without a channel selector. The row below adds it only when _channelSelector exists, so
    // the two conditions have to agree.
    wxWindow* modesLabel = _hasChannelSelector
                               ? MakeLabel("@CommonCtrl.PreviewControlPanel.Modes.Label", GetFont())
                               : nullptr;

    struct Tool {
        int id;
        const char* const* icon;
        const char* const* highlighted;
        const char* tip;
    };
    // Indexed by tool value, not by button id, so the rows must keep the order select, zoom out,
    // zoom in, pan.
    const Tool tools[kToolCount] = {
        {IdSelectTool, Arrow_xpm, ArrowHighlt_xpm,
         "@CommonCtrl.PreviewControlPanel.Tools.Arrow.Tooltip"},
        {IdZoomOutTool, Loupe_Minus_xpm, Loupe_Minus_Hilite_xpm,
         "@CommonCtrl.PreviewControlPanel.Tools.LoupeMinus.Tooltip"},
        {IdZoomInTool, Loupe_Plus_xpm, Loupe_Plus_Hilite_xpm,
         "@CommonCtrl.PreviewControlPanel.Tools.LoupePlus.Tooltip"},
        {IdPanTool, HandTool_xpm, HandToolHighlt_xpm,
         "@CommonCtrl.PreviewControlPanel.Tools.Hand.Tooltip"},
    };
    // Created in the order of their ids.
    for (const int tool : {ToolSelect, ToolZoomIn, ToolZoomOut, ToolPan}) {
        const Tool& t = tools[tool];
        m_tools[tool] = new ToolBarButton(this, t.id, wxBitmap(t.icon), wxBitmap(t.highlighted),
                                          Translation::GetString(t.tip));
    }
    auto* background = new ToolBarButton(
        this, IdBackground, wxBitmap(LightBulb_xpm), wxBitmap(LightBulbHighlt_xpm),
        Translation::GetString("@CommonCtrl.PreviewControlPanel.Tools.Light.Tooltip"));
    const wxString panelTip =
        Translation::GetString("@CommonCtrl.PreviewControlPanel.Tools.Panel.Tooltip");
    m_showPanels = new ToolBarButton(this, IdShowPanels, wxBitmap(show_panel_again_xpm),
                                     wxBitmap(show_panel_again_xpm), panelTip);
    // Exactly one of the two panel buttons may be visible at the start, because
    // ToggleShowHidePanelButton works out both states from this one.
    m_showPanels->Hide();
    m_hidePanels = new ToolBarButton(this, IdHidePanels, wxBitmap(hidepanel_xpm),
                                     wxBitmap(hidepanel_xpm), panelTip);

    // The optional controls are made before the row is assembled, as the row decides by their
    // pointers what to add.
    MakeViewBar(IdViews);
    if (_hasFilterBrowser) {
        MakeFilterBrowserBar(IdBrowserBar);
    }
    MakeChannelSelector(IdChannels, false);
    if (_hasSecondCheckBox) {
        MakeSecondCheckBox(IdPrintImpression);
    }
    if (_hasPreviewCheckBox) {
        wxFont font = _font;
        // Japanese text gets the window's own font at a height of 12 pixels; the width of 0 leaves
        // the character width to wxWidgets.
        if (Translation::GetLanguage() == "ja") {
            font = GetFont();
            font.SetPixelSize(wxSize(0, 12));
        }
        MakePreviewCheckBox(IdPreviewBox, font);
    }

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (_filterBrowserBar != nullptr) {
        row->Add(_filterBrowserBar, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    }
    row->Add(viewLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    row->Add(_viewBar, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    if (_previewCheckBox != nullptr) {
        row->Add(_previewCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 60);
    }
    if (_channelSelector != nullptr) {
        // An empty item 60 pixels wide that separates the selector group from what precedes it; it
        // is added only along with that group.
        row->Add(60, 0, 0);
        row->Add(modesLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 1);
        row->Add(_channelSelector, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    }
    if (_secondCheckBox != nullptr) {
        row->Add(_secondCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 68);
    }
    // Takes all the spare width, which pushes the tools and panel buttons to the right edge as the
    // window grows.
    row->AddStretchSpacer(1);
    // The order on screen is select, pan, zoom in, zoom out, which differs from both the tool
    // values and the order of creation.
    row->Add(m_tools[ToolSelect], 0, wxLEFT, 8);
    row->Add(m_tools[ToolPan], 0, wxLEFT, 2);
    row->Add(m_tools[ToolZoomIn], 0, wxLEFT, 8);
    row->Add(m_tools[ToolZoomOut], 0, wxLEFT, 2);
    row->Add(background, 0, wxLEFT, 8);
    // Both buttons are in the row, but a sizer gives hidden windows no room, so whichever is shown
    // takes the same place.
    row->Add(m_hidePanels, 0, wxLEFT, 2);
    row->Add(m_showPanels, 0, wxLEFT, 2);
    row->AddSpacer(10);

    // The outer column adds 3 pixels above the row and 2 below, and wxEXPAND gives the row the
    // full width that its stretch spacer needs.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(3);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(2);
    return column;
}

void PreviewControlPanel::SelectTool(int tool) {
    // Values outside 0 to 3 leave _tool alone. With -1 no index matches in the loop below, so
    // every button is released, and the preview keeps its mouse mode.
    if (tool >= ToolSelect && tool < kToolCount) {
        _tool = tool;
    }
    for (int t = 0; t < kToolCount; ++t) {
        m_tools[t]->SetState(tool == t);
        m_tools[t]->SetVisualFocusMode(tool == t);
    }
    if (_preview != nullptr) {
        // Indexed by tool value, so it must follow the MouseTool order: 1 gives MOUSE_LOUPE_OUT
        // and 2 gives MOUSE_LOUPE.
        static const Preview::MouseMode modes[kToolCount] = {
            Preview::MOUSE_POINTER, Preview::MOUSE_LOUPE_OUT, Preview::MOUSE_LOUPE,
            Preview::MOUSE_PAN};
        if (tool >= ToolSelect && tool < kToolCount) {
            _preview->SetMouseMode(modes[tool]);
        }
    }
    // Sent last, when buttons and preview already agree, and on every call, even if the tool is
    // unchanged or is -1.
    Notify(wxEVT_COMMAND_ENTER, tool);
}

void PreviewControlPanel::ToggleShowHidePanelButton() {
    // Read before either button changes, since it decides both. At first it is false, so the show
    // button appears and the hide button goes.
    const bool showing = m_showPanels->IsShown();
    m_showPanels->Show(!showing);
    m_hidePanels->Show(showing);
}

void PreviewControlPanel::OnPanelButtonClicked(wxCommandEvent&) {
    ToggleShowHidePanelButton();
    // The swap changes only visibility; without a new layout the button just shown would not be
    // given its place in the row.
    Layout();
    // The base class pointer may be null or point to another kind of preview. The cast then gives
    // null and only the buttons change.
    if (auto* preview = dynamic_cast<pellow::Preview*>(_preview)) {
        preview->ToggleShowHidePanels();
    }
}

void PreviewControlPanel::setPreviewCheckbox(bool on) {
    if (_previewCheckBox == nullptr || !_previewCheckBox->IsEnabled()) {
        return;
    }
    _previewCheckBox->SetValue(on);
    // Remembers the choice in every mode, including those in which the mode below stays as it is.
    _filterPreview = on;
    // Only the filtered and original modes are exchanged. Any other mode is kept, and the preview
    // is still given it through SetMode.
    if (_previewMode == Preview::MODE_FILTERED && !on) {
        _previewMode = Preview::MODE_ORIGINAL;
    } else if (_previewMode == Preview::MODE_ORIGINAL && on) {
        _previewMode = Preview::MODE_FILTERED;
    }
    if (_preview != nullptr) {
        _preview->SetMode(_previewMode);
    }
}

}  // namespace pellow
