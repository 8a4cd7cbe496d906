#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "platform/hostapi/FilterRecord.h"

// What the host knows of the document: its name and file name (from the host's
// UTF-16 name property), the ISO speed and camera model from its EXIF data and
// the image size. Fills whichever outputs are not null; nothing without a record.
void GetPictureInformation(FilterRecord* record, wxString* name, wxString* fileName,
                           wxString* isoSpeed, wxString* model, wxSize* imageSize);
