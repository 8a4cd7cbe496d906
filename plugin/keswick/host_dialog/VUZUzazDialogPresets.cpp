// The preset list's commands: filling it from the quick-save slot file, and adding, updating,
// using and deleting presets in the list and the file alike.
#include "classic/panels/MessageDialog.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"

void VUZUzazDialog::InitOSPresetManager(bool load) {
    QuickSaveSlotFile file(QuickSaveSlotPath(selectedFilter), selectedFilter);
    const std::vector<QuickSaveSlotFile::Preset> presets = file.Presets();
    if (outputPanel) {
        for (const QuickSaveSlotFile::Preset& preset : presets) {
            outputPanel->HandlePresetManager("add", preset.name, int(preset.id));
        }
    }
    if (load && !presets.empty() && parameters) {
        startPresetId = presets.back().id;
        file.Apply(startPresetId, *parameters);
    }
}

void VUZUzazDialog::HandleOSPresetManagerAdd(wxCommandEvent&, wxString name) {
    if (name.empty()) {
        modalOpen = true;
        const int answer = MessageDialog::ShowInputBox(
            this, Translation::GetString("@VUZUzaz.FilterArea.PresetManager.MessageDialog.Title"),
            Translation::GetString("@VUZUzaz.FilterArea.PresetManager.MessageDialog.Text"), name);
        modalOpen = false;
        if (answer == wxID_CANCEL) {
            return;
        }
    }
    if (name.empty() || !outputPanel) {
        return;
    }
    const int proposed = outputPanel->HandlePresetManager("getFreePresetID", wxString(), 0);
    if (proposed < 0) {
        return;
    }
    long id = 0;
    {
        QuickSaveSlotFile file(QuickSaveSlotPath(selectedFilter), selectedFilter);
        // Another running copy may have taken the id meanwhile: the file answers the one used.
        id = file.Add(name, proposed, *parameters);
    }
    outputPanel->HandlePresetManager("add", name, int(id));
    Refresh();
}

void VUZUzazDialog::HandleOSPresetManagerSet(wxCommandEvent& event) {
    const long id = event.GetInt();
    if (id < 1) {
        return;
    }
    {
        QuickSaveSlotFile file(QuickSaveSlotPath(selectedFilter), selectedFilter);
        file.Update(id, *parameters);
    }
    Refresh();
}

void VUZUzazDialog::HandleOSPresetManagerUse(wxCommandEvent& event) {
    const long id = event.GetInt();
    if (id != 0) {
        QuickSaveSlotFile file(QuickSaveSlotPath(selectedFilter), selectedFilter);
        file.Apply(id, *parameters);
    }
    ParamChange(true);
    Refresh();
}

void VUZUzazDialog::HandleOSPresetManagerDelete(wxCommandEvent& event) {
    long id = event.GetInt();
    if (ShowQuestionDialog(Translation::GetString("@VUZUzaz.WarningsErrors.WarningDelPreset"),
                           "ShowWarningDeletePreset", true) == wxID_NO) {
        id = 0;
    }
    if (id != 0) {
        if (!outputPanel || outputPanel->HandlePresetManager("delete", wxString(), int(id)) == -1) {
            return;
        }
        QuickSaveSlotFile file(QuickSaveSlotPath(selectedFilter), selectedFilter);
        file.Delete(id, *parameters);
    }
    Refresh();
}
