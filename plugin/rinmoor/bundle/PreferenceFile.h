#pragma once

#include <string>

#include <wx/string.h>

// The checks a preference file passes before wxFileConfig reads it: wxFileConfig asserts
// (and, with the toolkit's default handler, waits on a dialog) on an empty key or a group
// header met twice, and takes time quadratic in the number of keys.

// Files larger than this, or of more lines, are not read: a product's preferences are a few
// hundred lines.
constexpr std::size_t kMaxPreferenceBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxPreferenceLines = 10000;

// Why the text cannot be read as preferences, such as "line 3: the key is empty"; empty when
// it can.
wxString PreferenceTextProblem(const wxString& text);
// Why the file at `path` cannot be read as preferences; empty when it can or does not exist.
// Only a regular file is read (a FIFO or a device is refused without waiting on it).
wxString PreferenceFileProblem(const wxString& path);
