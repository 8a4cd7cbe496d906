#pragma once

#include <wx/string.h>

class DynamicParameters;

// Operations on every parameter whose name starts with a prefix, such as all parameters of
// one control point ("F.Handle[3]" and the names below it).

// Deletes every such parameter.
void DeleteParamsBelow(DynamicParameters* store, const wxString& prefix);

// Renames every such parameter, the first occurrence of `before` in its name becoming
// `after`; value and control binding move with it. Nothing when the two are equal.
void RenameParamsBelow(DynamicParameters* store, const wxString& before, const wxString& after);
