#pragma once

#include <array>

#include "classic/panels/PreviewControlPanel.h"

namespace pellow {

// Pellow 2's strip above the preview: "Views:", the view bar, the preview check box, then
// at the right the select, pan, zoom-in and zoom-out tools, the background button and a
// pair of buttons that hide or show the dialog's adjustment panels (one of the two is
// shown at a time). The saved tool may be any of the four. The tool notification carries
// 0 select, 1 zoom out, 2 zoom in, 3 pan or -1 none.
class PreviewControlPanel : public ::PreviewControlPanel {
public:
    enum MouseTool { ToolNone = -1, ToolSelect = 0, ToolZoomOut = 1, ToolZoomIn = 2, ToolPan = 3 };
    static constexpr int kToolCount = 4;

    // Button ids and tool values differ: the zoom-in button (1) selects tool 2.
    enum ControlId {
        IdSelectTool = 0,
        IdZoomInTool = 1,
        IdZoomOutTool = 2,
        IdPanTool = 3,
        IdBackground = 4,
        IdHidePanels = 5,
        IdShowPanels = 6,
        IdViews = 7,
        IdBrowserBar = 8,
        IdChannels = 9,
        IdPreviewBox = 10,
        IdPrintImpression = 11,
    };

    // `name` is ignored: the panel is always named "toppanel".
    PreviewControlPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                        const wxString& name, ColourMode colourMode, ViewButtonStyle style,
                        bool filterBrowser, ChannelModeType channelModeType, bool channelSelector,
                        bool previewCheckBox, bool browserImages, bool printImpression);

    // Remembers a tool of 0 to 3, presses its button, sets the preview's mouse mode and
    // notifies; -1 releases every tool button and keeps the remembered tool.
    void SelectTool(int tool) override;
    using ::PreviewControlPanel::SelectTool;

    // Swaps the hide and show buttons only: no layout, no notification. The dialog calls
    // it for the Tab key before it toggles its panels itself.
    void ToggleShowHidePanelButton();
    // Sets the preview check box and the mode as a click would, without an event;
    // nothing while the box is disabled.
    void setPreviewCheckbox(bool on);

    // The button of a tool value (0 to 3).
    ToolBarButton* GetToolButton(int tool) const { return m_tools[tool]; }
    ToolBarButton* GetHidePanelsButton() const { return m_hidePanels; }
    ToolBarButton* GetShowPanelsButton() const { return m_showPanels; }

private:
    wxBoxSizer* CreateButtonGroup();
    void OnPanelButtonClicked(wxCommandEvent& event);
    void OnArrowButtonClicked(wxCommandEvent&) { SelectTool(ToolSelect); }
    void OnLoupePlusButtonClicked(wxCommandEvent&) { SelectTool(ToolZoomIn); }
    void OnLoupeMinusButtonClicked(wxCommandEvent&) { SelectTool(ToolZoomOut); }
    void OnHandButtonClicked(wxCommandEvent&) { SelectTool(ToolPan); }

    // By tool value.
    std::array<ToolBarButton*, kToolCount> m_tools{};
    ToolBarButton* m_showPanels = nullptr;
    ToolBarButton* m_hidePanels = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace pellow
