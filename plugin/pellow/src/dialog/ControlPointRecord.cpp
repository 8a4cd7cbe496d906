/*
 * Turns parameter names and numbers into control points, and preview pixels into colour records.
 * Other objects can share a list with the control points, so the look-ups and the sort comparison
 * test each object's type before they use its number.
 */
#include "plugin/pellow/src/dialog/ControlPointRecord.h"

#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow {

namespace {

constexpr int kGreyMode = 2;

// An entry is the address of a list slot, not of the object, so it is dereferenced once. The cast
// then gives null for a child object of another kind.
const PreviewChildGenericControlPoint* EntryAsPoint(const void* entry) {
    if (entry == nullptr) {
        return nullptr;
    }
    const auto* object = *static_cast<PreviewChildObject* const*>(entry);
    return dynamic_cast<const PreviewChildGenericControlPoint*>(object);
}

}  // namespace

lumoColor colorWX2Lumo(const wxColour& colour) {
    return lumoColor{{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0}};
}

long extractCPNumFromName(const wxString& name) {
    const wxString pattern = name.BeforeFirst('.') + "." + NAME_CONTROLPOINT_BASE + "[";
    wxString rest;
    if (!name.StartsWith(pattern, &rest)) {
        return -1;
    }
    long number = -1;
    // From "12].x" the text before the bracket is "12". Empty text or "1x" gives -1, but a minus
    // sign is accepted, so callers still have to check the range.
    return rest.BeforeFirst(']').ToLong(&number, 10) ? number : -1;
}

int PreviewChildGenericControlPointCompareNumber(const void* a, const void* b) {
    if (b == nullptr) {
        return 0;
    }
    const PreviewChildGenericControlPoint* first = EntryAsPoint(a);
    const PreviewChildGenericControlPoint* second = EntryAsPoint(b);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    return first->GetNr() > second->GetNr() ? 1 : first->GetNr() < second->GetNr() ? -1 : 0;
}

PreviewChildGenericControlPoint* ControlPointFromNr(PreviewChildObjectList* list, int nr) {
    if (list == nullptr) {
        return nullptr;
    }
    PreviewChildGenericControlPoint* found = nullptr;
    list->ReadLockObjectList();
    for (PreviewChildObject* object : *list) {
        auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
        if (point != nullptr && point->GetNr() == nr) {
            found = point;
            // Leaves the loop instead of returning, so that the read lock is released on this path
            // too.
            break;
        }
    }
    list->ReadUnlockObjectList();
    return found;
}

PreviewChildGenericControlPoint* ControlPointInRange(PreviewChildObjectList* list, int nr) {
    // The count includes objects that are no control points, so passing this test does not mean
    // that the number exists.
    if (list == nullptr || nr < 0 || static_cast<size_t>(nr) >= list->GetCount()) {
        return nullptr;
    }
    return ControlPointFromNr(list, nr);
}

bool SampleColour(Preview* preview, const wxPoint& position, stExtColourInfo* out, bool filtered,
                  int colourMode) {
    if (preview == nullptr) {
        return false;
    }
    unsigned short pixel[4] = {};
    const bool read = filtered ? preview->GetPixelFiltered(position, pixel)
                               : preview->GetPixelNative(position, pixel);
    if (!read) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // Keeps the 16 bits but reads them as signed: 32767 stays as it is, while 65535 becomes
        // -1.
        out->native[i] = static_cast<int16_t>(pixel[i]);
        out->rgb[i] = out->native[i];
    }
    if (colourMode == kGreyMode) {
        out->rgb[1] = out->rgb[2] = out->rgb[3] = out->native[0];
    }
    out->mode = colourMode;
    return true;
}

}  // namespace pellow
