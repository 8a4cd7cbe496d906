#pragma once

#include <wx/gdicmn.h>

#include "classic/panels/DialogBase.h"

class CheckBox;
class ComboBox;
class StaticLayoutText;
class TextualButton;
class wxConfigBase;
class wxPanel;

namespace keswick {

// The stand-alone application's "Settings" window: a page of editing-window start-up
// defaults (zoom, preview mode, appearance) with the usage-statistics consent, and a
// page of output-sharpening defaults (inks, unit, control points, image-size sliders).
// Nothing is stored while it is open; OK writes every value at once (the consent to the
// suite configuration, the rest to the process-wide wxConfigBase) and answers 5100.
// Cancel, or closing the window, stores nothing and answers 5101.
class SettingsDialog : public DialogBase {
public:
    static constexpr int kResetAppId = 1000;
    static constexpr int kMoreInfoId = 1001;
    static constexpr int kResetProductId = 1002;

    // `brushEnabled` is kept with the dialog; nothing in it depends on the value.
    SettingsDialog(wxWindow* parent, bool brushEnabled);
    ~SettingsDialog() override = default;

    // The minimum size for the interface language, and the product page's list size.
    static wxSize GetRequiredDialogSize();
    static wxSize GetRequiredKSW3PageComboBoxSize();

    wxPanel* CreateVUZUzazPage(wxWindow* parent);
    wxPanel* CreateKSW3Page(wxWindow* parent);
    void DrawClientArea(wxDC& dc, const wxRect& rect) override;

    CheckBox* GetStatisticsBox() const { return _statisticsBox; }
    ComboBox* GetZoomChoice() const { return _zoomChoice; }
    ComboBox* GetPreviewChoice() const { return _previewChoice; }
    ComboBox* GetAppearanceChoice() const { return _appearanceChoice; }
    ComboBox* GetInkChoice() const { return _inkChoice; }
    ComboBox* GetUnitChoice() const { return _unitChoice; }
    ComboBox* GetCPSettingsChoice() const { return _cpSettingsChoice; }
    ComboBox* GetCPSlidersChoice() const { return _cpSlidersChoice; }
    ComboBox* GetPrintingSizeChoice() const { return _printingSizeChoice; }
    bool BrushEnabled() const { return _brushEnabled; }

protected:
    // The dialog with the general page alone (`productPage` false) or with the product page
    // too, at least `required` in size.
    SettingsDialog(wxWindow* parent, bool brushEnabled, bool productPage, const wxSize& required);
    // What OK writes after the general page's Reset: the window's questions about deleting
    // points, resetting them all and deleting a preset asked again.
    virtual void StoreResetWarnings(wxConfigBase* preferences);

private:
    void OnCharHook(wxKeyEvent& event);
    void OnOKClicked(wxCommandEvent& event);
    void OnResetVUZUzazPrefs(wxCommandEvent& event);
    void OnResetKSW3Prefs(wxCommandEvent& event);
    void OnShowMoreInfo(wxCommandEvent& event);

    CheckBox* _statisticsBox = nullptr;
    ComboBox* _zoomChoice = nullptr;
    ComboBox* _previewChoice = nullptr;
    ComboBox* _appearanceChoice = nullptr;
    TextualButton* _moreInfoButton = nullptr;
    TextualButton* _resetButton = nullptr;
    ComboBox* _inkChoice = nullptr;
    ComboBox* _unitChoice = nullptr;
    ComboBox* _cpSettingsChoice = nullptr;
    ComboBox* _cpSlidersChoice = nullptr;
    ComboBox* _printingSizeChoice = nullptr;
    StaticLayoutText* _description = nullptr;
    bool _appResetRequested = false;
    bool _brushEnabled;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace keswick
