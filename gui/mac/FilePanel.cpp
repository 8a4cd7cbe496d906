/*
 * Builds the panel and turns what is typed or picked into accepted paths. The path field is the
 * centre: picking a row writes its path there, the field's `changed` signal relists when the
 * folder differs, and `answer` reads the text back unless several rows are selected. Paths pass
 * `acceptedPath` before they are stored in `_chosen`, and the panel then ends with 1. `run`
 * returns that to its caller, while `begin` gives the panel over to its own end handler, which has
 * it deleted in a later main-thread call.
 */
#include "gui/mac/FilePanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/mac/DialogPanel.h"
#include "gui/mac/FileList.h"
#include "gui/mac/PanelControls.h"
#include "gui/mac/PanelWidgets.h"
#include "gui/mac/WindowMac.h"
#include "gui/widgets/ComboBox.h"

namespace lumo::gui {

namespace {

namespace fs = std::filesystem;
using String = text::FastString<char>;

constexpr int kWidth = 480;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kListedRows = 10;
constexpr int kRowHeight = 30;
constexpr int kSliderRowHeight = 60;

String str(const std::string& s) {
    return String(s);
}

String translated(const char* text) {
    return i18n::translate(String(std::string(text)));
}

std::string lower(std::string s) {
    // The parameter is unsigned because `std::tolower` is undefined for negative values, which the
    // bytes of non-ASCII names can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// With an error code the test returns false instead of throwing, so a missing or unreadable path
// counts as no folder.
bool isFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

// One extra control on the panel and the widget that shows it.
struct FilePanel::Row {
    FOD_Control control;
    // At most one of these pointers is set, and that is how `controls` and `controlWidget` tell
    // the kind of a row.
    ComboBox* choice = nullptr;
    PanelSlider* slider = nullptr;
    PanelText* sliderLabel = nullptr;
    PanelTextField* field = nullptr;
    PanelCheckBox* box = nullptr;
};

std::vector<String> FilePanel::typesOf(const FileDialog::Filter& filter) {
    std::vector<String> types;
    const std::string list = filter.second.c_str();
    size_t start = 0;
    // Empty pieces are dropped, so "tif;;tiff" gives two types. After the last separator `find`
    // returns npos, which `min` turns into the list's size; `start` then becomes size + 1 and ends
    // the loop.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) {
            types.push_back(str(list.substr(start, end - start)));
        }
        start = end + 1;
    }
    return types;
}

std::vector<String> FilePanel::allowedTypes(const std::vector<FileDialog::Filter>& filters) {
    std::vector<String> types;
    for (const FileDialog::Filter& filter : filters) {
        for (const String& type : typesOf(filter)) {
            types.push_back(type);
        }
    }
    return types;
}

void FilePanel::startOf(const String& initialPath, String& folder, String& name) {
    const std::string path = initialPath.c_str();
    folder = String();
    name = String();
    if (path.empty()) {
        return;
    }
    if (isFolder(path)) {
        folder = initialPath;
        return;
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        name = initialPath;
        return;
    }
    // "/a/b.tif" gives "/a" and "b.tif". For "/b.tif" the part before the slash is empty, so the
    // root is put in by hand.
    folder = str(slash == 0 ? std::string("/") : path.substr(0, slash));
    name = str(path.substr(slash + 1));
}

bool FilePanel::hasType(const String& path, const std::vector<String>& types) {
    if (types.empty()) {
        return true;
    }
    const std::string name = fs::path(path.c_str()).filename().string();
    const size_t dot = name.rfind('.');
    // Only the last dot counts, and a leading one marks a hidden file: "a.b.TIF" has the extension
    // "tif", ".tif" has none.
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    const std::string extension = lower(name.substr(dot + 1));
    for (const String& type : types) {
        if (lower(type.c_str()) == extension) {
            return true;
        }
    }
    return false;
}

String FilePanel::acceptedPath(const String& path, Kind kind, int32_t mode,
                               const std::vector<String>& types) {
    const std::string p = path.c_str();
    if (p.empty()) {
        return String();
    }
    std::error_code error;
    const bool folder = isFolder(p);
    if (kind == Save && (mode & 3) == 1) {
        const fs::path target(p);
        // The target itself need not exist, but its parent must. A bare "x.tif" has an empty
        // parent, which `isFolder` refuses, so a save path has to name its folder.
        if (folder || target.filename().empty() || !isFolder(target.parent_path().string())) {
            return String();
        }
        // The extension is appended, not replaced: with "tif" as the first type, "/a/x.png"
        // becomes "/a/x.png.tif".
        if (!types.empty() && !hasType(path, types)) {
            return str(p + "." + types.front().c_str());
        }
        return path;
    }
    if (folder) {
        return (mode & 2) ? path : String();
    }
    if (!(mode & 1) || !fs::is_regular_file(p, error) || !hasType(path, types)) {
        return String();
    }
    return path;
}

// Lays the rows out from the top, with `y` as the next free position, and lists the start folder
// last. `_types` is computed from the member `_filters`, which must therefore stay declared before
// it. The handlers capture `this`, so the panel has to stay at one address.
FilePanel::FilePanel(const FileDialog& dialog, const String& title, Kind kind, bool accessory)
    : _kind(kind),
      _mode(dialog.mode),
      _filters(dialog.filters),
      _types(allowedTypes(_filters)),
      _multiple(kind == Open && dialog.multipleSelection) {
    const bool save = kind == Save;
    String heading = title;
    if (heading.empty()) {
        heading = translated(save ? "Save" : "Open");
    }
    _panel = std::make_unique<DialogPanel>(heading, kWidth, 1);
    const double inner = kWidth - 2 * kMargin;
    double y = _panel->addMessage(title, String(), kMargin, kMargin);
    String folder;
    String name;
    startOf(dialog.initialPath, folder, name);
    std::string start = folder.c_str();
    if (!start.empty() && start.back() != '/') {
        start += '/';
    }
    _path = _panel->addField(str(start + name.c_str()), kMargin, y, inner);
    y += _path->height() + 8;
    _list = _panel->add(new FileList, kMargin, y, inner, kListedRows * FileList::kRowHeight + 2);
    _list->setMultipleSelection(_multiple);
    _list->selectionChanged.connect([this] {
        const std::vector<int> rows = _list->selection();
        if (!rows.empty()) {
            // Takes the selected row lowest in the list, which need not be the one clicked last.
            // When nothing is selected the text stays as it was.
            _path->setText(str(_listedFolder + _list->entries()[size_t(rows.back())].name));
            _status->setText(String());
        }
    });
    _list->activated.connect([this](int row) { entryChosen(row); });
    y += kListedRows * FileList::kRowHeight + 6;
    _status = _panel->addText(String(), 11, kMargin, y, inner);
    _status->setColor(PanelText::Color(0.7f, 0.1f, 0.1f, 1.0f));
    y += _status->height() + 8;

    std::vector<FOD_Control> controls = accessory ? dialog._controls : std::vector<FOD_Control>();
    // This choice travels back through `controls`, so the dialog's own controls come back one
    // index later than they went in.
    if (accessory && !_filters.empty() && _mode == 2) {
        std::vector<String> descriptions;
        for (const FileDialog::Filter& filter : _filters) {
            descriptions.push_back(filter.first);
        }
        const std::string label = std::string(translated("Format").c_str()) + ":";
        controls.insert(controls.begin(),
                        FOD_Control(FOD_Control::ChoiceList, descriptions, str(label)));
    }
    if (accessory && _mode == 1 && _filters.size() >= 2) {
        _panel->addText(translated("Format:"), 12, kMargin, y + 6, inner / 3);
        _format = _panel->add(new ComboBox(true, str("PushButton")), kMargin + inner / 3, y,
                              inner * 2 / 3, 24);
        for (const FileDialog::Filter& filter : _filters) {
            _format->addEntry(filter.first);
        }
        _format->select(0);
        // Narrows the types from those of all filters to those of the first. They decide both
        // which files are listed and which extension a save adds, so this precedes the first
        // listing.
        _types = typesOf(_filters.front());
        _format->OnUserSelected.connect([this](int index) {
            if (index >= 0 && size_t(index) < _filters.size()) {
                _types = typesOf(_filters[size_t(index)]);
                // Forced because the folder is unchanged; without it `showFolder` would return
                // before applying the new types.
                showFolder(true);
            }
        });
        y += kRowHeight;
    }
    for (const FOD_Control& control : controls) {
        const double height = control._type == FOD_Control::Slider ? kSliderRowHeight : kRowHeight;
        addControl(control, y, height);
        y += height;
    }
    const String defaultTitle =
        !dialog.prompt.empty() ? dialog.prompt : translated(save ? "Save" : "Open");
    _panel->addButton(defaultTitle, kWidth - kMargin - kButtonWidth, y + 4, kButtonWidth,
                      [this] { answer(); });
    _panel->addButton(translated("Cancel"), kWidth - kMargin - 2 * kButtonWidth - 8, y + 4,
                      kButtonWidth, [this] { _panel->end(DialogPanel::kCancelled); });
    _panel->setHeight(y + 28 + kMargin);
    _panel->onReturn = [this] { answer(); };
    // The typing stays in the path field; the keys it does not take walk the list.
    _panel->setKeyHandler([this](const KeyEvent& event) { return _list->key(event); });
    // Not forced, so typing another file name within the listed folder keeps the rows, their
    // selection and the scroll position.
    _path->changed.connect([this] { showFolder(false); });
    _panel->focus(_path);
    showFolder(true);
}

// Defined here because destroying the members needs the complete `DialogPanel` and `Row`, which
// the header only declares.
FilePanel::~FilePanel() = default;

void FilePanel::addControl(const FOD_Control& control, double y, double height) {
    const double column = (kWidth - 2 * kMargin) / 3.0;
    const double x = kMargin + column;
    const double width = column * 2;
    Row row{control};
    if (control._type != FOD_Control::CheckBox) {
        _panel->addText(control._label, 12, kMargin, y + 6, column - 8);
    }
    switch (control._type) {
        case FOD_Control::ChoiceList:
            row.choice = _panel->add(new ComboBox(true, str("PushButton")), x, y + 3, width, 24);
            for (const String& entry : control._inputs) {
                row.choice->addEntry(entry);
            }
            break;
        case FOD_Control::Slider: {
            const String first = control._inputs.empty() ? String() : control._inputs.front();
            row.sliderLabel = _panel->addText(first, 11, x, y + 4, width);
            row.slider = _panel->add(new PanelSlider(int(control._inputs.size())), x,
                                     y + height / 2, width, height / 2 - 4);
            // The label pointer and the texts are captured by value because `row` is a local and
            // `control` belongs to the caller; neither outlives this call as the handler does.
            PanelText* label = row.sliderLabel;
            const std::vector<String> inputs = control._inputs;
            row.slider->changed.connect([label, inputs](int i) {
                if (i >= 0 && size_t(i) < inputs.size()) {
                    label->setText(inputs[size_t(i)]);
                }
            });
            break;
        }
        case FOD_Control::TextField:
            row.field = _panel->addField(String(), x, y + 3, width);
            break;
        case FOD_Control::CheckBox:
            row.box = _panel->add(new PanelCheckBox(control._label), x, y + 5, width, 20);
            break;
        default:
            // The row is still added, without a widget, so row indexes keep matching the controls;
            // `controls` then returns it unchanged.
            LUMO_FAIL("0");
            break;
    }
    _rows.push_back(row);
}

Widget* FilePanel::controlWidget(size_t index) const {
    if (index >= _rows.size()) {
        return nullptr;
    }
    const Row& row = _rows[index];
    if (row.choice) {
        return row.choice;
    }
    if (row.slider) {
        return row.slider;
    }
    if (row.field) {
        return row.field;
    }
    return row.box;
}

std::vector<FOD_Control> FilePanel::controls() const {
    std::vector<FOD_Control> out;
    for (const Row& row : _rows) {
        // Starts from the copy taken at construction, so kind, inputs and label pass through. A
        // choice list with nothing selected matches no branch below and keeps the values it came
        // with.
        FOD_Control c = row.control;
        if (row.choice && row.choice->selectedIndex() >= 0) {
            c._intValue = row.choice->selectedIndex();
            c._stringValue = row.choice->currentText();
        } else if (row.slider) {
            c._intValue = row.slider->value();
            if (c._intValue >= 0 && size_t(c._intValue) < c._inputs.size()) {
                c._stringValue = c._inputs[size_t(c._intValue)];
            }
        } else if (row.field) {
            c._stringValue = row.field->text();
        } else if (row.box) {
            c._boolValue = row.box->isChecked();
        }
        out.push_back(c);
    }
    return out;
}

// An existing folder "/a/b" gives "/a/b/", a file "/a/x.tif" gives "/a/", and a bare "x" gives
// "./". The closing slash lets entry names be appended directly to the result.
std::string FilePanel::typedFolder() const {
    const std::string typed = _path->text().c_str();
    if (isFolder(typed)) {
        return typed.back() == '/' ? typed : typed + "/";
    }
    const size_t slash = typed.rfind('/');
    return slash == std::string::npos ? std::string("./") : typed.substr(0, slash + 1);
}

void FilePanel::showFolder(bool force) {
    const std::string folder = typedFolder();
    if (!force && folder == _listedFolder) {
        return;
    }
    // Stored before the folder is read, so one that cannot be read is not tried again on further
    // typing until the folder changes or a listing is forced.
    _listedFolder = folder;
    std::vector<FileList::Entry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        _list->setEntries({});
        _status->setText(translated("The folder cannot be read."));
        return;
    }
    // Files are left out when an open panel may not choose them; a save panel lists them whatever
    // the mode.
    const bool filesShown = !(_kind == Open && !(_mode & 1));
    // `increment` reports a failure through `error` instead of throwing. A failure midway ends the
    // loop, and the entries read so far are still listed.
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        // Separate from `error`, so an entry whose kind cannot be read is treated as a file and
        // does not stop the loop.
        std::error_code kind;
        if (it->is_directory(kind)) {
            entries.push_back({std::move(name), true});
        } else if (filesShown && hasType(str(name), _types)) {
            entries.push_back({std::move(name), false});
        }
    }
    // Compares bytes, so "B" comes before "a", and folders are mixed in with files.
    std::sort(entries.begin(), entries.end(),
              [](const FileList::Entry& a, const FileList::Entry& b) { return a.name < b.name; });
    _list->setEntries(std::move(entries));
    _status->setText(String());
}

