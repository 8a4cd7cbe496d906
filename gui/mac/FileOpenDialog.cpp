/*
 * Lets dialogs that only run modally serve the begin forms: each blocks, then calls back with
 * pointers to the dialog's own members.
 */
#include "gui/mac/FileOpenDialog.h"

namespace lumo::gui {

void FileDialog::beginOpen(const Callback& callback) {
    int result = runOpenModal();
    if (callback) {
        callback(&result, &paths, &_controls);
    }
}

void FileDialog::beginSave(const Callback& callback, const String&, const String&) {
    runSaveModal();
    int result = paths.empty() ? 2 : 1;
    if (callback) {
        callback(&result, &paths, &_controls);
    }
}

}  // namespace lumo::gui
