#pragma once

#include <wx/string.h>

// The translation of a text key, or `english` when the table lacks the key
// (the table then answers the key's last part, or nothing).
wxString TranslatedOr(const char* key, const char* english);
