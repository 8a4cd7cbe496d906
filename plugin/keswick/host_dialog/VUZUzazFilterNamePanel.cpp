/*
 * Draws the product name once as a bitmap, hands it to the base panel, and tracks which filter
 * entry is selected. All setters end in Select, which looks up a display name in the list given by
 * SetFilterData; that list must therefore be set before a selection can succeed.
 */
#include "plugin/keswick/host_dialog/VUZUzazFilterNamePanel.h"

#include <wx/dcmemory.h>

#include "plugin/keswick/builds/KSW3BuildConstants.h"

namespace {

// The product's name in light grey over transparency, drawn once.
const wxBitmap& FilterNameArtwork() {
    static const wxBitmap artwork = [] {
        const wxString text = "Keswick 3";
        wxBitmap canvas(230, 52, 24);
        {
            // The inner block ends the memory DC's hold on the bitmap before it is converted to an
            // image.
            wxMemoryDC dc(canvas);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            dc.SetFont(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
            dc.SetTextForeground(*wxWHITE);
            const wxSize extent = dc.GetTextExtent(text);
            dc.DrawText(text, (230 - extent.x) / 2, (52 - extent.y) / 2);
        }
        // The drawn brightness becomes the coverage of the panel's text colour.
        wxImage image = canvas.ConvertToImage();
        image.InitAlpha();
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                // Red must be read before SetRGB overwrites it. White text (255) becomes opaque
                // and the black background (0) transparent.
                image.SetAlpha(x, y, image.GetRed(x, y));
                image.SetRGB(x, y, 158, 158, 158);
            }
        }
        return wxBitmap(image);
    }();
    return artwork;
}

}  // namespace

VUZUzazFilterNamePanel::VUZUzazFilterNamePanel(wxWindow* parent, int id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : FilterNamePanel(parent, id, pos, size, style, name, FilterNameArtwork()) {}

void VUZUzazFilterNamePanel::SetFilterData(const wxArrayString& ids, const wxArrayString& names) {
    filterIds = ids;
    filterNames = names;
    SetFilterID(wxString());
}

void VUZUzazFilterNamePanel::SetFilterName(const wxString& name) {
    Select(name);
}

void VUZUzazFilterNamePanel::SetFilterID(const wxString&) {
    Select(KSW3Build().filterDisplayName);
}

void VUZUzazFilterNamePanel::Select(const wxString& name) {
    // The match is case-sensitive. An unknown name keeps the previous selection, but the panel is
    // still repainted.
    const int index = filterNames.Index(name, true);
    if (index != wxNOT_FOUND) {
        selected = index;
    }
    Refresh();
}
