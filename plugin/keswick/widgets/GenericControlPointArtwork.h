#pragma once

// The pictures of the stand-alone applications' control point that the
// classic point lacks: the twirler of the advanced sliders, pointing up or
// down, plain and highlighted (11 x 6 each), blue-keyed for
// BitmapHelper::InitAlphaBmpGrey.
extern const char* ControlPointTwirlerUp_xpm[];
extern const char* ControlPointTwirlerUpHighlight_xpm[];
extern const char* ControlPointTwirlerDown_xpm[];
extern const char* ControlPointTwirlerDownHighlight_xpm[];
