#pragma once

#include "classic/preview/controlpoint/PreviewChildControlPoint.h"

// The noise product's control point: a contrast-noise and a colour-noise
// slider from 0 to 200 (recommended up to 100) with icons, and snap steps.
class PreviewChildNoiseControlPoint : public PreviewChildControlPoint {
public:
    static int _min[2];
    static int _max[2];
    static int _minOpt[2];
    static int _maxOpt[2];
    static wxString _paramIDs[2];
    static const double kSnapValues[7];

    PreviewChildNoiseControlPoint() = default;
    // `area` is the host's filter rectangle: the radius reaches up to 0.9 of
    // its longer side.
    PreviewChildNoiseControlPoint(PreviewChildObjectList* list, const wxRect& area,
                                  const wxFont& font, const wxPoint& pos);

    PreviewChildObject* Duplicate() override;

private:
    wxBitmap m_contrastIcon, m_colourIcon;
    wxString m_contrastLabel, m_colourLabel;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildNoiseControlPoint);
};
