#pragma once

#include <memory>
#include <vector>

#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "classic/panels/DialogButtonPanel.h"

class DynamicParametersCommon;

// The fixed parts of the sharpening applications' main window: its button bar, keys, the
// filters it edits and its size rules.
namespace vuzuzaz {

// The window's command and notification ids (its keys: classic/panels/DialogKeyTable.h).
enum : int {
    IdPreviewControlPanel = 1000,
    IdPreview = 1001,
    IdNavigator = 1002,
    IdSettings = 1003,
    IdFiltered = 1009,
    IdObjectUpdate = 1015,
    IdAddPoint = 1016,
    IdValidDataTimer = 2030,
    IdPreviousImage = 2032,
    IdNextImage = 2033,
    IdImageLoaded = 2034,
    IdProgressTimer = 2035,
    IdImageFailed = 2036,
    IdSave = 5100,
    IdCancel = 5101,
    IdBrush = 5102,
    IdSaveToLayer = 5103,
};

extern const char kOutputSharpeningFilter[];  // "KSW_3_0.OutputSharpening"

// The message for files that could not be opened: for one name the text of its reason,
// for more the list of every name, one a line.
wxString LoadFailureMessage(const wxArrayString& names, int reason);

// The bar's items, owned, in the order they are put into the item list.
std::vector<std::unique_ptr<DialogButtonPanelItem>> ButtonBarItems(int imageCount,
                                                                   bool brushEnabled);

// What the save button and the image-number text show for `imageCount` images.
struct SaveButtonState {
    wxString label;
    wxString toolTip;
    bool enabled;
    bool showPrevNext;
    wxString imageNumberText;  // empty unless the previous and next buttons show
};
SaveButtonState SaveButtonFor(int imageCount);

// The window's 25 keyboard accelerators in table order.
std::vector<wxAcceleratorEntry> AcceleratorEntries();

// The filter being edited: the string parameter "SelectedFilter" when it names one of
// `filterIds`; otherwise the first id, which is written back.
wxString SelectedFilterOf(DynamicParametersCommon* parameters, const wxArrayString& filterIds);

// The prefix of control point n's parameters under `filter`: "F.Handle[n]"; each field is the
// prefix, "." and the field's name.
wxString HandleName(const wxString& filter, long n);
wxString HandleName(const wxString& filter, long n, const char* field);

// The output-sharpening panel's minimum width for a language code (any letter case).
int OutputPanelMinWidth(const wxString& language);

// A size request raised so that the client area holds `minClient`: `outer` and `client` are
// the window's current outer and client sizes.
wxSize RaisedSize(const wxSize& requested, const wxSize& outer, const wxSize& client,
                  const wxSize& minClient);

}  // namespace vuzuzaz
