/*
 * Gathers facts about the open document, each output on its own, so one that cannot be read does
 * not hold back the others.
 */
#include "classic/host/PictureInformation.h"

#include "classic/host/Exif.h"
#include "classic/host/HostProperty.h"
#include "classic/host/PSDim.h"

namespace {

wxString ReadDocumentName(const FilterRecord* record) {
    const LockedProperty name(record, propUnicodeName);
    if (!name.Data()) {
        return wxString();
    }
    // UTF-16 code units in the host's byte order; an odd last byte is no unit.
    const size_t units = name.Size() / 2;
    return wxString(reinterpret_cast<const char*>(name.Data()), wxMBConvUTF16(), units * 2);
}

}  // namespace

void GetPictureInformation(FilterRecord* record, wxString* name, wxString* fileName,
                           wxString* isoSpeed, wxString* model, wxSize* imageSize) {
    if (!record) {
        return;
    }
    // LockedProperty requires this check. When it fails, both names keep what the caller had in
    // them.
    if ((name || fileName) && checkFilterRecord(record)) {
        const wxString text = ReadDocumentName(record);
        if (name) {
            *name = text;
        }
        // Either separator may occur: "a/b\c.psd" becomes "b\c.psd", then "c.psd". Text without
        // separators passes whole.
        if (fileName) {
            *fileName = text.AfterLast('/').AfterLast('\\');
        }
    }
    if (imageSize) {
        *imageSize = PSDimGetImageSize(record);
    }
    if (isoSpeed) {
        *isoSpeed = EXIF_GetTag(record, kExifTagIsoSpeed);
    }
    if (model) {
        *model = EXIF_GetTag(record, kExifTagModel).BeforeFirst('\n');
    }
}
