#pragma once

// The pictures of the on-image control points: the marker (11 x 11), the
// radius thumb (9 x 9) and the value thumb (7 x 7), blue-keyed for
// BitmapHelper::InitAlphaBmpGrey; the label plate's left end, middle column and
// right end (3, 1 and 3 x 12); the noise sliders' icons and the alpha of their
// rounded frame (9 x 9).
extern const char* ControlPoint_xpm[];
extern const char* ControlPointRadiusThumb_xpm[];
extern const char* ControlPointCtrlValThumb_xpm[];
extern const char* TxtBgL_xpm[];
extern const char* TxtBgM_xpm[];
extern const char* TxtBgR_xpm[];
extern const char* CPIconContrast_xpm[];
extern const char* CPIconColour_xpm[];
extern const char* CPIconBG_xpm[];
