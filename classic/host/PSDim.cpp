/*
 * Moves rectangles, sizes and points between the host's edge-based, 16-bit or 32-bit fields and
 * the wx types. Measures of the document come from the 32-bit fields whenever the host supplies a
 * big-document record. Request rectangles also need the flag set by PSDimMarkUseBigDocumentStruct,
 * so mark first and set the rectangles afterwards: changing the flag converts nothing already
 * stored.
 */
#include "classic/host/PSDim.h"

namespace {

// Right and bottom are exclusive: left 10 and right 30 give a width of 20.
template <class HostRect>
wxRect ToWxRect(const HostRect& rect) {
    return wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The field type comes from the target, so one body serves both widths. In a 16-bit field an edge
// of 40000 wraps to -25536.
template <class HostRect>
void FromWxRect(const wxRect& rect, HostRect* out) {
    using Field = decltype(out->top);
    out->top = static_cast<Field>(rect.y);
    out->left = static_cast<Field>(rect.x);
    out->bottom = static_cast<Field>(rect.y + rect.height);
    out->right = static_cast<Field>(rect.x + rect.width);
}

template <class HostPoint>
wxSize ToWxSize(const HostPoint& point) {
    return wxSize(point.h, point.v);
}

// A big-document record alone is not enough, the flag must be set too; hence true also implies
// that the record's pointer is not null.
bool UsesBigRequests(const FilterRecord* record) {
    return record->bigDocumentData && record->bigDocumentData->PluginUsing32BitCoordinates;
}

// Without a big-document record the callers pass an empty VRect, which is never chosen then.
wxRect GetRequest(const FilterRecord* record, const Rect& small, const VRect& big) {
    return UsesBigRequests(record) ? ToWxRect(big) : ToWxRect(small);
}

// The pointer big may be null, but only when there is no big-document record, and then the 16-bit
// branch runs. Only one of the two fields is written; the other keeps its old value.
void SetRequest(FilterRecord* record, const wxRect& rect, Rect* small, VRect* big) {
    if (UsesBigRequests(record)) {
        FromWxRect(rect, big);
    } else {
        FromWxRect(rect, small);
    }
}

}  // namespace

void PSDimMarkUseBigDocumentStruct(FilterRecord* record, bool use) {
    if (record->bigDocumentData) {
        record->bigDocumentData->PluginUsing32BitCoordinates = use ? 1 : 0;
    }
}

// The flag for requests plays no part here.
wxSize PSDimGetImageSize(const FilterRecord* record) {
    const BigDocumentStruct* big = record->bigDocumentData;
    return big ? ToWxSize(big->imageSize32) : ToWxSize(record->imageSize);
}

wxRect PSDimGetFilterRect(const FilterRecord* record) {
    const BigDocumentStruct* big = record->bigDocumentData;
    return big ? ToWxRect(big->filterRect32) : ToWxRect(record->filterRect);
}

wxPoint PSDimGetFloatCoord(const FilterRecord* record) {
    const BigDocumentStruct* big = record->bigDocumentData;
    return big ? wxPoint(big->floatCoord32.h, big->floatCoord32.v)
               : wxPoint(record->floatCoord.h, record->floatCoord.v);
}

wxSize PSDimGetWholeSize(const FilterRecord* record) {
    const BigDocumentStruct* big = record->bigDocumentData;
    return big ? ToWxSize(big->wholeSize32) : ToWxSize(record->wholeSize);
}

wxRect PSDimGetInRect(const FilterRecord* record) {
    return GetRequest(record, record->inRect,
                      record->bigDocumentData ? record->bigDocumentData->inRect32 : VRect{});
}

wxRect PSDimGetOutRect(const FilterRecord* record) {
    return GetRequest(record, record->outRect,
                      record->bigDocumentData ? record->bigDocumentData->outRect32 : VRect{});
}

wxRect PSDimGetMaskRect(const FilterRecord* record) {
    return GetRequest(record, record->maskRect,
                      record->bigDocumentData ? record->bigDocumentData->maskRect32 : VRect{});
}

void PSDimSetInRect(FilterRecord* record, const wxRect& rect) {
    SetRequest(record, rect, &record->inRect,
               record->bigDocumentData ? &record->bigDocumentData->inRect32 : nullptr);
}

void PSDimSetOutRect(FilterRecord* record, const wxRect& rect) {
    SetRequest(record, rect, &record->outRect,
               record->bigDocumentData ? &record->bigDocumentData->outRect32 : nullptr);
}

void PSDimSetMaskRect(FilterRecord* record, const wxRect& rect) {
    SetRequest(record, rect, &record->maskRect,
               record->bigDocumentData ? &record->bigDocumentData->maskRect32 : nullptr);
}
