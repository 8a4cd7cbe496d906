/*
 * Writes tiles and curves as text for inspection outside the program. A tile is locked for reading
 * and printed row by row, its samples converted by type. Curves go to one data file each, and
 * their value range is gathered on the way, because the gnuplot script written afterwards may need
 * it for the y axis. Weight sets are turned into named curves and take the same path.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/DiagnosticDumps.h"

#include <cfloat>
#include <cstring>
#include <fstream>
#include <iomanip>

#include "common/libs/stdlib/debug/Report.h"
#include "lbase/lbTile.h"

namespace lumo::kelda::KeldaFilteringUtils {

namespace {

// T is the stored sample type and Out the printed one: a uint8_t sent to the stream directly would
// appear as a character, so 200 goes through float and prints as 200.000000.
template <class T, class Out>
void writeRows(std::ofstream& file, const lbTile& tile) {
    for (int32_t y = tile.rect.y; y < tile.rect.y + tile.rect.height; ++y) {
        // The line break comes before the row, since the path on the first line is written without
        // one.
        file << '\n';
        for (int32_t x = tile.rect.x; x < tile.rect.x + tile.rect.width; ++x) {
            T v;
            std::memcpy(&v, tile.data + lbPixelOffset(tile, x, y), sizeof(T));
            // The width lasts for one output only and is set again per sample; the other format
            // settings made by the caller persist.
            file << std::setw(12) << Out(v);
        }
    }
}

std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void dumpTileAsText(lbTile* tile, const std::string& path) {
    const lbSampleType type = tile->sampleType;
    // Checked before locking and opening, so a refused tile leaves no file, and the default case
    // of the switch below can only mean double.
    if (type != LB_SAMPLE_UINT8 && type != LB_SAMPLE_UINT16 && type != LB_SAMPLE_FLOAT32 &&
        type != LB_SAMPLE_FLOAT64) {
        LUMO_FAIL("false");
        return;
    }
    if (lbLockTile(tile, LB_LOCKMODE_READ) != LB_ERROR_NONE) {
        return;
    }
    std::ofstream file(path);
    file << path << std::fixed << std::setprecision(6) << std::setfill(' ') << std::right;
    switch (type) {
        case LB_SAMPLE_UINT8:
            writeRows<uint8_t, float>(file, *tile);
            break;
        case LB_SAMPLE_UINT16:
            writeRows<uint16_t, float>(file, *tile);
            break;
        case LB_SAMPLE_FLOAT32:
            writeRows<float, float>(file, *tile);
            break;
        default:
            writeRows<double, double>(file, *tile);
            break;
    }
    lbUnlockTile(tile);
}

void plotCurves(const std::vector<const float*>& curves, int32_t sampleCount,
                const std::vector<std::string>& names, const std::string& title,
                const std::string& base, double xMin, double xMax, double yMin, double yMax) {
    if (!(sampleCount > 1)) {
        LUMO_FAIL("sampleCount > 1");
    }
    std::ofstream gnu(base + ".gnu");
    if (!gnu.is_open()) {
        LUMO_FAIL("gnuFile.is_open()");
    }
    // The opposite extremes let the first sample set both bounds. A NaN sample changes neither, as
    // its comparisons are false.
    double lowest = DBL_MAX, highest = -DBL_MAX;
    for (size_t i = 0; i < curves.size(); ++i) {
        std::ofstream dat(base + std::to_string(i) + ".dat");
        if (!dat.is_open()) {
            LUMO_FAIL("datFile.is_open()");
        }
        for (int32_t j = 0; j < sampleCount; ++j) {
            // Both ends are included, hence the division by sampleCount - 1: five samples from 0
            // to 1 lie at 0, 0.25, 0.5, 0.75 and 1.
            const double x =
                xMin == xMax ? double(j) : xMin + j * (xMax - xMin) / double(sampleCount - 1);
            dat << std::left << std::setw(16) << x << std::setw(0) << curves[i][j] << '\n';
            lowest = std::min(lowest, double(curves[i][j]));
            highest = std::max(highest, double(curves[i][j]));
        }
    }
    gnu << "clear\nreset\n";
    gnu << "set title\"" << title << "\"\n";
    gnu << "set terminal postscript eps color enhanced\n";
    // The script names its files without a directory, so gnuplot has to run where they lie: base
    // "out/w" writes out/w0.dat, but the script plots 'w0.dat'.
    const std::string name = fileName(base);
    // Drops the part after the last dot, if there is one: "curves.v2" gives curves.eps, while its
    // data files keep the full name, as in curves.v20.dat.
    gnu << "set output \"" << name.substr(0, name.find_last_of('.')) << ".eps\"\n";
    if (xMin != xMax) {
        gnu << "set xrange [" << xMin << ":" << xMax << "]\n";
    } else {
        gnu << "set xrange [0:" << sampleCount << "]\n";
    }
    if (yMin != yMax) {
        gnu << "set yrange [" << yMin << ":" << yMax << "]\n";
    } else {
        gnu << "set yrange [" << lowest << ":" << highest << "]\n";
    }
    gnu << "set xlabel \"x-values\"\nset ylabel \"y-values\"\n";
    gnu << "plot ";
    for (size_t i = 0; i < curves.size(); ++i) {
        // Curves after the first continue the plot command on a new line; a curve without a name
        // gets an empty title.
        gnu << (i ? ",\\\n   " : "") << "'" << name << i << ".dat' title '"
            << (i < names.size() ? names[i] : std::string()) << "' linewidth 2 with lines";
    }
}

void plotWeights(const hdrWeightCurveSet& weights, const std::string& title,
                 const std::string& base) {
    // Also protects the access to curves[0] at the end.
    if (weights.count < 1) {
        return;
    }
    std::vector<const float*> curves;
    std::vector<std::string> names;
    for (int32_t i = 0; i < weights.count; ++i) {
        curves.push_back(weights.curves[i]->values);
        std::string number = std::to_string(i);
        // Pads to three digits: 7 becomes 007, while 1234 stays as it is.
        names.push_back("weights" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') +
                        number);
    }
    // The sample count of curve 0 is used for the whole set, so no curve may be shorter. The equal
    // y limits of -1 ask for the range of the data.
    plotCurves(curves, weights.curves[0]->count, names, title, base, 0, 1, -1, -1);
}

}  // namespace lumo::kelda::KeldaFilteringUtils
