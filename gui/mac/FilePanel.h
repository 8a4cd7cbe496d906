#pragma once

#include <memory>
#include <vector>

#include "gui/mac/FileOpenDialog.h"

namespace lumo::gui {

class ComboBox;
class DialogPanel;
class FileList;
class PanelText;
class PanelTextField;
class Widget;

// The open and save panels of the file dialogs, drawn by our toolkit: a field holding the
// path (typed, or started from the dialog's initial path, or the entry picked in the list), a
// list of the folder's entries the dialog allows (clicked, double-clicked to open a folder or
// choose a file, walked with the arrow keys; several chosen at once where the dialog allows
// it), the default and "Cancel" buttons (Return and Escape) and, for the save forms,
// the accessory rows: a format choice when a save of files has two filters or more (a choice
// control of its own, first, for a save of folders) and the dialog's extra controls. The panel
// copies what it needs of the dialog, so a panel shown beside a window never touches the
// dialog again.
class FilePanel {
public:
    using String = text::FastString<char>;

    enum Kind { Open, Save };

    FilePanel(const FileDialog& dialog, const String& title, Kind kind, bool accessory);
    ~FilePanel();
    FilePanel(const FilePanel&) = delete;
    FilePanel& operator=(const FilePanel&) = delete;

    // Runs it modally: 1 with the chosen path, 2 when cancelled or closed.
    int run();
    // Shows it and answers when it ends: the callback, copied here, runs after the panel has
    // ended from the application's main-thread calls, with the result, the chosen paths and
    // the controls; the panel then deletes itself.
    static void begin(std::unique_ptr<FilePanel> panel, const FileDialog::Callback& callback);

    const std::vector<String>& chosenPaths() const { return _chosen; }
    // The dialog's controls with the values now shown.
    std::vector<FOD_Control> controls() const;
    // The widget that shows extra control `index` (its check box, slider, field or choice).
    Widget* controlWidget(size_t index) const;
    DialogPanel& panel() { return *_panel; }
    PanelTextField& pathField() { return *_path; }
    FileList& list() { return *_list; }

    // Every extension of every filter, in filter order.
    static std::vector<String> allowedTypes(const std::vector<FileDialog::Filter>& filters);
    static std::vector<String> typesOf(const FileDialog::Filter& filter);
    // Where a dialog starts: an existing folder as it is with no name; anything else its
    // parent folder (empty without a separator) and its last component.
    static void startOf(const String& initialPath, String& folder, String& name);
    // Whether the file's extension is one of the types, ignoring case; any file without types.
    static bool hasType(const String& path, const std::vector<String>& types);
    // What a chosen path means for the dialog: empty when it cannot be chosen (a missing file
    // of an open dialog, a folder where only files may be chosen, a file of another type, a
    // save into a folder that does not exist); a save path without an allowed extension gets
    // the first of `types`.
    static String acceptedPath(const String& path, Kind kind, int32_t mode,
                               const std::vector<String>& types);

private:
    struct Row;

    void addControl(const FOD_Control& control, double y, double height);
    void answer();
    // Lists the folder of the typed path when it is another than the one listed (or always,
    // with `force`); an unreadable folder is said so and lists nothing.
    void showFolder(bool force);
    // The folder of the typed path, ending in "/".
    std::string typedFolder() const;
    void open(const std::string& folder);
    void entryChosen(int row);

    std::unique_ptr<DialogPanel> _panel;
    Kind _kind;
    int32_t _mode;
    std::vector<FileDialog::Filter> _filters;
    std::vector<String> _types;
    PanelTextField* _path = nullptr;
    FileList* _list = nullptr;
    std::string _listedFolder;
    bool _multiple = false;
    PanelText* _status = nullptr;
    ComboBox* _format = nullptr;
    std::vector<Row> _rows;
    std::vector<String> _chosen;
};

}  // namespace lumo::gui
