#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "classic/panels/DialogBase.h"

class LumoWXCocoaComboBox;
class RoundEdgeNotebookPanel;
class StaticLayoutText;
class wxPanel;

namespace stenway {

// The palette's settings: whether it opens when the host starts ("PSLaunch"), where a
// product filter applies ("StampVisible") and what Apply does with the brushed result
// ("Apply"). The choices start from the stored preferences; OK (5100) writes all three,
// Reset only chooses the defaults, Cancel (5101) writes nothing.
class SettingsDialog : public DialogBaseNative {
public:
    static constexpr int kResetId = 1000;

    explicit SettingsDialog(wxWindow* parent);

    wxPanel* CreateSettingsPage(RoundEdgeNotebookPanel* notebook);
    void DrawClientArea(wxDC& dc, const wxRect& rect) override;

    LumoWXCocoaComboBox* GetLaunchChoice() const { return _launch; }
    LumoWXCocoaComboBox* GetStampVisibleChoice() const { return _stampVisible; }
    LumoWXCocoaComboBox* GetApplyChoice() const { return _apply; }

private:
    void OnOK(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);

    LumoWXCocoaComboBox* _launch = nullptr;
    LumoWXCocoaComboBox* _stampVisible = nullptr;
    LumoWXCocoaComboBox* _apply = nullptr;
    StaticLayoutText* _heading = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace stenway
