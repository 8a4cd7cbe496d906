/*
 * Builds a row of preview controls and turns their events into stored state, calls on the preview
 * and notifications to the parent. Construction has two stages: one constructor restores the
 * settings and loads the pictures, the other creates the controls from them. Afterwards the
 * handlers keep _previewMode, _appearance and _tool current, and drive the preview only while
 * _preview is set. The filter browser bar and the second check box leave the preview alone; their
 * values go out through Notify. SaveSettings writes the state back to the configuration for a
 * later construction to read.
 */
#include "classic/panels/PreviewControlPanel.h"

#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ComboBox.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/art/PreviewControlPanel.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

// Command events of the child controls travel up to this panel, where the child's id chooses the
// handler.
wxBEGIN_EVENT_TABLE(PreviewControlPanel, TopPanel)
    EVT_BUTTON(PreviewControlPanel::IdArrow, PreviewControlPanel::OnArrowButtonClicked)
        EVT_BUTTON(PreviewControlPanel::IdLoupe, PreviewControlPanel::OnLoupeButtonClicked)
            EVT_BUTTON(PreviewControlPanel::IdHand, PreviewControlPanel::OnHandButtonClicked)
                EVT_BUTTON(PreviewControlPanel::IdLightBulb,
                           PreviewControlPanel::OnLightBulbButtonClicked)
                    EVT_RADIOBOX(PreviewControlPanel::IdViewBar, PreviewControlPanel::OnSplitMode)
                        EVT_RADIOBOX(PreviewControlPanel::IdFilterBrowser,
                                     PreviewControlPanel::OnFilterbrowserMode)
                            EVT_COMBOBOX(PreviewControlPanel::IdChannelSelector,
                                         PreviewControlPanel::OnChannelSelect)
                                EVT_CHECKBOX(PreviewControlPanel::IdPreviewCheckBox,
                                             PreviewControlPanel::OnPreviewCheckbox)
                                    EVT_CHECKBOX(PreviewControlPanel::IdSecondCheckBox,
                                                 PreviewControlPanel::OnSecondCheckbox)
                                        wxEND_EVENT_TABLE()

                                            namespace {
    bool IsSplitVertOrHoriz(int mode) {
        return mode == Preview::MODE_SPLIT_HORIZ || mode == Preview::MODE_SPLIT_VERT;
    }

}  // namespace

long PreviewControlPanel::ReadSetting(const char* key, long missing) {
    // Passing false keeps wxWidgets from creating a configuration object on demand, so without one
    // the caller gets its fallback value.
    wxConfigBase* config = wxConfigBase::Get(false);
    long value = missing;
    if (config != nullptr) {
        config->Read(key, &value, missing);
    }
    return value;
}

// True for modes 2 to 4 and 6 to 8; mode 5 and the modes below 2 are excluded. The preview check
// box is disabled in the modes accepted here.
bool PreviewControlPanel::ShowsBothImages(int mode) {
    return (mode >= 2 && mode <= 4) || (mode >= 6 && mode <= 8);
}

// The delegated constructor has to run first, because CreateButtonGroup uses the flags, font,
// pictures and modes it prepares. The unnamed parameters are ignored.
PreviewControlPanel::PreviewControlPanel(wxWindow* parent, int id, const wxPoint& pos,
                                         const wxSize& size, const wxString&, ColourMode colourMode,
                                         ViewButtonStyle style, bool filterBrowser,
                                         ChannelModeType channelModeType, bool channelSelector,
                                         bool previewCheckBox, int, const wxString&,
                                         const wxString&, bool browserImages, bool secondCheckBox)
    : PreviewControlPanel(StripOfItsOwn(), parent, id, pos, size, colourMode, style, filterBrowser,
                          channelModeType, channelSelector, previewCheckBox, browserImages,
                          secondCheckBox) {
    SetSizer(CreateButtonGroup());
    if (_hasFilterBrowser) {
        // Possible only after CreateButtonGroup, which creates the bar.
        _filterBrowserBar->Select(ReadSetting("ShowFilterbrowser", 1));
    }
    const long tool = ReadSetting("Tool", ToolArrow);
    // A stored value other than loupe or hand becomes the arrow. SelectTool also sends its
    // notification, so the parent's handlers can run before this constructor has returned.
    SelectTool(tool == ToolLoupe || tool == ToolHand ? int(tool) : ToolArrow);
}

