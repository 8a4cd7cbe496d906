#pragma once

class wxString;

// A small array of string pointers; non-null items may be owned.
struct _StringPtrArray {
    int capacity;
    int used;
    wxString** items;
};

// Empties the array; with a positive capacity allocates that many (unset) items.
void InitStringPtrArray(_StringPtrArray* array, int capacity);
// Releases the items array, and with `deleteStrings` the first `used` strings.
void ClearStringPtrArray(_StringPtrArray* array, bool deleteStrings);
