#pragma once
// Text files for looking at what the HDR pipeline computed: a tile as a table of numbers, and
// curves or a weight set as gnuplot data files and a script that plots them into an EPS file.
// Nothing is reported to the user; files that cannot be opened stay unwritten.

#include <cstdint>
#include <string>
#include <vector>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWeightCurves.h"

namespace lumo::kelda::KeldaFilteringUtils {

// The path, then per row a line of the first sample of every pixel, fixed with 6 decimals in
// fields of 12. 8- and 16-bit, float and double tiles; others are reported and write nothing.
void dumpTileAsText(lbTile* tile, const std::string& path);

// Data files base + i + ".dat" (x, sample) and the script base + ".gnu". Equal x limits number
// the samples; equal y limits take the range of the data.
void plotCurves(const std::vector<const float*>& curves, int32_t sampleCount,
                const std::vector<std::string>& names, const std::string& title,
                const std::string& base, double xMin, double xMax, double yMin, double yMax);

// Every row of the set, named weights000, weights001, ..., over x from 0 to 1.
void plotWeights(const hdrWeightCurveSet& weights, const std::string& title,
                 const std::string& base);

}  // namespace lumo::kelda::KeldaFilteringUtils