// Prepares state and pictures but creates no controls and no sizer. StripOfItsOwn only selects
// this overload, for callers that build the row themselves.
PreviewControlPanel::PreviewControlPanel(StripOfItsOwn, wxWindow* parent, int id,
                                         const wxPoint& pos, const wxSize& size,
                                         ColourMode colourMode, ViewButtonStyle style,
                                         bool filterBrowser, ChannelModeType channelModeType,
                                         bool channelSelector, bool previewCheckBox,
                                         bool browserImages, bool secondCheckBox)
    : TopPanel(parent, id, pos, size, "toppanel"),
      _hasFilterBrowser(filterBrowser),
      _hasChannelSelector(channelSelector),
      _hasPreviewCheckBox(previewCheckBox),
      _hasSecondCheckBox(secondCheckBox),
      _colourMode(colourMode),
      _channelModeType(channelModeType),
      _viewButtonStyle(style) {
    SetupFont();
    // Depends on _viewButtonStyle, which decides whether a stored mode is kept.
    RestoreSettings();
    MakeViewImages();
    if (_hasFilterBrowser) {
        MakeFilterBrowserImages(browserImages);
    }
}

void PreviewControlPanel::SetupFont() {
    _font = ArialFont(GetFont(), 13);
}

void PreviewControlPanel::RestoreSettings() {
    long zoom = ReadSetting("ZoomDefault", -1);
    long numerator = 1;
    long denominator = 1;
    // -1 means that no default is configured, and only then are the last saved zoom and scale
    // read. A ZoomDefault of 0 therefore gives a fixed scale of 1/1 whatever ScaleNum and
    // ScaleDenom hold.
    if (zoom == -1) {
        zoom = ReadSetting("Zoom", 1);
        numerator = ReadSetting("ScaleNum", 1);
        denominator = ReadSetting("ScaleDenom", 1);
    }
    // Any nonzero value means fit, and the scale members are then left as they were. With no
    // default, Zoom 0, ScaleNum 1 and ScaleDenom 2 give a fixed scale of 1/2.
    if (zoom != 0) {
        _zoomMode = Preview::ZOOM_FIT;
    } else {
        _zoomMode = Preview::ZOOM_FIXED;
        _scaleNum = int(numerator);
        _scaleDenom = int(denominator);
    }

    long mode = ReadSetting("PreviewModeDefault", -1);
    if (mode == -1) {
        mode = ReadSetting("PreviewMode", Preview::MODE_FILTERED);
    }
    // Keeps only a two-image mode that suits the button style. A stored 3 survives with
    // ViewStyleSplitLine but becomes MODE_FILTERED with the other styles, while 7 survives with
    // both.
    const bool kept = _viewButtonStyle == ViewStyleSplitLine ? ShowsBothImages(int(mode))
                                                             : mode >= 6 && mode <= 8;
    _previewMode = kept ? Preview::PreviewMode(mode) : Preview::MODE_FILTERED;

    long appearance = ReadSetting("AppearanceDefault", -1);
    if (appearance == -1) {
        appearance = ReadSetting("Appearance", Preview::APPEARANCE_MEDIUM);
    }
    // An unknown stored number ends up as light, whereas a missing one was already replaced by
    // medium above.
    _appearance = appearance == Preview::APPEARANCE_DARK     ? Preview::APPEARANCE_DARK
                  : appearance == Preview::APPEARANCE_MEDIUM ? Preview::APPEARANCE_MEDIUM
                                                             : Preview::APPEARANCE_LIGHT;
}

void PreviewControlPanel::MakeViewImages() {
    const bool splitLine = _viewButtonStyle == ViewStyleSplitLine;
    // The order is the button order that MakeViewBar and OnSplitMode rely on: normal, then the two
    // two-image views. Only the third picture depends on the style.
    _viewBitmaps = {wxBitmap(SplitViewNormal_xpm), wxBitmap(SplitViewSplitVert_xpm),
                    wxBitmap(splitLine ? SplitViewSideBySideHoriz_xpm : SplitViewSplitHoriz_xpm)};
    _viewBitmapsHighlighted = {
        wxBitmap(SplitViewNormalHighlt_xpm), wxBitmap(SplitViewSplitVertHighlt_xpm),
        wxBitmap(splitLine ? SplitViewSideBySideHorizHighlt_xpm : SplitViewSplitHorizHighlt_xpm)};
}