// `folder` must not be empty, since its last character is read; both callers pass a non-empty
// path. The listing is not forced, so nothing is read twice if setting the text has already
// brought it about.
void FilePanel::open(const std::string& folder) {
    _path->setText(str(folder.back() == '/' ? folder : folder + "/"));
    showFolder(false);
}

void FilePanel::entryChosen(int row) {
    const FileList::Entry& entry = _list->entries()[size_t(row)];
    // Built before `open`, which replaces the list's entries and leaves the reference `entry`
    // dangling.
    const std::string path = _listedFolder + entry.name;
    if (entry.folder) {
        open(path);
        return;
    }
    // The double click has left just this row selected, so `answer` takes its path from the field.
    _path->setText(str(path));
    answer();
}

void FilePanel::answer() {
    const std::vector<int> rows = _list->selection();
    // Several rows win over the field, which holds one path. The choice is all or nothing: one
    // refused row keeps the panel open and leaves `_chosen` untouched.
    if (_multiple && rows.size() > 1) {
        std::vector<String> paths;
        for (const int row : rows) {
            const String path = acceptedPath(
                str(_listedFolder + _list->entries()[size_t(row)].name), _kind, _mode, _types);
            if (path.empty()) {
                _status->setText(translated("Not every chosen entry can be opened."));
                return;
            }
            paths.push_back(path);
        }
        _chosen = paths;
        _panel->end(1);
        return;
    }
    const std::string typed = _path->text().c_str();
    // A folder that cannot be chosen is opened instead.
    if (isFolder(typed) && !(_mode & 2)) {
        open(typed);
        return;
    }
    const String path = acceptedPath(_path->text(), _kind, _mode, _types);
    if (path.empty()) {
        _status->setText(translated(_kind == Save ? "The file cannot be saved there."
                                                  : "No file of the allowed kinds has that name."));
        return;
    }
    // Set before the panel ends, because the end handler in `begin` copies `_chosen`.
    _chosen = {path};
    _panel->end(1);
}

