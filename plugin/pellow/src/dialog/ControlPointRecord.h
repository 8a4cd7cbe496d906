#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "classic/host/ExtColourInfo.h"
#include "plugin/pellow/src/image/LumoImage.h"

class PreviewChildObjectList;

namespace pellow {

class Preview;
class PreviewChildGenericControlPoint;

// The conversions and look-ups every control-point operation of the editing window shares.
// Point n of filter F keeps its handle under F.Handle[n] (`HandleName`) and its other values
// below that; the points of F are numbered 0 to F.HandleCount - 1, and the overlay of point
// n carries number n.

// The 8-bit channels of `colour` as 0 to 1.
lumoColor colorWX2Lumo(const wxColour& colour);

// The point number in a parameter name "P.Handle[n]..." where P is the name's own text
// before its first "."; -1 for any other name or a number that does not read whole. The
// closing bracket may be missing.
long extractCPNumFromName(const wxString& name);

// Ascending order by point number for `PreviewChildObjectList::Sort`; entries that are no
// control points, or a null second entry, compare as equal.
int PreviewChildGenericControlPointCompareNumber(const void* a, const void* b);

// The first control point of `list` numbered `nr`, walking the whole list; null when none is.
PreviewChildGenericControlPoint* ControlPointFromNr(PreviewChildObjectList* list, int nr);
// The same, but null without a walk for a number outside 0 to the list's count - 1.
PreviewChildGenericControlPoint* ControlPointInRange(PreviewChildObjectList* list, int nr);

// The preview's pixel under the image point, unfiltered or `filtered`, into `out`: its native
// channels as read, its RGB channels the same (all three from the first for a grey image,
// `colourMode` 2) and its mode `colourMode`. False, with `out` incomplete, without a preview
// or where the preview holds no such pixel.
bool SampleColour(Preview* preview, const wxPoint& position, stExtColourInfo* out, bool filtered,
                  int colourMode);

}  // namespace pellow
