#pragma once

#include <lcms2.h>

#include <memory>

#include "plugin/keswick/builds/ColourSpaceSlot.h"

// The transform from an RGB colour space (ICC bytes) to the display's, sRGB
// here: interleaved RGB of 8-bit (depth 1) or 16-bit machine-order (depth 2)
// samples into 8-bit RGB. One transform per depth is kept while the same space
// is asked for; made without lcms2's one-pixel cache, so that several threads
// may run it at once, and held by what is returned, so that a new space
// installed meanwhile does not pull it from under a running conversion. Empty
// when the bytes are no RGB profile lcms2 reads.
using DisplayTransform = std::shared_ptr<void>;
DisplayTransform DisplayTransformFor(const ColourSpace& space, int depth);
