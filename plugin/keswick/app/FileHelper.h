#pragma once

#include <atomic>

#include <wx/string.h>

// File operations of the stand-alone applications.
namespace FileHelper {

// Creates a new, empty file readable and writable by its owner only; false when anything is
// already at the path (a link included) or it cannot be created.
bool CreateFile(const wxString& path);
// Copies `source` over `destination` in chunks of 32,768 bytes; the destination is opened
// without following a link, and created owner-only when missing. With `progress`, the share
// copied so far is stored after each chunk. False for a missing or unreadable source and for
// any failed read or write.
bool CopyFile(const wxString& source, const wxString& destination,
              std::atomic<double>* progress = nullptr);

}  // namespace FileHelper
