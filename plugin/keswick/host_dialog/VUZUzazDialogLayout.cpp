/*
 * Supplies the main window with texts, button items, parameter names and sizes, computed from the
 * arguments and the translation table. The functions keep no state between calls, so they can be
 * called in any order. Texts are looked up by key and their placeholders filled in: %t with the
 * image count, %c with the image number and %f with file names. Only the choice of the selected
 * filter writes anything back, into the parameters it is given.
 */
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"

#include <algorithm>

#include "classic/panels/DialogKeyTable.h"
#include "classic/params/DynamicParametersCommon.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace vuzuzaz {

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this file.
const char kOutputSharpeningFilter[] = "KSW_3_0.OutputSharpening";

namespace {

wxString Text(const char* key) {
    return Translation::GetString(wxString("@VUZUzaz.DialogButtons.") + key);
}

// Works on its own copy of the text; a text without %t comes back unchanged.
wxString WithCount(wxString text, int count) {
    text.Replace("%t", wxString::Format("%d", count));
    return text;
}

}  // namespace

wxString LoadFailureMessage(const wxArrayString& names, int reason) {
    if (names.GetCount() > 1) {
        wxString text = Translation::GetString("@VUZUzaz.WarningsErrors.LoadFailed.GeneralMulti");
        // The '\0' turns off wxJoin's escaping, so names are joined exactly as they are.
        text.Replace("%f", wxJoin(names, '\n', '\0'));
        text.Replace("%n", "\n");
        return text;
    }
    // A reason not listed here, such as 6, gets the general text.
    const char* key = reason == 2   ? "Memory"
                      : reason == 3 ? "Access"
                      : reason == 4 ? "FileFormat"
                      : reason == 5 ? "ColorMode"
                      : reason == 7 ? "Transparency"
                                    : "General";
    wxString text = Translation::GetString(wxString("@VUZUzaz.WarningsErrors.LoadFailed.") + key);
    text.Replace("%f", names.IsEmpty() ? wxString() : names[0]);
    return text;
}

std::vector<std::unique_ptr<DialogButtonPanelItem>> ButtonBarItems(int imageCount,
                                                                   bool brushEnabled) {
    using Item = DialogButtonPanelItem;
    std::vector<std::unique_ptr<Item>> items;
    auto add = [&](Item::ButtonType type, int id, const wxString& label, const wxString& tip,
                   bool enabled = true) {
        items.push_back(std::make_unique<Item>(type, id, label, tip, enabled));
    };
    // The bar starts with the label for several images whatever the count; SaveButtonFor supplies
    // the one that fits.
    add(Item::OK, IdSave, Text("MultiOK.Label"), WithCount(Text("MultiOK.Tooltip"), imageCount));
    add(Item::Cancel, IdCancel, Text("Cancel.Label"), Text("Cancel.Tooltip"));
    if (brushEnabled) {
        add(Item::Brush, IdBrush, Text("Brush.Label"), Text("Brush.Tooltip"));
    }
    add(Item::Help, wxID_HELP, Text("Help.Label"), Text("Help.Tooltip"));
    add(Item::Prefs, IdSettings, Text("Settings.Label"), Text("Settings.Tooltip"));
    add(Item::SizeGrip, -1, wxString(), wxString());
    add(Item::Prev, IdPreviousImage, Text("Previous.Label"), Text("Previous.Tooltip"));
    wxString number = WithCount(Text("ImageNrInfo"), imageCount);
    number.Replace("%c", wxString::Format("%d", imageCount));
    add(Item::PrevNextText, -1, number, wxString());
    add(Item::Next, IdNextImage, Text("Next.Label"), Text("Next.Tooltip"));
    return items;
}

SaveButtonState SaveButtonFor(int imageCount) {
    SaveButtonState state;
    if (imageCount <= 1) {
        state.label = Text("SingleOK.Label");
        state.toolTip = Text("OK.Tooltip");
    } else {
        state.label = Text("MultiOK.Label");
        state.toolTip = WithCount(Text("MultiOK.Tooltip"), imageCount);
    }
    // 0 images give a disabled button with the single-image label, 1 enables it, and 2 or more
    // also show the previous and next buttons.
    state.enabled = imageCount >= 1;
    state.showPrevNext = imageCount >= 2;
    if (state.showPrevNext) {
        state.imageNumberText = WithCount(Text("ImageNrInfo"), imageCount);
        state.imageNumberText.Replace("%c", "1");
    }
    return state;
}

std::vector<wxAcceleratorEntry> AcceleratorEntries() {
    return DialogKeyTable(IdAddPoint);
}

wxString SelectedFilterOf(DynamicParametersCommon* parameters, const wxArrayString& filterIds) {
    wxString selected;
    if (parameters && parameters->GetStringParam("SelectedFilter", &selected) &&
        filterIds.Index(selected) != wxNOT_FOUND) {
        return selected;
    }
    // With no filter ids the result is an empty string, and that is written back too.
    selected = filterIds.IsEmpty() ? wxString() : filterIds[0];
    if (parameters) {
        parameters->SetStringParam("SelectedFilter", selected, false);
    }
    return selected;
}

int OutputPanelMinWidth(const wxString& language) {
    const wxString lower = language.Lower();
    // The whole code must match: "FR" gives 320, but "fr-ca" gives 270.
    return lower == "fr" ? 320 : lower == "it" ? 300 : 270;
}

wxSize RaisedSize(const wxSize& requested, const wxSize& outer, const wxSize& client,
                  const wxSize& minClient) {
    // Outer minus client is the frame. With outer 620x480, client 600x440 and minClient 640x400, a
    // request of 500x400 becomes 660x440.
    return wxSize(std::max(requested.x, outer.x + minClient.x - client.x),
                  std::max(requested.y, outer.y + minClient.y - client.y));
}

wxString HandleName(const wxString& filter, long n) {
    return filter + wxString::Format(".Handle[%ld]", n);
}

wxString HandleName(const wxString& filter, long n, const char* field) {
    // Filter "F", point 2 and field "Inking" give "F.Handle[2].Inking".
    return HandleName(filter, n) + "." + field;
}

}  // namespace vuzuzaz
