/*
 * Sets up and tears down a string pointer array. In between the caller fills `items` and `used`,
 * and at the end it decides whether the strings go too.
 */
#include "classic/params/StringPtrArray.h"

#include <wx/string.h>

void InitStringPtrArray(_StringPtrArray* array, int capacity) {
    array->used = 0;
    array->capacity = capacity > 0 ? capacity : 0;
    // The slots are left unset, so `used` must not go past those that were filled.
    array->items = capacity > 0 ? new wxString*[capacity] : nullptr;
}

void ClearStringPtrArray(_StringPtrArray* array, bool deleteStrings) {
    if (array->items) {
        if (deleteStrings) {
            for (int i = 0; i < array->used; ++i) {
                delete array->items[i];
            }
        }
        delete[] array->items;
    }
    array->items = nullptr;
    array->capacity = 0;
    array->used = 0;
}
