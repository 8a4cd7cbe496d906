// Noise profile files: one rinmoor2_Profile with the camera model and ISO it was
// measured at, written, read back, and scored against a camera model and ISO.
#pragma once

#include <cstdint>
#include <istream>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

class ProfileFile {
public:
    enum : uint32_t {
        kMagic = 0x12345678,
        kSwappedMagic = 0x78563412,
        kVersion = 1,
        kHeaderBytes = 20,
        kRecordBytes = sizeof(rinmoor2_Profile),
        kMaxModelBytes = 999
    };

    ProfileFile() = default;

    // Replaces the file at `path` as a whole: written to a temporary file in the same
    // folder, synced and renamed over the target, so a failed write leaves the old file.
    // False when the folder is missing or any write fails.
    static bool Save(const rinmoor2_Profile* profile, const wxString& model, const wxString& iso,
                     const wxString& path);
    // False, with the profile untouched, for a missing, unreadable or invalid file.
    static bool Read(rinmoor2_Profile* profile, const wxString& path);
    // The match score of one file, 0 (invalid or no match) to 1 (full match).
    static double CheckFile(const wxString& path, const wxString& model, uint32_t iso);
    // The best-scoring file of the folder (with its subfolders) and of `files`, or an
    // empty string when none scores above 0.
    static wxString GetMatchingProfileEXIF(const wxString& model, const wxString& iso,
                                           const wxString& folder, const wxArrayString* files);
    // The next word of the stream, byte-reversed when `swap` is set.
    static uint32_t ReadInt(std::istream& in, bool swap);
};
