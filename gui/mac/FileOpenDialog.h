#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::gui {

class WindowMac;

// One extra control of a file dialog: its kind, entries (a choice list's, or a slider's value
// texts, one per position) and caption going in, the values the user set coming back.
struct FOD_Control {
    using String = text::FastString<char>;
    enum Type : int32_t { ChoiceList = 1, Slider = 2, TextField = 3, CheckBox = 4 };

    FOD_Control(int32_t type, const std::vector<String>& inputs, const String& label)
        : _type(type), _inputs(inputs), _label(label) {}

    int32_t _type;
    std::vector<String> _inputs;
    // Left of the control; also the title of a check box and of a slider.
    String _label;
    bool _boolValue = false;
    // The chosen entry of a choice list, the position of a slider.
    int32_t _intValue = 0;
    // The chosen entry's text, the slider's value text or the text field's text.
    String _stringValue;
    double _doubleValue = 0.0;
};

// The toolkit's file dialog, made by the application for one use: the caller fills the
// settings, runs it, reads `paths` and `_controls`, deletes it. Results are 1 (OK) and 2
// (cancelled). The `begin` forms show it beside a window and answer later, through the
// application's main-thread calls, with copies of the chosen paths and controls.
class FileDialog {
public:
    using String = text::FastString<char>;
    using Filter = std::pair<String, String>;
    using Callback = std::function<void(int*, std::vector<String>*, std::vector<FOD_Control>*)>;

    virtual ~FileDialog() = default;

    virtual void setTitle(const String&) {}
    virtual void runSaveModal() {}
    virtual int run() { return runOpenModal(); }
    virtual int runOpenModal() = 0;
    // Runs the open dialog, then the callback with its result, `paths` and `_controls`.
    virtual void beginOpen(const Callback& callback);
    // Runs the save dialog, then the callback with 2 when no path was chosen, else 1.
    virtual void beginSave(const Callback& callback, const String& fileName, const String& message);

    std::vector<String> paths;
    // Descriptions and their extensions without dots, separated by ";" ("tif;tiff").
    std::vector<Filter> filters;
    WindowMac* _window = nullptr;
    bool createFolders = false;
    // The default button's text.
    String prompt;
    std::vector<FOD_Control> _controls;
    // The folder or file the dialog starts at.
    String initialPath;
    // Bit 0: files may be chosen; bit 1: folders. 1 also makes `beginSave` a save dialog.
    int32_t mode = 1;
    bool multipleSelection = false;
};

}  // namespace lumo::gui
