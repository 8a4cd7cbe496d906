#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "plugin/rinmoor/engine/rinmoor2_engine.h"
#include "plugin/rinmoor/filter/ProfilePaths.h"

// Noise profiling of the host image for runs without dialog: the engine chooses
// measurement rectangles, measures them and makes a profile. Results are the
// engine's and the tile library's codes; 2 for an image below 32 pixels, 34 for
// an image mode the engine does not take, and the host's refusal of a
// rectangle as 2 (the rectangle is not read).
int doCreateYCbCrTile(const wxRect& rect, lbTile** tile);
int doAutoChooseFeatureSet(rinmoor2_FeatureSet* set);
int doCreateProfile(rinmoor2_FeatureSet* set, rinmoor2_Profile* profile);
int doAutoProfile(rinmoor2_Profile* profile);
