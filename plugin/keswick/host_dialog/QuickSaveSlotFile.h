#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

class DynamicParametersHostZUZ;
class wxFileConfig;

// The quick-save slot file of one filter's presets ("F.qss": a file configuration holding
// "__SLOTNAME<id>" = name, "F.PresetID.<position %3d>" = id and the sets "F[<id>].<name>"),
// opened for one operation. From opening to closing it holds an exclusive lock on a lock
// file beside it, so that running copies of the application take turns: each operation reads
// the file as the last one left it, and closing writes the change back before the next one
// reads.
class QuickSaveSlotFile {
public:
    struct Preset {
        long id;
        wxString name;
    };

    // Opens (and locks) the file at `path`, creating its folder (0777) when missing.
    QuickSaveSlotFile(const wxString& path, const wxString& filter);
    // Writes the file back when it changed and releases the lock.
    ~QuickSaveSlotFile();
    QuickSaveSlotFile(const QuickSaveSlotFile&) = delete;
    QuickSaveSlotFile& operator=(const QuickSaveSlotFile&) = delete;

    // The presets in the order of their positions; entries whose id is not a positive
    // number are left out, a missing name is empty.
    std::vector<Preset> Presets() const;

    // Adds a preset with the store's current set after the last position the file holds.
    // Its id is `proposedId` unless the file already uses that one (another copy of the
    // application added it meanwhile): then the smallest id the file does not use. The id
    // written.
    long Add(const wxString& name, long proposedId, const DynamicParametersHostZUZ& params);
    // Replaces the set of preset `id` with the store's current parameters.
    void Update(long id, const DynamicParametersHostZUZ& params);
    // Applies the set of preset `id` to the store.
    void Apply(long id, DynamicParametersHostZUZ& params);
    // Removes preset `id`, its name and set, and closes the gap in the positions.
    void Delete(long id, DynamicParametersHostZUZ& params);

    wxFileConfig* Config() const { return _config.get(); }

private:
    wxString PositionKey(long position) const;
    // The position entries in order of their numbers: number and id.
    std::vector<std::pair<long, long>> Positions() const;

    wxString _filter;
    int _lock = -1;
    std::unique_ptr<wxFileConfig> _config;
};

// The quick-save slot file of `filter` in the application's per-user data folder: the text of
// the filter name after its last ":" followed by ".qss".
wxString QuickSaveSlotPath(const wxString& filter);
