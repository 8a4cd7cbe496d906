#pragma once

#include <wx/string.h>

#include "platform/hostapi/FilterRecord.h"

// The EXIF block of the host document (a TIFF structure) searched for one tag.

enum {
    kExifTagModel = 272,
    kExifTagSubIfd = 34665,
    kExifTagIsoSpeed = 34855,
    kExifTagMakerNote = 37500
};

// The formatted value of the first entry with the tag in walk order (first IFD,
// its chain, then the EXIF sub-IFD), or an empty text.
wxString EXIF_GetTag(FilterRecord* record, unsigned short tag);
// True when the block has a maker note lying wholly inside it; with `data`, a
// copy made with new[] for the caller to delete[], with `length` its size.
bool EXIF_GetMakerNote(FilterRecord* record, unsigned char** data, unsigned long* length);

wxString SearchEXIF(unsigned char* data, unsigned long length, unsigned short tag);
// The maker note as a pointer into the block and its byte count.
bool SearchEXIF_MakerNote(unsigned char* data, unsigned long length, unsigned char** note,
                          unsigned long* noteLength);

// One entry's value as text; empty when the values do not lie inside the block.
wxString fieldVal(unsigned type, unsigned long count, unsigned char* valueField, bool bigEndian,
                  unsigned char* data, unsigned long length);

wxString tagName(unsigned tag);
wxString typeName(unsigned char* typeField, bool bigEndian);

unsigned int16Val(unsigned char* at, bool bigEndian);
unsigned long int32Val(unsigned char* at, bool bigEndian);
