#pragma once

#include "gui/mac/FileOpenDialog.h"

namespace lumo::gui {

// The file dialog of the desktop back end: open and save panels drawn by our toolkit, run
// modally, or shown beside the parent window with the answer delivered later.
class FileOpenDialogMac : public FileDialog {
public:
    explicit FileOpenDialogMac(WindowMac* parent);

    void setTitle(const String& title) override { _title = title; }
    const String& title() const { return _title; }
    // A save panel with the extra controls: OK appends the chosen path to `paths` and gives
    // `_controls` the values shown; a cancel leaves both as they are.
    void runSaveModal() override;
    // 1 with the chosen path in `paths`, or 2 with `paths` empty.
    int runOpenModal() override;
    // Needs a parent window (reported, and nothing happens, without one). The dialog's fields
    // are not changed by the panel: the call-back gets copies.
    void beginOpen(const Callback& callback) override;
    void beginSave(const Callback& callback, const String& fileName,
                   const String& message) override;

private:
    String _title;
};

}  // namespace lumo::gui
