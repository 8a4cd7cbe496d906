#pragma once

#include <wx/gdicmn.h>

#include "platform/hostapi/FilterRecord.h"

// Rectangles and sizes of the filter record, through the host's big-document
// record when it offers one, so that documents beyond 32767 pixels work.

// Tells the host that the requests are in the 32-bit fields.
void PSDimMarkUseBigDocumentStruct(FilterRecord* record, bool use);

wxSize PSDimGetImageSize(const FilterRecord* record);
wxRect PSDimGetFilterRect(const FilterRecord* record);
wxPoint PSDimGetFloatCoord(const FilterRecord* record);
wxSize PSDimGetWholeSize(const FilterRecord* record);

// The request rectangles use the 32-bit fields only once the plug-in has marked
// them as in use; otherwise the 16-bit fields (values cut to 16 bits).
wxRect PSDimGetInRect(const FilterRecord* record);
wxRect PSDimGetOutRect(const FilterRecord* record);
wxRect PSDimGetMaskRect(const FilterRecord* record);
void PSDimSetInRect(FilterRecord* record, const wxRect& rect);
void PSDimSetOutRect(FilterRecord* record, const wxRect& rect);
void PSDimSetMaskRect(FilterRecord* record, const wxRect& rect);
