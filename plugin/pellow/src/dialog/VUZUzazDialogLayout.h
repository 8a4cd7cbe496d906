#pragma once

#include <memory>
#include <vector>

#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "classic/panels/DialogButtonPanel.h"

class DynamicParametersCommon;

// The fixed parts of Pellow 2's editing window: its ids, its button row, the filter it edits,
// the order of its filters and its size rule.
namespace pellow {

// The window's command, notification and timer ids.
enum : int {
    ID_PREVIEW_CONTROL_PANEL = 1000,
    ID_PREVIEW = 1001,
    ID_NAVIGATOR = 1002,
    ID_SETTINGS = 1003,
    ID_ABOUT_BUTTON = 1004,
    ID_ZOOM_FIT = 1005,
    ID_ZOOM_100 = 1006,
    ID_FILTERED = 1009,
    ID_TOOL_POINTER = 1010,
    ID_TOOL_HAND = 1011,
    ID_TOOL_ZOOM = 1012,
    ID_PERFORMANCE_MARKER = 1014,
    ID_TOGGLE_ALL_CP = 1015,
    ID_DUPLICATE_CP = 1016,
    ID_SELECT_ALL_CP = 1017,
    ID_GROUP_CP = 1018,
    ID_UNGROUP_CP = 1019,
    ID_CHILD_OBJECT_UPDATE = 1020,
    ID_ADD_CP = 1021,
    ID_VALID_DATA_TIMER = 2030,
    ID_SHOW_AT_START = 2031,
    ID_PREV_IMAGE = 2032,
    ID_NEXT_IMAGE = 2033,
    ID_IMAGE_LOADED = 2034,
    ID_PROGRESS_TIMER = 2035,
    ID_IMAGE_FAILED = 2036,
    ID_APP_PREFERENCES = 5022,
    ID_UNDO = 5107,
    ID_REDO = 5108,
    ID_TOGGLE_PREVIEW_MODE = 5109,
    ID_COPY_CP = 5110,
    ID_PASTE_CP = 5111,
    ID_TOGGLE_MAXIMIZE = 5112,
    ID_EXPAND_COLLAPSE = 5113,
};

// The product code and version the about screen shows.
extern const char VUZUzazProductCode[];    // "PLW2"
extern const char VUZUzazVersionString[];  // "2.1.21.10"

// The texts of the image-number label: what it shows ("%t" filled in, "%c" left for the
// shown image) and what it is laid out for (wide enough for any count).
struct ImageNumberTexts {
    wxString display;
    wxString sizing;
};
ImageNumberTexts ImageNumberTextsFor(int imageCount);

// The button row's items, owned, in the order they are put into the item list: OK, Cancel,
// Brush (unless `brushDisabled`), Help, Settings, the grip, Previous, the image number, Next.
std::vector<std::unique_ptr<DialogButtonPanelItem>> ButtonRowItems(int imageCount,
                                                                   bool brushDisabled);

// The filter being edited: the string parameter "SelectedFilter" when it names one of
// `filterIds`; otherwise the first id, which is written back.
wxString SelectedFilterOf(DynamicParametersCommon* parameters, const wxArrayString& filterIds);

// `ids` reordered by the ascending order of their display names `names` (same positions).
wxArrayString SortedByName(const wxArrayString& ids, const wxArrayString& names);

// The window's 28 keyboard accelerators in table order (Command is the platform's command
// modifier).
std::vector<wxAcceleratorEntry> AcceleratorEntries();

// The tool a tool shortcut selects while the preview control panel shows `currentTool`:
// A the select tool (0), H the pan tool (3), Z the zoom-in tool (2), or zoom out (1) when
// zoom in is already selected; -1 for another command.
int ToolForShortcut(int command, int currentTool);

// A size request raised to hold the content: `minimum` is the content's minimum plus the
// frame's border; the window is never smaller than 800 by 600.
wxSize RaisedFrameSize(const wxSize& requested, const wxSize& minimum);

}  // namespace pellow