void PreviewControlPanel::MakeFilterBrowserImages(bool browserImages) {
    // Index 0 is the hide button and index 1 the show button in both picture sets, matching the
    // tooltips in MakeFilterBrowserBar.
    if (!browserImages) {
        _browserBitmapsInactive = {wxBitmap(FBViewBtHideInactive_xpm),
                                   wxBitmap(FBViewBtTextlistInactive_xpm)};
        _browserBitmapsActive = {wxBitmap(FBViewBtHideActive_xpm),
                                 wxBitmap(FBViewBtTextlistActive_xpm)};
        return;
    }
    _browserBitmapsInactive[0] = wxBitmap(SBViewBtHideInactive_xpm);
    BitmapHelper::InitAlphaBmpGrey(&_browserBitmapsInactive[1], SBViewBtShowInactive_xpm, 1.0);
    _browserBitmapsActive[0] = wxBitmap(SBViewBtHideActive_xpm);
    BitmapHelper::InitAlphaBmpGrey(&_browserBitmapsActive[1], SBViewBtShowActive_xpm, 1.0);
}

// The label is a child of this panel, which owns it, so callers only place it in a sizer.
wxWindow* PreviewControlPanel::MakeLabel(const char* key, const wxFont& font) {
    auto* label = new wxStaticText(this, wxID_ANY, Translation::GetString(key), wxDefaultPosition,
                                   wxDefaultSize, 0, "staticText");
    label->SetForegroundColour(wxColour(173, 173, 173));
    label->SetFont(font);
    return label;
}

void PreviewControlPanel::MakeViewBar(int id) {
    const bool splitLine = _viewButtonStyle == ViewStyleSplitLine;
    wxArrayString viewTips;
    viewTips.Add(Translation::GetString("@CommonCtrl.PreviewControlPanel.Views.Normal.Tooltip"));
    viewTips.Add(Translation::GetString(
        splitLine ? "@CommonCtrl.PreviewControlPanel.Views.SplitView.Tooltip"
                  : "@CommonCtrl.PreviewControlPanel.Views.SplitVert.Tooltip"));
    viewTips.Add(Translation::GetString(
        splitLine ? "@CommonCtrl.PreviewControlPanel.Views.SepView.Tooltip"
                  : "@CommonCtrl.PreviewControlPanel.Views.SplitHoriz.Tooltip"));
    // The bar reads three pictures from each array, so both arrays and the tooltips need three
    // entries in the same order.
    _viewBar = new RadioButtonBar(this, id, 3, _viewBitmaps.data(), _viewBitmapsHighlighted.data(),
                                  viewTips);
    const int mode = _previewMode;
    if (splitLine) {
        // Translates the restored mode into a button, the reverse of OnSplitMode: 3 selects button
        // 2, 7 selects button 1, and a single-image mode selects button 0.
        _viewBar->SetSelection(mode >= 2 && mode <= 4 ? 2 : mode >= 6 && mode <= 8 ? 1 : 0);
    } else {
        _viewBar->SetSelection(mode == Preview::MODE_SPLIT_HORIZ  ? 2
                               : mode == Preview::MODE_SPLIT_VERT ? 1
                                                                  : 0);
    }
}

void PreviewControlPanel::MakeFilterBrowserBar(int id) {
    wxArrayString browserTips;
    browserTips.Add(
        Translation::GetString("@VUZUzaz.PreviewControlPanel.Views.FilterbrowserHide.Tooltip"));
    browserTips.Add(
        Translation::GetString("@VUZUzaz.PreviewControlPanel.Views.FilterbrowserTextView.Tooltip"));
    _filterBrowserBar = new RadioButtonBar(this, id, 2, _browserBitmapsInactive.data(),
                                           _browserBitmapsActive.data(), browserTips);
}

void PreviewControlPanel::MakeSecondCheckBox(int id) {
    _secondCheckBox = new CheckBox(
        this, id,
        Translation::GetString("@VUZUzaz.PreviewControlPanel.PrintImpressionCheckbox.Label"),
        false);
}

