/*
 * Edits one filter's saved presets in a text configuration that other processes may be waiting to
 * use. The constructor takes the lock before it reads the file, the methods change the copy in
 * memory, and the destructor writes that copy back before it unlocks. Presets, Add and Delete all
 * work from the sorted list that Positions returns, while Update and Apply go straight to the
 * parameter store with the id.
 */
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "plugin/keswick/builds/KSW3BuildConstants.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"

namespace {

const char kNamePrefix[] = "__SLOTNAME";

// The number after the key's last ".": leading spaces allowed, nothing else.
bool PositionNumber(const wxString& key, long* number) {
    wxString text = key.AfterLast('.');
    text.Trim(false);
    return !text.empty() && text.ToLong(number);
}

}  // namespace

wxString QuickSaveSlotPath(const wxString& filter) {
    const wxString folder =
        wxString::FromUTF8(lumo::eos::SpecialFolders::myApplicationSupportPath().str());
    // Without a colon AfterLast returns the whole text, so "A:B" and "B" both give "B.qss".
    return folder + "/" + KSW3Build().bundleIdentifier + "/" + filter.AfterLast(':') + ".qss";
}

QuickSaveSlotFile::QuickSaveSlotFile(const wxString& path, const wxString& filter)
    : _filter(filter) {
    const wxFileName name(path);
    if (!wxFileName::DirExists(name.GetPath())) {
        wxFileName::Mkdir(name.GetPath(), 0777, wxPATH_MKDIR_FULL);
    }
    // The file itself is replaced when written; the lock lives on a file of its own.
    _lock = ::open((path + ".lock").utf8_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (_lock >= 0) {
        // flock waits until the other holder lets go. A signal can end that wait early with EINTR,
        // and only then is it tried again.
        while (::flock(_lock, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    // Lines the class cannot read are skipped; nothing is reported.
    wxLogNull quiet;
    _config = std::make_unique<wxFileConfig>("KSW3", "Corvia", path, path, wxCONFIG_USE_LOCAL_FILE,
                                             wxConvAuto());
}

QuickSaveSlotFile::~QuickSaveSlotFile() {
    {
        wxLogNull quiet;
        _config.reset();  // writes the file back
    }
    if (_lock >= 0) {
        ::flock(_lock, LOCK_UN);
        ::close(_lock);
    }
}

wxString QuickSaveSlotFile::PositionKey(long position) const {
    // The width of 3 pads with spaces, so 5 becomes "  5" and 12 becomes " 12"; PositionNumber
    // strips the padding when the key is read back.
    return _filter + ".PresetID." + wxString::Format("%3ld", position);
}

std::vector<std::pair<long, long>> QuickSaveSlotFile::Positions() const {
    const wxString prefix = _filter + ".PresetID.";
    std::vector<std::pair<long, long>> positions;
    wxString key;
    long cookie = 0;
    for (bool more = _config->GetFirstEntry(key, cookie); more;
         more = _config->GetNextEntry(key, cookie)) {
        long number = 0;
        if (key.StartsWith(prefix) && PositionNumber(key, &number)) {
            // An id that is missing or not a number reads as 0: Presets drops it, but its position
            // still counts when Add looks for the last one.
            positions.emplace_back(number, _config->ReadLong(key, 0));
        }
    }
    // Add needs the highest position at the end, and Delete needs ascending order for its shift.
    std::sort(positions.begin(), positions.end());
    return positions;
}

std::vector<QuickSaveSlotFile::Preset> QuickSaveSlotFile::Presets() const {
    std::vector<Preset> presets;
    for (const auto& [position, id] : Positions()) {
        if (id > 0) {
            presets.push_back({id, _config->Read(wxString::Format("%s%ld", kNamePrefix, id))});
        }
    }
    return presets;
}

long QuickSaveSlotFile::Add(const wxString& name, long proposedId,
                            const DynamicParametersHostZUZ& params) {
    const std::vector<std::pair<long, long>> positions = Positions();
    std::set<long> used;
    for (const auto& entry : positions) {
        used.insert(entry.second);
    }
    long id = proposedId;
    // With ids 1, 2 and 4 in the file, a proposed 7 is kept, while a proposed 2 or 0 becomes 3.
    if (id < 1 || used.count(id)) {
        for (id = 1; used.count(id); ++id) {
        }
    }
    // Positions 0, 1 and 4 give 5; an empty file starts at 0.
    const long position = positions.empty() ? 0 : positions.back().first + 1;
    _config->Write(wxString::Format("%s%ld", kNamePrefix, id), name);
    _config->Write(PositionKey(position), wxString::Format("%ld", id));
    params.StoreParams(_filter, int(id), _config.get());
    return id;
}

void QuickSaveSlotFile::Update(long id, const DynamicParametersHostZUZ& params) {
    if (id >= 1) {
        params.StoreParams(_filter, int(id), _config.get());
    }
}

void QuickSaveSlotFile::Apply(long id, DynamicParametersHostZUZ& params) {
    if (id != 0) {
        params.LoadParams(_filter, int(id), _config.get());
    }
}

void QuickSaveSlotFile::Delete(long id, DynamicParametersHostZUZ& params) {
    long removed = -1;
    for (const auto& [position, held] : Positions()) {
        if (held == id) {
            removed = position;
            break;
        }
    }
    // An id that no position holds leaves the file as it was.
    if (removed < 0) {
        return;
    }
    _config->DeleteEntry(wxString::Format("%s%ld", kNamePrefix, id));
    params.DeleteParams(_filter, int(id), _config.get());
    _config->DeleteEntry(PositionKey(removed));
    // Each later entry moves down by one, lowest first, so the key it moves to is already free.
    // Removing position 1 of 0 to 3 turns 2 into 1 and then 3 into 2.
    for (const auto& [position, held] : Positions()) {
        if (position > removed) {
            _config->DeleteEntry(PositionKey(position));
            _config->Write(PositionKey(position - 1), wxString::Format("%ld", held));
        }
    }
}
