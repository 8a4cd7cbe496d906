#pragma once

#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"

// The kind of Pellow's adjustment control point: ten sliders (brightness, contrast,
// saturation and structure first, then the advanced shadow, warmth, red, green, blue and
// hue), built on the first request and kept until released. Callers do not own it.
ControlPointDefinition* GetTolvarCPDefinition();
// Deletes the definition when there is one; a later request builds a new one.
void ReleaseTolvarCPDefinition();
