/*
 * Builds a two-slider control point for contrast and colour noise by handing static range tables,
 * translated labels and icons to its base class. The constructor prepares labels and icons first,
 * because Init takes them as arrays, and sets the snap tables after it. Duplicate runs that
 * constructor again and then carries over the current state.
 */
#include "classic/preview/controlpoint/PreviewChildNoiseControlPoint.h"

#include <algorithm>

#include "classic/controls/BitmapHelper.h"
#include "classic/preview/PreviewTexts.h"
#include "classic/preview/controlpoint/ControlPointArtwork.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildNoiseControlPoint, PreviewChildControlPoint);

int PreviewChildNoiseControlPoint::_min[2] = {0, 0};
int PreviewChildNoiseControlPoint::_max[2] = {200, 200};
int PreviewChildNoiseControlPoint::_minOpt[2] = {0, 0};
int PreviewChildNoiseControlPoint::_maxOpt[2] = {100, 100};
wxString PreviewChildNoiseControlPoint::_paramIDs[2] = {"contrast", "colour"};
const double PreviewChildNoiseControlPoint::kSnapValues[7] = {0, 25, 50, 75, 100, 150, 200};

PreviewChildNoiseControlPoint::PreviewChildNoiseControlPoint(PreviewChildObjectList* list,
                                                             const wxRect& area, const wxFont& font,
                                                             const wxPoint& pos)
    : PreviewChildControlPoint(list, area, font, 2, pos) {
    m_contrastLabel = TranslatedOr(
        "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Common.ContrastNoise.Label", "Contrast Noise");
    m_colourLabel = TranslatedOr(
        "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Common.ColourNoise.Label", "Color Noise");
    BitmapHelper::InitAlphaBmpCol(&m_contrastIcon, CPIconContrast_xpm, CPIconBG_xpm);
    BitmapHelper::InitAlphaBmpCol(&m_colourIcon, CPIconColour_xpm, CPIconBG_xpm);
    wxString labels[2] = {m_contrastLabel, m_colourLabel};
    wxBitmap icons[2] = {m_contrastIcon, m_colourIcon};
    // The longer side sets the limit, and the cast drops any fraction: a 1000 x 600 area gives 0.9
    // * 1000 = 900.
    const int maxRadius = static_cast<int>(0.9 * std::max(area.width, area.height));
    Init(2, pos, maxRadius, _min, _max, _minOpt, _maxOpt,
         TranslatedOr("@CommonCtrl.ControlPoint.Size.Label", "Size"), labels, wxNullBitmap, icons,
         "radius", _paramIDs);
    SetSnapValues(0, 7, kSnapValues);
    SetSnapValues(1, 7, kSnapValues);
}

PreviewChildObject* PreviewChildNoiseControlPoint::Duplicate() {
    // The constructor fills labels, icons, ranges and snap tables again for the same list, area,
    // font and position, so just the radius, slider values and display colour remain to be copied.
    auto* copy = new PreviewChildNoiseControlPoint(m_list, m_rect, m_font, m_position);
    copy->SetRadius(static_cast<int>(m_radius));
    for (int i = 0; i < m_n; ++i) {
        copy->SetCtrl(static_cast<size_t>(i), GetDblCtrl(i));
    }
    copy->SetColour(m_displayColour);
    return copy;
}
