#pragma once

#include <wx/hashmap.h>
#include <wx/string.h>

// A product dialog's map from window id to the name of the parameter the
// window stands for, so that one handler of the dialog serves many controls.
WX_DECLARE_HASH_MAP(int, wxString, wxIntegerHash, wxIntegerEqual, Hash_IntString);