int FilePanel::run() {
    _chosen.clear();
    const int result = _panel->run();
    if (result != 1) {
        _chosen.clear();
        return DialogPanel::kCancelled;
    }
    return 1;
}

void FilePanel::begin(std::unique_ptr<FilePanel> owned, const FileDialog::Callback& callback) {
    // From here no smart pointer owns the panel; the end handler below is what gets it deleted.
    FilePanel* panel = owned.release();
    // The sheet holds its own copy of the call-back until it has been called.
    const FileDialog::Callback kept = callback;
    panel->_panel->ended.connect([panel, kept](int result) {
        const int answer = result == 1 ? 1 : DialogPanel::kCancelled;
        // Copied while the panel still exists, since `controls` reads the values from its widgets.
        const std::vector<String> chosen = answer == 1 ? panel->_chosen : std::vector<String>();
        const std::vector<FOD_Control> controls = panel->controls();
        // Deletion waits for a later call because this handler runs inside a signal of the very
        // `DialogPanel` that the deletion would destroy.
        application()->callInMainThread([panel, kept, answer, chosen, controls] {
            delete panel;
            // The captures are const in this lambda, while the callback takes pointers to
            // non-const values. These locals last just for the call, so the callback must copy
            // what it wants to keep.
            int a = answer;
            std::vector<String> p = chosen;
            std::vector<FOD_Control> c = controls;
            if (kept) {
                kept(&a, &p, &c);
            }
        });
    });
    panel->_panel->show();
}

}  // namespace lumo::gui