void PreviewControlPanel::MakePreviewCheckBox(int id, const wxFont& font) {
    _previewCheckBox = new CheckBox(
        this, id, Translation::GetString("@CommonCtrl.PreviewControlPanel.Preview.Label"), true);
    _previewCheckBox->SetFont(font);
    // Follows SetFont so that the best size is worked out with the new font.
    _previewCheckBox->SetInitialSize();
    _previewCheckBox->CalcGeometry();
    _previewCheckBox->SetValue(_filterPreview);
    // The box chooses between the filtered and the original image, a choice without effect while
    // both are visible. OnSplitMode maintains this state later.
    _previewCheckBox->Enable(!ShowsBothImages(_previewMode));
}

// Creates all controls first and arranges them afterwards. Keyboard navigation in wxWidgets
// follows the order of creation, while the order on screen comes from the sizer, so moving a
// creation call changes the tab order.
wxBoxSizer* PreviewControlPanel::CreateButtonGroup() {
    wxWindow* viewLabel = MakeLabel("@CommonCtrl.PreviewControlPanel.Views.Label", _font);
    wxWindow* selectorLabel = _hasChannelSelector
                                  ? MakeLabel("@CommonCtrl.PreviewControlPanel.Modes.Label", _font)
                                  : nullptr;

    const char* const* const icons[] = {Arrow_xpm, Loupe_xpm, HandTool_xpm};
    const char* const* const highlighted[] = {ArrowHighlt_xpm, LoupeHighlt_xpm, HandToolHighlt_xpm};
    const char* const tips[] = {"@CommonCtrl.PreviewControlPanel.Tools.Arrow.Tooltip",
                                "@CommonCtrl.PreviewControlPanel.Tools.Loupe.Tooltip",
                                "@CommonCtrl.PreviewControlPanel.Tools.Hand.Tooltip"};
    // The loop index is the offset from IdArrow, the position in the three arrays and the tool
    // number that SelectTool compares. Ids, pictures, tooltips and Tool constants must therefore
    // all keep the order arrow, loupe, hand.
    for (int i = 0; i < 3; ++i) {
        _toolButtons[i] =
            new ToolBarButton(this, IdArrow + i, wxBitmap(icons[i]), wxBitmap(highlighted[i]),
                              Translation::GetString(tips[i]));
    }
    auto* lightBulb = new ToolBarButton(
        this, IdLightBulb, wxBitmap(LightBulb_xpm), wxBitmap(LightBulbHighlt_xpm),
        Translation::GetString("@CommonCtrl.PreviewControlPanel.Tools.Light.Tooltip"));

    MakeViewBar(IdViewBar);
    if (_hasFilterBrowser) {
        MakeFilterBrowserBar(IdFilterBrowser);
    }
    MakeChannelSelector(IdChannelSelector, false);
    if (_hasSecondCheckBox) {
        MakeSecondCheckBox(IdSecondCheckBox);
    }
    if (_hasPreviewCheckBox) {
        wxFont font = GetFont();
        // Width 0 lets wxWidgets choose the character width for the given height, which is one
        // pixel smaller for Japanese.
        font.SetPixelSize(wxSize(0, Translation::GetLanguage() == "ja" ? 12 : 13));
        MakePreviewCheckBox(IdPreviewCheckBox, font);
    }

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Optional controls are tested by pointer, so the row closes up where one was not created.
    if (_filterBrowserBar != nullptr) {
        row->Add(_filterBrowserBar, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    }
    row->Add(12, 0, 0, wxEXPAND);
    row->Add(viewLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 1);
    row->Add(_viewBar, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    if (_previewCheckBox != nullptr) {
        row->Add(_previewCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 60);
    }
    // selectorLabel is made only when _hasChannelSelector is set, so a selector must not exist
    // without that flag.
    if (_channelSelector != nullptr) {
        row->Add(60, 0, 0, wxEXPAND);
        row->Add(selectorLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 1);
        row->Add(_channelSelector, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    }
    if (_secondCheckBox != nullptr) {
        row->Add(_secondCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 68);
    }
    // Takes up the spare width and so pushes the tool buttons to the right edge.
    row->AddStretchSpacer(1);
    row->Add(_toolButtons[ToolArrow], 0, wxLEFT, 8);
    row->Add(_toolButtons[ToolLoupe], 0, wxLEFT, 2);
    row->Add(_toolButtons[ToolHand], 0, wxLEFT, 2);
    row->Add(lightBulb, 0, wxLEFT | wxRIGHT, 2);
    row->AddSpacer(10);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(3);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(2);
    return column;
}

// Makes one tool current in the buttons, the preview and the parent. ToolNone clears the
// highlights but keeps _tool, so SaveSettings still stores the last real tool, and the preview's
// mouse mode stays unchanged.
void PreviewControlPanel::SelectTool(int tool) {
    if (tool != ToolNone) {
        _tool = tool;
    }
    for (int i = 0; i < 3; ++i) {
        _toolButtons[i]->SetState(tool == i);
        _toolButtons[i]->SetVisualFocusMode(tool == i);
    }
    if (_preview != nullptr) {
        if (tool == ToolHand) {
            _preview->SetMouseMode(Preview::MOUSE_PAN);
        } else if (tool == ToolLoupe) {
            _preview->SetMouseMode(Preview::MOUSE_LOUPE);
        } else if (tool == ToolArrow) {
            _preview->SetMouseMode(Preview::MOUSE_POINTER);
        }
    }
    // Sent on every call, even if the tool was already selected or no preview is set.
    Notify(wxEVT_COMMAND_ENTER, tool);
}

void PreviewControlPanel::SaveSettings() {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (config == nullptr) {
        return;
    }
    // RestoreSettings reads any nonzero Zoom as fit, so the stored number works only as long as
    // ZOOM_FIXED is 0 and ZOOM_FIT is not.
    config->Write("Zoom", long(_zoomMode));
    config->Write("ScaleNum", long(_scaleNum));
    config->Write("ScaleDenom", long(_scaleDenom));
    // The original view is stored as the filtered one, so a preview switched off by the check box
    // does not carry over to the next start.
    config->Write(
        "PreviewMode",
        long(_previewMode == Preview::MODE_ORIGINAL ? Preview::MODE_FILTERED : _previewMode));
    config->Write("Appearance", long(GetPreviewBG()));
    config->Write("Tool", long(_tool));
    if (_filterBrowserBar != nullptr) {
        config->Write("ShowFilterbrowser", long(_filterBrowserBar->GetSelection()));
    }
}

// Only stores the values; neither the zoom mode nor the preview changes, and GetScaleFactor
// reports them only in fixed mode.
void PreviewControlPanel::SetScaleFactor(int numerator, int denominator) {
    _scaleNum = numerator;
    _scaleDenom = denominator;
}

// Outside fixed zoom both results are 0, so a caller must check the denominator before dividing.
// Either pointer may be null if that part is not wanted.
void PreviewControlPanel::GetScaleFactor(int* numerator, int* denominator) const {
    const bool fixed = _zoomMode == Preview::ZOOM_FIXED;
    if (numerator != nullptr) {
        *numerator = fixed ? _scaleNum : 0;
    }
    if (denominator != nullptr) {
        *denominator = fixed ? _scaleDenom : 0;
    }
}

Preview::PreviewAppearance PreviewControlPanel::GetPreviewBG() const {
    return _appearance == Preview::APPEARANCE_MEDIUM || _appearance == Preview::APPEARANCE_DARK
               ? _appearance
               : Preview::APPEARANCE_LIGHT;
}

void PreviewControlPanel::SelectFilterbrowserMode(int mode) {
    if (_filterBrowserBar != nullptr) {
        _filterBrowserBar->SetSelection(mode);
    }
}

// Reserves room for the channel selector at its widest, so a longer text still fits later. If the
// sizer asks for 600 and the selector is now 90 wide with a maximum of 130, the result is 640.
wxSize PreviewControlPanel::GetMinSize() const {
    if (GetSizer() == nullptr) {
        return TopPanel::GetMinSize();
    }
    wxSize size = GetSizer()->GetMinSize();
    if (_channelSelector != nullptr) {
        size.x += _channelSelector->GetMaxWidth() - _channelSelector->GetSize().x;
    }
    return size;
}

void PreviewControlPanel::Notify(const wxEventType& type, int value) {
    wxCommandEvent event(type, GetId());
    event.SetInt(value);
    // This marks the event as the panel's own, which is what IsOwnNotification tests.
    event.SetEventObject(this);
    // Handlers run before this call returns, starting with any handler pushed onto the panel and
    // then moving up through the parents.
    GetEventHandler()->ProcessEvent(event);
}

// A panel whose own id is one of its children's would hear its own
// notifications in the children's handlers; those go on to the parent untouched.
bool PreviewControlPanel::IsOwnNotification(wxCommandEvent& event) {
    if (event.GetEventObject() != this) {
        return false;
    }
    event.Skip();
    return true;
}

void PreviewControlPanel::OnArrowButtonClicked(wxCommandEvent&) {
    SelectTool(ToolArrow);
}

void PreviewControlPanel::OnLoupeButtonClicked(wxCommandEvent&) {
    SelectTool(ToolLoupe);
}

void PreviewControlPanel::OnHandButtonClicked(wxCommandEvent&) {
    SelectTool(ToolHand);
}

void PreviewControlPanel::OnLightBulbButtonClicked(wxCommandEvent&) {
    // Without a preview the click is dropped and the stored appearance stays as it is.
    if (_preview == nullptr) {
        return;
    }
    // Steps through the values 0, 1 and 2 and wraps round: from 2 the result is 3 % 3 = 0.
    _appearance = Preview::PreviewAppearance((_appearance + 1) % 3);
    _preview->SetBGColourScheme(_appearance, false);
}

void PreviewControlPanel::OnSplitMode(wxCommandEvent& event) {
    if (IsOwnNotification(event)) {
        return;
    }
    // Kept because the check box changes only when the view moves between one image and two, and
    // _previewMode is overwritten below.
    const int previous = _previewMode;
    const int button = event.GetInt();
    const bool splitLine = _viewButtonStyle == ViewStyleSplitLine;
    Preview::PreviewMode mode;
    if (button == 2 || button == 1) {
        if (splitLine) {
            mode = button == 2 ? Preview::MODE_DOUBLE_AUTO : Preview::MODE_SPLIT;
        } else {
            mode = button == 2 ? Preview::MODE_SPLIT_HORIZ : Preview::MODE_SPLIT_VERT;
        }
        // Coming from another two-image view, the check box is already disabled and is left alone.
        const bool already = splitLine ? ShowsBothImages(previous) : IsSplitVertOrHoriz(previous);
        if (_previewCheckBox != nullptr && !already) {
            _previewCheckBox->Enable(false);
        }
    } else {
        // Returning to a single image follows the check box state, which _filterPreview has kept
        // through the two-image views.
        mode = _filterPreview ? Preview::MODE_FILTERED : Preview::MODE_ORIGINAL;
        if (_previewCheckBox != nullptr && previous >= 2) {
            _previewCheckBox->Enable(true);
        }
    }
    _previewMode = mode;
    if (_preview != nullptr) {
        _preview->SetMode(mode);
    }
}

void PreviewControlPanel::OnPreviewCheckbox(wxCommandEvent& event) {
    if (IsOwnNotification(event)) {
        return;
    }
    // In a two-image view only this flag changes; the mode stays, and OnSplitMode uses the flag on
    // the way back to one image.
    _filterPreview = event.GetInt() != 0;
    if (_previewMode == Preview::MODE_FILTERED && !_filterPreview) {
        _previewMode = Preview::MODE_ORIGINAL;
    } else if (_previewMode == Preview::MODE_ORIGINAL && _filterPreview) {
        _previewMode = Preview::MODE_FILTERED;
    }
    if (_preview != nullptr) {
        _preview->SetMode(_previewMode);
    }
}

void PreviewControlPanel::OnFilterbrowserMode(wxCommandEvent& event) {
    // Notify sends the same event type with the panel's id. If that id equals IdFilterBrowser, the
    // event comes straight back here, and without this test the handler would call itself
    // endlessly.
    if (!IsOwnNotification(event)) {
        Notify(wxEVT_COMMAND_RADIOBOX_SELECTED, event.GetInt());
    }
}

void PreviewControlPanel::OnSecondCheckbox(wxCommandEvent& event) {
    // Guards against the same loop, here for a panel whose id equals IdSecondCheckBox. The value
    // is passed on without being stored.
    if (!IsOwnNotification(event)) {
        Notify(wxEVT_COMMAND_CHECKBOX_CLICKED, event.GetInt());
    }
}
