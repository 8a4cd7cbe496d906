/*
 * Builds file names for new noise profiles and labels for the recent ones. A caller gets a base
 * name from ProposedProfileName and passes it with its folder to NextProfileNumber, which looks at
 * the disk for names already taken. The functions keep no state between calls.
 */
#include "plugin/rinmoor/dialog/ProfileNames.h"

#include <climits>

#include <wx/dir.h>
#include <wx/filename.h>

namespace {

const char kExtension[] = ".rinmoor";

// Camera data is outside input: anything that would leave the folder or hide
// the file becomes "_".
wxString SafeFilePart(const wxString& text) {
    wxString safe;
    for (wxUniChar c : text) {
        const bool control = c < 0x20 || c == 0x7f;
        safe += (control || c == '/' || c == '\\') ? wxUniChar('_') : c;
    }
    // Separators are already replaced here, so "../a" arrives as ".._a" and leaves as "___a".
    size_t dots = 0;
    while (dots < safe.length() && safe[dots] == '.') {
        ++dots;
    }
    return wxString(dots, '_') + safe.Mid(dots);
}

}  // namespace

wxString ProposedProfileName(const wxString& model, const wxString& isoLabel, const wxString& iso,
                             const wxDateTime& date) {
    wxString name = model.empty() ? wxString("Profile") : model;
    if (!iso.empty()) {
        name += "_" + isoLabel + iso;
    }
    return SafeFilePart(name + "_" + date.FormatISODate());
}

int NextProfileNumber(const wxString& folder, const wxString& base) {
    if (!wxFileName::FileExists(folder + "/" + base + kExtension)) {
        return 0;
    }
    wxArrayString files;
    // Without wxDIR_DIRS the search stays out of subfolders.
    wxDir::GetAllFiles(folder, &files, base + "_*" + kExtension, wxDIR_FILES);
    const wxString head = base + "_";
    long largest = 0;
    for (const wxString& file : files) {
        const wxString name = wxFileName(file).GetFullName();
        const int at = name.Find(head);
        if (at == wxNOT_FOUND) {
            continue;
        }
        // Gaps are not filled: with _1 and _3 present the result is 4. A remainder such as "3
        // copy" fails ToLong and is passed over.
        const wxString number = name.Mid(at + head.length()).BeforeLast('.');
        // A number that leaves no int to follow it names no place in the sequence: the next
        // name still differs from it.
        long value = 0;
        if (number.ToLong(&value) && value > largest && value < INT_MAX) {
            largest = value;
        }
    }
    return int(largest + 1);
}

wxArrayString RecentProfileLabels(const wxArrayString& paths, const wxString& browseLabel,
                                  const wxString& browseTip, wxArrayString* tooltips) {
    wxArrayString labels;
    tooltips->Clear();
    for (const wxString& path : paths) {
        // A path without a dot still adds an empty label, so label n keeps matching paths[n].
        const wxString text =
            path.Find('.', true) == wxNOT_FOUND ? wxString() : path.BeforeLast('.');
        // From 31 characters on, the label is "..." plus the last 27, 30 in total, and the tooltip
        // carries the whole text.
        if (text.length() >= 31) {
            labels.Add("..." + text.Right(27));
            tooltips->Add(text);
        } else {
            labels.Add(text);
            tooltips->Add(wxString());
        }
    }
    if (!paths.IsEmpty()) {
        labels.Add(wxString());
        tooltips->Add(wxString());
    }
    labels.Add(browseLabel);
    tooltips->Add(browseTip);
    return labels;
}
