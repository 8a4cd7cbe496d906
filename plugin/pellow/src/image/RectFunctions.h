#pragma once

#include "plugin/pellow/src/image/LumoImage.h"

// Grows the rectangle by border.width left and right, border.height top and bottom.
void imgFuncRectAddBounds(lumoRect& rect, const lumoSize& border);
// Clips to (0, 0, size); a rectangle wholly outside keeps a width or height <= 0.
void imgFuncRectClip(lumoRect& rect, const lumoSize& size);
// Clips to `clip`; a rectangle wholly outside keeps a width or height <= 0.
void imgFuncRectClip(lumoRect& rect, const lumoRect& clip);
