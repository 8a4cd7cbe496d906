/*
 * Supplies the editing window's fixed data as free functions that hold no state of their own:
 * button texts and items, the shortcut table, the filter choice and order, and the size rule.
 * Results are returned by value, and SelectedFilterOf is the one function that also writes, into
 * the parameter set it is given. Shortcuts take two steps: AcceleratorEntries turns a key into a
 * command id, and ToolForShortcut later turns a tool command into a tool number.
 */
#include "plugin/pellow/src/dialog/VUZUzazDialogLayout.h"

#include <algorithm>
#include <numeric>

#include "classic/params/DynamicParametersCommon.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace pellow {

// A const array at namespace scope would be private to this source file; the extern declarations
// in the included header are what make these two visible elsewhere.
const char VUZUzazProductCode[] = "PLW2";
const char VUZUzazVersionString[] = "2.1.21.10";

namespace {

// Completes the key of a translated text: "Cancel.Label" is looked up as
// "@VUZUzaz.DialogButtons.Cancel.Label".
wxString ButtonText(const char* key) {
    return Translation::GetString(wxString("@VUZUzaz.DialogButtons.") + key);
}

// Takes its text by value, so the caller's template keeps its "%t" and can be filled a second
// time.
wxString WithCount(wxString text, int count) {
    text.Replace("%t", wxString::Format("%d", count));
    return text;
}

}  // namespace

ImageNumberTexts ImageNumberTextsFor(int imageCount) {
    const wxString text = ButtonText("ImageNrInfo");
    // Both members start from the same template. With 12 images, a template such as "%c / %t"
    // gives "%c / 12" for display and "1000 / 1000" for sizing.
    ImageNumberTexts texts{WithCount(text, imageCount), text};
    texts.sizing.Replace("%t", "1000");
    texts.sizing.Replace("%c", "1000");
    return texts;
}

// Gives nine items, or eight without the brush. The grip and the image number get the id -1
// because they stand for no command.
std::vector<std::unique_ptr<DialogButtonPanelItem>> ButtonRowItems(int imageCount,
                                                                   bool brushDisabled) {
    using Item = DialogButtonPanelItem;
    std::vector<std::unique_ptr<Item>> items;
    auto add = [&](Item::ButtonType type, int id, const wxString& label, const wxString& tip) {
        items.push_back(std::make_unique<Item>(type, id, label, tip, true));
    };
    add(Item::OK, wxID_OK, WithCount(ButtonText("MultiOK.Label"), imageCount),
        WithCount(ButtonText("MultiOK.Tooltip"), imageCount));
    add(Item::Cancel, wxID_CANCEL, ButtonText("Cancel.Label"), ButtonText("Cancel.Tooltip"));
    if (!brushDisabled) {
        add(Item::Brush, wxID_APPLY, ButtonText("Brush.Label"), ButtonText("Brush.Tooltip"));
    }
    add(Item::Help, wxID_HELP, ButtonText("Help.Label"), ButtonText("Help.Tooltip"));
    add(Item::Prefs, ID_SETTINGS, ButtonText("Settings.Label"), ButtonText("Settings.Tooltip"));
    add(Item::SizeGrip, -1, wxString(), wxString());
    add(Item::Prev, ID_PREV_IMAGE, ButtonText("Previous.Label"), ButtonText("Previous.Tooltip"));
    // Created with the sizing text, so the row reserves room for the wide form and not for the
    // current count.
    add(Item::PrevNextText, -1, ImageNumberTextsFor(imageCount).sizing, wxString());
    add(Item::Next, ID_NEXT_IMAGE, ButtonText("Next.Label"), ButtonText("Next.Tooltip"));
    return items;
}

// Accepts null parameters, in which case nothing is written back. With no filter ids at all the
// result is an empty string, and that too is stored when there are parameters.
wxString SelectedFilterOf(DynamicParametersCommon* parameters, const wxArrayString& filterIds) {
    wxString selected;
    if (parameters && parameters->GetStringParam("SelectedFilter", &selected) &&
        filterIds.Index(selected) != wxNOT_FOUND) {
        return selected;
    }
    selected = filterIds.IsEmpty() ? wxString() : filterIds[0];
    if (parameters) {
        parameters->SetStringParam("SelectedFilter", selected, false);
    }
    return selected;
}

