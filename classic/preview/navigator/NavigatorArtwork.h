#pragma once

// The loupe's pin button in its four states, 24 x 18 pixels each.
extern const char* BtnPin_xpm[];
extern const char* BtnPinHover_xpm[];
extern const char* BtnPinDown_xpm[];
extern const char* BtnPinDownHover_xpm[];
