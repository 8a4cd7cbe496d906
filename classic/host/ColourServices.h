#pragma once

#include <wx/gdicmn.h>

#include "platform/hostapi/FilterRecord.h"

// The host's colour services over four 16-bit components in a host colour space
// (0 RGB, 2 CMYK, 3 Lab, 4 grey). Each answers -1715 when the record, its
// colour-services call-back or the components are missing.

// Shows the host's colour picker starting at the components; they take the
// chosen colour only when the host answers 0. Returns the host's answer.
int PSColServiceChooseColour(FilterRecord* record, int16 space, int16 components[4]);
// Asks the host for the colour at a document point; the components take the
// host's answer. Returns 0.
int PSColServicePickColour(FilterRecord* record, int16 space, const wxPoint& point,
                           int16 components[4]);
// Converts the components in place. Returns 0.
int PSColServiceConvert(FilterRecord* record, int16 fromSpace, int16 toSpace, int16 components[4]);
