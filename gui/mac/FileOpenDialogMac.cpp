/*
 * Builds a fresh `FilePanel` from the dialog's fields for each request. The modal forms keep it on
 * the stack and copy its answer into the dialog, while the begin forms hand a heap-allocated one
 * to `FilePanel::begin`. Old paths are cleared before a panel is built, so they cannot pass for a
 * new answer.
 */
#include "gui/mac/FileOpenDialogMac.h"

#include <memory>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/mac/FilePanel.h"

namespace lumo::gui {

FileOpenDialogMac::FileOpenDialogMac(WindowMac* parent) {
    _window = parent;
}

int FileOpenDialogMac::runOpenModal() {
    paths.clear();
    FilePanel panel(*this, _title, FilePanel::Open, false);
    const int result = panel.run();
    if (result == 1) {
        paths = panel.chosenPaths();
    }
    return result;
}

void FileOpenDialogMac::runSaveModal() {
    paths.clear();
    FilePanel panel(*this, _title, FilePanel::Save, true);
    if (panel.run() != 1) {
        return;
    }
    paths = panel.chosenPaths();
    // A save of a folder with filters comes back with its format choice as the first control.
    _controls = panel.controls();
}

void FileOpenDialogMac::beginOpen(const Callback& callback) {
    if (!_window) {
        LUMO_FAIL("_window");
        return;
    }
    paths.clear();
    FilePanel::begin(std::make_unique<FilePanel>(*this, _title, FilePanel::Open, false), callback);
}

void FileOpenDialogMac::beginSave(const Callback& callback, const String&, const String&) {
    paths.clear();
    // With mode 2 or 3 an open panel is used, so what is picked must already exist.
    const FilePanel::Kind kind = (mode & 3) == 1 ? FilePanel::Save : FilePanel::Open;
    FilePanel::begin(std::make_unique<FilePanel>(*this, _title, kind, true), callback);
}

}  // namespace lumo::gui