// Sorts positions instead of strings, so that the ids can follow their names. Names "Tone",
// "Blur", "Tone" give the order 1, 0, 2. The comparison is case-sensitive, which puts "Zoom"
// before "blur".
wxArrayString SortedByName(const wxArrayString& ids, const wxArrayString& names) {
    std::vector<size_t> order(ids.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so that filters of one name keep their order and every id one position.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // An id without a name at its position counts as having an empty name and therefore sorts
        // to the front.
        return (a < names.size() ? names[a] : wxString()) <
               (b < names.size() ? names[b] : wxString());
    });
    wxArrayString sorted;
    for (size_t i : order) {
        sorted.Add(ids[i]);
    }
    return sorted;
}

std::vector<wxAcceleratorEntry> AcceleratorEntries() {
    const int cmd = wxACCEL_CMD, alt = wxACCEL_ALT, shift = wxACCEL_SHIFT, none = wxACCEL_NORMAL;
    // The modifier is part of the match, so 'A' can appear three times: with Command it selects
    // all points, with Command and Shift it adds one, and alone it picks the pointer. Plain
    // letters are listed in both cases with the same command.
    const struct {
        int flags, key, command;
    } table[] = {
        {cmd | alt, '0', ID_ZOOM_100},
        {cmd, '0', ID_ZOOM_FIT},
        {cmd, WXK_NUMPAD0, ID_ZOOM_FIT},
        {cmd | alt, WXK_NUMPAD0, ID_ZOOM_100},
        {cmd, 'D', ID_DUPLICATE_CP},
        {cmd | shift, 'A', ID_ADD_CP},
        {cmd, 'A', ID_SELECT_ALL_CP},
        {cmd | shift, 'G', ID_UNGROUP_CP},
        {cmd, 'G', ID_GROUP_CP},
        {cmd, 'Z', ID_UNDO},
        {cmd, 'Y', ID_REDO},
        {cmd, 'P', ID_TOGGLE_PREVIEW_MODE},
        {cmd, 'C', ID_COPY_CP},
        {cmd, 'V', ID_PASTE_CP},
        {none, 'f', ID_TOGGLE_MAXIMIZE},
        {none, 'F', ID_TOGGLE_MAXIMIZE},
        {none, 'e', ID_EXPAND_COLLAPSE},
        {none, 'E', ID_EXPAND_COLLAPSE},
        {none, 'a', ID_TOOL_POINTER},
        {none, 'h', ID_TOOL_HAND},
        {none, 'z', ID_TOOL_ZOOM},
        {none, 'A', ID_TOOL_POINTER},
        {none, 'H', ID_TOOL_HAND},
        {none, 'Z', ID_TOOL_ZOOM},
        {none, 'm', ID_PERFORMANCE_MARKER},
        {none, 'M', ID_PERFORMANCE_MARKER},
        {none, 's', ID_TOGGLE_ALL_CP},
        {none, 'S', ID_TOGGLE_ALL_CP},
    };
    std::vector<wxAcceleratorEntry> entries;
    for (const auto& row : table) {
        entries.emplace_back(row.flags, row.key, row.command);
    }
    return entries;
}

int ToolForShortcut(int command, int currentTool) {
    switch (command) {
        case ID_TOOL_POINTER:
            return 0;
        case ID_TOOL_HAND:
            return 3;
        case ID_TOOL_ZOOM:
            // From the pan tool (3), repeated presses give 2, 1, 2 and so on.
            return currentTool == 2 ? 1 : 2;
        default:
            return -1;
    }
}

// Each axis is raised on its own: a request of 700 by 900 with a minimum of 850 by 500 becomes 850
// by 900. A request of -1, the wxWidgets default size, ends at the lower bound.
wxSize RaisedFrameSize(const wxSize& requested, const wxSize& minimum) {
    return wxSize(std::max(requested.x, std::max(minimum.x, 800)),
                  std::max(requested.y, std::max(minimum.y, 600)));
}

}  // namespace pellow
