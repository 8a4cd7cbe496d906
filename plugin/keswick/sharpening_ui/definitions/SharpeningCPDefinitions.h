#pragma once

#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"

// The sharpening applications' two control-point kinds, built on first request
// and kept until released; the next request after a release builds them anew.
//   "selection":  opacity 0 to 100 %.
//   "sharpening": opacity 0 to 200 %, then the advanced structure, local
//                 contrast and focus sliders, -100 to 100 %.
ControlPointDefinition* GetSelectionCPDefinition();
ControlPointDefinition* GetSharpeningCPDefinition();
void ReleaseSelectionCPDefinition();
void ReleaseSharpeningCPDefinition();

// The 7 x 7 opacity icon drawn on the slider rows of both kinds.
extern const char* CPIconOpacity_xpm[];
