/*
 * Runs a modal dialog in which a folder tree and a text field present one choice. Selecting in the
 * tree writes the path into the field, and the result is read from the field alone, so a typed
 * path counts as much as a clicked one. Ending the dialog with anything but OK gives no value.
 */
#include "installer/wizard/FolderChooser.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "installer/wizard/Widgets.h"

namespace orvane::installer {

std::optional<std::string> chooseFolder(wxWindow* parent, const std::string& start) {
    wxDialog dialog(parent, wxID_ANY, "Choose a folder", wxDefaultPosition, wxSize(520, 400),
                    wxDEFAULT_DIALOG_STYLE);
    auto* tree = new wxGenericDirCtrl(&dialog, wxID_ANY, text(start), wxDefaultPosition,
                                      wxDefaultSize, wxDIRCTRL_DIR_ONLY | wxDIRCTRL_3D_INTERNAL);
    auto* path = new wxTextCtrl(&dialog, wxID_ANY, text(start));
    tree->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED,
               [tree, path](wxTreeEvent&) { path->ChangeValue(tree->GetPath()); });
    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(&dialog, wxID_OK);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(&dialog, wxID_CANCEL));
    buttons->Realize();
    ok->SetDefault();
    // Only an existing folder closes the chooser with OK.
    ok->Bind(wxEVT_BUTTON, [&dialog, path](wxCommandEvent&) {
        // The error code overload makes a missing or unreadable path yield false instead of
        // throwing. As the handler does not skip the event, the default OK handling of wxDialog,
        // which would close it, does not run.
        std::error_code ignored;
        if (std::filesystem::is_directory(utf8(path->GetValue()), ignored)) {
            dialog.EndModal(wxID_OK);
        }
    });
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(tree, 1, wxEXPAND | wxALL, 8);
    column->Add(path, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(buttons, 0, wxEXPAND | wxALL, 8);
    dialog.SetSizer(column);
    dialog.SetSize(wxSize(520, 400));
    dialog.CentreOnParent();
    path->SetFocus();
    path->SelectAll();
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return utf8(path->GetValue());
}

}  // namespace orvane::installer
