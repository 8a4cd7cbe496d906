#include <memory>

#include <wx/confbase.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "classic/controls/ComboBox.h"
#include "classic/host/Exif.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/TextualButton.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/dialog/ProfileNames.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/filter/ProfileFile.h"
#include "plugin/rinmoor/filter/ProfilePaths.h"

namespace {

constexpr unsigned short kTagModel = 272;
constexpr unsigned short kTagIso = 34855;
constexpr int kYes = 5103;
const wxColour kGreen(87, 203, 17, 255);

wxString Wildcard() {
    wxString wildcard = "${desc} (${ext})|*${ext}";
    wildcard.Replace("${desc}", Translation::GetString("@Rinmoor2.ProfileDialogs.Format"));
    wildcard.Replace("${ext}", ".rinmoor");
    return wildcard;
}

bool MakeFolder(const wxString& folder) {
    return wxFileName::DirExists(folder) ||
           wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

}  // namespace

void Rinmoor2Dialog::SaveProfile(const wxString& path) {
    const wxString iso = EXIF_GetTag(m_filterRecord, kTagIso);
    const wxString model = EXIF_GetTag(m_filterRecord, kTagModel).BeforeFirst('\n');
    const bool interactive = path.empty();
    wxString target = path;
    if (interactive) {
        wxString name = ProposedProfileName(model, Translation::GetString("@CommonCtrl.Common.ISO"),
                                            iso, wxDateTime::Today());
        if (!wxFileName::DirExists(m_profilesDir)) {
            wxString question =
                Translation::GetString("@Rinmoor2.WarningsErrors.WarningCreateDefaultDir");
            question.Replace("%n", "\n");
            if (ShowQuestionDialog(question, wxString()) == kYes) {
                MakeFolder(m_profilesDir);
            }
        }
        if (const int number = NextProfileNumber(m_profilesDir, name); number > 0) {
            name += wxString::Format("_%d", number);
        }
        wxFileDialog chooser(this, Translation::GetString("@Rinmoor2.ProfileDialogs.Save.Title"),
                             m_profilesDir, name + ".rinmoor", Wildcard(),
                             wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        m_openDialog = true;
        if (chooser.ShowModal() == wxID_OK) {
            target = chooser.GetPath();
        }
        m_openDialog = false;
    }
    const rinmoor2_Profile* profile = m_params->GetProfileParam("profile");
    if (target.empty() || !profile) {
        return;
    }
    const wxString folder = wxFileName(target).GetPath();
    if (interactive && !wxFileName::DirExists(folder) &&
        ShowWarningDialog(Translation::GetString("@Rinmoor2.WarningsErrors.WarningCreateDir"),
                          "ShowWarningCreateDir") != ResultApply) {
        return;
    }
    if (!MakeFolder(folder) || !ProfileFile::Save(profile, model, iso, target)) {
        ShowErrorDialog(Translation::GetString("@Rinmoor2.WarningsErrors.ErrorSaveProfile"));
        return;
    }
    if (interactive) {
        UpdateRecentProfiles(target);
    }
}

void Rinmoor2Dialog::LoadProfile(int index, const wxString& path) {
    const bool last = index == -2;
    wxString file;
    if (last) {
        file = getLastProfilePath();
    } else if (index >= 0) {
        if (index >= int(m_recentProfiles.GetCount())) {
            return;
        }
        file = m_recentProfiles[size_t(index)];
    } else if (!path.empty()) {
        file = path;
    } else {
        wxFileDialog chooser(this, Translation::GetString("@Rinmoor2.ProfileDialogs.Load.Title"),
                             m_profilesDir, wxString(), Wildcard(),
                             wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        m_openDialog = true;
        if (chooser.ShowModal() == wxID_OK) {
            file = chooser.GetPath();
        }
        m_openDialog = false;
        if (file.empty()) {
            return;
        }
    }
    if (!wxFileName::FileExists(file)) {
        if (!last) {
            ShowErrorDialog(Translation::GetString("@Rinmoor2.WarningsErrors.ErrorFileNotFound"));
            RemoveRecentProfile(file);
        }
        return;
    }
    auto profile = std::make_unique<rinmoor2_Profile>();
    if (!ProfileFile::Read(profile.get(), file)) {
        if (!last) {
            ShowErrorDialog(Translation::GetString("@Rinmoor2.WarningsErrors.ErrorBrokenFile"));
        }
        return;
    }
    if (!m_hasProfile) {
        EnableReduceSection(true);
    }
    m_hasProfile = true;
    m_params->SetProfileParam("profile", profile.get(), false);
    long revision = 0;
    m_params->GetIntParam("profile_rev", &revision);
    m_params->SetIntParam("profile_rev", revision + 1, false);
    wxString status;
    if (last) {
        status =
            Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.LastApplied");
    } else {
        status =
            Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.LoadApplied");
        status.Replace("%s", wxFileName(file).GetName(), false);
    }
    m_params->SetStringParam("profile_status", status, true);
    m_params->SetColorParam("profile_status_col", kGreen, true);
    if (!last) {
        UpdateRecentProfiles(file);
    }
    m_rectList->Clear();
    m_rectState = 1;
    UpdateMeasureBtnStates(true, false);
    if (m_saveButton) {
        m_saveButton->Enable(true);
    }
    ParamChange(true);
}

void Rinmoor2Dialog::WriteRecentItems() {
    if (!m_recentCombo) {
        return;
    }
    wxArrayString tips;
    const wxArrayString labels = RecentProfileLabels(
        m_recentProfiles,
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.ChoiceMoreLabel"),
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.ChoiceMoreTooltip"),
        &tips);
    m_recentCombo->Clear();
    for (size_t i = 0; i < labels.GetCount(); ++i) {
        m_recentCombo->Append(labels[i]);
        m_recentCombo->SetAltString(int(i), tips[i]);
    }
}

void Rinmoor2Dialog::UpdateRecentProfiles(const wxString& path) {
    const bool wasEmpty = m_recentProfiles.IsEmpty();
    m_recentProfiles.Insert(path, 0);
    for (size_t i = m_recentProfiles.GetCount(); i-- > 1;) {
        if (m_recentProfiles[i] == path) {
            m_recentProfiles.RemoveAt(i);
            break;
        }
    }
    if (int(m_recentProfiles.GetCount()) > std::max(m_maxRecent, 1)) {
        m_recentProfiles.RemoveAt(m_recentProfiles.GetCount() - 1);
    }
    WriteRecentItems();
    if (wasEmpty && m_loadButton && m_recentCombo) {
        m_loadButton->Hide();
        m_recentCombo->Show();
        m_recentCombo->GetContainingSizer()->Layout();
    }
}

void Rinmoor2Dialog::RemoveRecentProfile(const wxString& path) {
    const int at = m_recentProfiles.Index(path, true, true);
    if (at == wxNOT_FOUND) {
        return;
    }
    m_recentProfiles.RemoveAt(size_t(at));
    WriteRecentItems();
    if (m_recentProfiles.IsEmpty() && m_loadButton && m_recentCombo) {
        m_recentCombo->Hide();
        m_loadButton->Show();
        m_loadButton->GetContainingSizer()->Layout();
    }
}

void Rinmoor2Dialog::WriteConfig(bool cancelled) {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) {
        return;
    }
    SavePosition(config, wxString());
    for (size_t i = 0; i < m_recentProfiles.GetCount(); ++i) {
        config->Write(wxString::Format("Profiles/Path%d", int(i)), m_recentProfiles[i]);
    }
    if (!cancelled) {
        if (m_viewPanel) {
            config->Write("ShowLoupe", m_viewPanel->GetState() ? 1L : 0L);
        }
        if (m_previewPanel) {
            m_previewPanel->SaveSettings();
        }
        if (m_params && m_params->GetProfileParam("profile")) {
            SaveProfile(getLastProfilePath());
        }
    }
    config->Flush();
}
