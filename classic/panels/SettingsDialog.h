#pragma once

#include "classic/panels/DialogBase.h"

class CheckBox;
class ComboBox;
class StaticLayoutText;
class TextCtrl;
class TextualButton;
class wxPanel;

// Rinmoor 2's "Settings" window: the start-up defaults of the product dialog
// (zoom, preview mode, appearance, profile loading, profiles folder, what OK
// does with layers), the usage-statistics consent and a Reset button. OK
// writes the defaults to the preferences store (wxConfigBase) and the consent
// to the suite configuration and answers 5100; Cancel writes nothing (5101).
class SettingsDialog : public DialogBase {
public:
    static constexpr int kResetId = 1000;
    static constexpr int kMoreInfoId = 1001;
    static constexpr int kBrowseId = 1002;

    SettingsDialog(wxWindow* parent, const wxString& defaultProfilesPath, bool layerOptionEnabled);

    wxPanel* CreateRinmoorPage(wxWindow* parent);
    void DrawClientArea(wxDC& dc, const wxRect& rect) override;

    ComboBox* GetZoomChoice() const { return _zoomChoice; }
    ComboBox* GetPreviewChoice() const { return _previewChoice; }
    ComboBox* GetAppearanceChoice() const { return _appearanceChoice; }
    ComboBox* GetAutoLoadChoice() const { return _autoLoadChoice; }
    ComboBox* GetLayerChoice() const { return _layerChoice; }
    CheckBox* GetStatisticsBox() const { return _statisticsBox; }
    TextCtrl* GetProfilesField() const { return _profilesField; }

private:
    void OnCharHook(wxKeyEvent& event);
    void OnOKClicked(wxCommandEvent& event);
    void OnResetRinmoorPrefs(wxCommandEvent& event);
    void OnBrowsePath(wxCommandEvent& event);
    void OnShowMoreInfo(wxCommandEvent& event);

    ComboBox* _zoomChoice = nullptr;
    ComboBox* _previewChoice = nullptr;
    ComboBox* _appearanceChoice = nullptr;
    ComboBox* _autoLoadChoice = nullptr;
    CheckBox* _statisticsBox = nullptr;
    TextCtrl* _profilesField = nullptr;
    wxString _defaultProfilesPath;
    TextualButton* _moreInfoButton = nullptr;
    TextualButton* _browseButton = nullptr;
    TextualButton* _resetButton = nullptr;
    ComboBox* _layerChoice = nullptr;
    StaticLayoutText* _description = nullptr;
    bool _resetRequested = false;
    bool _layerOptionEnabled;

    wxDECLARE_EVENT_TABLE();
};
