#pragma once

#include "classic/tile/lbTile.h"
#include "platform/hostapi/FilterRecord.h"
#include "plugin/keswick/engine/ksw3Records.h"

// The whole-image statistics of the sharpening kernels, read from the host block by
// block (512 x 512 from the filter rectangle's corner): the local-contrast tile data and
// the gradient histogram. Each block is requested through the filter record, converted
// into a float working tile once and fed to both.

// One rectangle of the host image as a new planar working tile (the caller destroys it);
// 34 for an image mode the engine does not convert (8- or 16-bit grey, RGB, CMYK, Lab).
lbError doCreateYCbCrTile(const lbRect* rect, lbTile** tile, FilterRecord* record);
// Both statistics of the record's filter rectangle; on success `lsc` holds tile info and
// transfer functions for ksw3_csCleanupLSCParams. On an error nothing is left to free.
lbError findLSCParamsAndOSHistogram(keswick::ksw3_CSLSCParams* lsc,
                                    keswick::ksw3_OSHistogram* histogram, FilterRecord* record);
lbError findLSCParams(keswick::ksw3_CSLSCParams* lsc, FilterRecord* record);
lbError findOSHistogram(keswick::ksw3_OSHistogram* histogram, FilterRecord* record);
