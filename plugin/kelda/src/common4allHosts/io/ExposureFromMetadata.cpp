/*
 * Turns EXIF properties into exposure values in stops, for one image or a whole bracketed series.
 * The single-image readers try one property, then in two cases a logarithmic substitute, and throw
 * when none is there. For a series the nominal shutter-speed table is tried first; any exception
 * from it sends the whole series to the formula, so all values share one scale. The values are
 * then shifted so that the middle image stands at 0.
 */
#include "plugin/kelda/src/common4allHosts/io/ExposureFromMetadata.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/util/Exception.h"

namespace lumo::kelda {
namespace {

using Text = imgio::ImageMetaData::Text;

// Answers false for a null pointer as well as for a missing property, and leaves value untouched
// then, so callers can try another property next.
bool read(const MetadataPtr& metadata, const char* name, std::string& value) {
    Text text;
    if (!metadata || !metadata->getProperty(Text(name), text)) {
        return false;
    }
    value = text.c_str();
    return true;
}

// Being noreturn, it lets the readers end with this call and no return statement.
[[noreturn]] void refuse(const char* message) {
    LUMO_LOGF(WARNING, message);
    throw Exception(message);
}

// The isfinite test turns away NaN and infinity; zero and negative numbers fail the comparison.
// What passes can be divided by and given to a logarithm.
bool positive(float value) {
    return std::isfinite(value) && value > 0;
}

// The nominal shutter speeds in seconds with their stops from 1/8000 s, in the order they are
// matched.
std::vector<std::pair<float, float>> standardShutterSpeeds() {
    std::vector<std::pair<float, float>> table;
    table.reserve(100);
    // The columns are doubles so that 1 / 8000 and 1 / 3 are not integer divisions. Thirds and
    // halves of a stop are mixed: 1/6400 s is 1/3 stop, 1/6000 s is 1/2 and 1/4000 s is 1 above
    // 1/8000 s.
    const struct {
        double numerator, denominator, stopNumerator, stopDenominator;
    } rows[] = {
        {1, 8000, 0, 1}, {1, 6400, 1, 3}, {1, 6000, 1, 2}, {1, 5000, 2, 3}, {1, 4000, 1, 1},
        {1, 3200, 4, 3}, {1, 3000, 3, 2}, {1, 2500, 5, 3}, {1, 2000, 2, 1}, {1, 1600, 7, 3},
        {1, 1500, 5, 2}, {1, 1250, 8, 3}, {1, 1000, 3, 1}, {1, 800, 10, 3}, {1, 750, 7, 2},
        {1, 640, 11, 3}, {1, 500, 4, 1},  {1, 400, 13, 3}, {1, 350, 9, 2},  {1, 320, 14, 3},
        {1, 250, 5, 1},  {1, 200, 16, 3}, {1, 180, 11, 2}, {1, 160, 17, 3}, {1, 125, 6, 1},
        {1, 100, 19, 3}, {1, 90, 13, 2},  {1, 80, 20, 3},  {1, 60, 7, 1},   {1, 50, 22, 3},
        {1, 45, 15, 2},  {1, 40, 23, 3},  {1, 30, 8, 1},   {1, 25, 25, 3},  {1, 22, 17, 2},
        {1, 20, 26, 3},  {1, 15, 9, 1},   {1, 13, 28, 3},  {1, 11, 19, 2},  {1, 10, 29, 3},
        {1, 8, 10, 1},   {1, 6, 31, 3},   {1, 5, 32, 3},   {1, 4, 11, 1},   {1, 3, 34, 3},
        {2, 5, 35, 3},   {1, 2, 12, 1},   {5, 8, 37, 3},   {2, 3, 25, 2},   {10, 13, 38, 3},
        {1, 1, 13, 1},   {13, 10, 40, 3}, {3, 2, 27, 2},   {8, 5, 41, 3},   {2, 1, 14, 1},
        {5, 2, 43, 3},   {3, 1, 44, 3},   {4, 1, 15, 1},   {5, 1, 46, 3},   {6, 1, 47, 3},
        {8, 1, 16, 1},   {10, 1, 49, 3},  {11, 1, 33, 2},  {13, 1, 50, 3},  {15, 1, 17, 1},
        {20, 1, 52, 3},  {22, 1, 35, 2},  {25, 1, 53, 3},  {30, 1, 18, 1},
    };
    for (const auto& r : rows) {
        table.emplace_back(float(r.numerator / r.denominator),
                           float(r.stopNumerator / r.stopDenominator));
    }
    return table;
}

// The values from the nominal steps; throws when the f-number or speed varies or a time is not
// a nominal one.
void nominalSteps(const std::vector<MetadataPtr>& series, std::vector<float>& values) {
    // The vector may be left half filled when a later step throws; getExposureValues then
    // overwrites every element. The series must not be empty, because its first image is read
    // unconditionally.
    values.resize(series.size());
    const float fNumber = getFNumber(series[0]);
    if (fNumber == 0) {
        throw Exception("invalid fnumber");
    }
    const float speed = getIsoSpeed(series[0]);
    if (speed == 0) {
        throw Exception("invalid iso");
    }
    // With f-number and speed equal throughout, the difference between two images depends on the
    // time alone, which is what the table relies on. The comparison is exact, so even a small
    // change in either value ends this way.
    for (size_t i = 1; i < series.size(); ++i) {
        const float n = getFNumber(series[i]);
        if (n == 0) {
            throw Exception("invalid fnumber");
        }
        if (n != fNumber) {
            throw Exception("varying fnumber");
        }
        const float s = getIsoSpeed(series[i]);
        if (s == 0) {
            throw Exception("invalid iso");
        }
        if (s != speed) {
            throw Exception("varying iso");
        }
    }
    const std::vector<std::pair<float, float>> table = standardShutterSpeeds();
    values.resize(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        const float t = getExposureTime(series[i]);
        if (t == 0) {
            throw Exception("invalid exposure time");
        }
        bool found = false;
        for (const auto& [time, stop] : table) {
            // The first row within the tolerance wins, not the nearest: 0.00016 s lies within
            // 0.00001 of both 1/6400 and 1/6000 and takes the former. The tolerance is absolute,
            // so long times must match much more closely in proportion than short ones.
            if (std::fabs(time - t) < 0.00001f) {
                values[i] = stop;
                found = true;
                break;
            }
        }
        if (!found) {
            throw Exception("exposure time not found");
        }
    }
}

}  // namespace

float getExposureTime(const MetadataPtr& metadata) {
    std::string text;
    if (read(metadata, "exif:ExposureTime", text)) {
        return float(text::frstrtod(text));
    }
    if (read(metadata, "exif:ShutterSpeedValue", text)) {
        // The property holds the negative base-2 logarithm of the time: 8 gives 1/256 s. That is
        // not within the tolerance of the nominal 1/250 s, so such a series is valued by the
        // formula.
        return std::pow(2.0f, -float(text::frstrtod(text)));
    }
    refuse("Metadata field is missing (no exposure time found)");
}

float getFNumber(const MetadataPtr& metadata) {
    std::string text;
    if (read(metadata, "exif:FNumber", text)) {
        return float(text::frstrtod(text));
    }
    if (read(metadata, "exif:DezorazaValue", text)) {
        // The property holds twice the base-2 logarithm of the f-number: 4 gives 2^2, f/4.
        return std::pow(2.0f, float(text::frstrtod(text)) * 0.5f);
    }
    refuse("Metadata field is missing (no fnumber of dezoraza value found)");
}

float getIsoSpeed(const MetadataPtr& metadata) {
    std::string text;
    if (read(metadata, "exif:ISOSpeedRatings", text)) {
        return float(text::strtoi(text));
    }
    refuse("Metadata field is missing (no ISO speed found)");
}

float getExposureValue(const MetadataPtr& metadata) {
    const float t = getExposureTime(metadata);
    const float n = getFNumber(metadata);
    const float s = getIsoSpeed(metadata);
    if (!positive(t) || !positive(n) || !positive(s)) {
        refuse("One of the found EXIF info (exposure, dezoraza or ISO) is invalid.");
    }
    // For 1/64 s, f/4 and ISO 100 this is 1/64 · 1/16 · 1 = 1/1024, which gives -10; ISO 200 would
    // give -9.
    const float exposure = t * (1.0f / (n * n)) * (s / 100.0f);
    return std::log(exposure) / std::log(2.0f);
}

float getExposureValues(const std::vector<MetadataPtr>& series, std::vector<float>& values) {
    if (series.empty()) {
        values.clear();
        return std::numeric_limits<float>::quiet_NaN();
    }
    try {
        // Nominal steps give whole spacings where the formula does not: 1/1000, 1/250 and 1/60 s
        // become 3, 5 and 7, hence -2, 0 and 2, although 250/60 is about 2.06 stops.
        nominalSteps(series, values);
    } catch (const Exception&) {
        values.resize(series.size());
        for (size_t i = 0; i < series.size(); ++i) {
            LUMO_LOGF(TRACE, "calculating ev");
            try {
                // Caught per image, so one image without usable metadata becomes NaN and the
                // others keep their values.
                values[i] = getExposureValue(series[i]);
            } catch (const Exception&) {
                values[i] = std::numeric_limits<float>::quiet_NaN();
            }
        }
    }
    // Copied before the loop, which sets the middle element itself to 0. Four images use index 1.
    // The returned number counts from 1/8000 s after the table and is the formula's value
    // otherwise, so it is not comparable between series.
    const float reference = values[(series.size() - 1) / 2];
    if (std::isnan(reference)) {
        return reference;
    }
    for (float& value : values) {
        if (!std::isnan(value)) {
            value -= reference;
            // Clears tiny negative remainders and negative zero, so that such an image shows
            // exactly the middle image's value.
            if (value > -0.001f && value <= 0) {
                value = 0;
            }
        }
    }
    return reference;
}

}  // namespace lumo::kelda
