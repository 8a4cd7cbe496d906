/*
 * Combines and compares the metadata of several images, property by property and byte for byte.
 * MetadataMerge narrows a copy of the first image's properties to those that every added image
 * shares, then lays a fixed set of the first image's values over the result. MetadataComparison
 * keeps the properties in which two sides differ and reports whether a watched one is among them.
 * Both work on their own objects and accept null metadata as an empty set.
 */
#include "plugin/kelda/src/common4allHosts/io/MetadataMerge.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::kelda {
namespace {

using Text = imgio::ImageMetaData::Text;

const char* const kPreserved[] = {
    "exif:DateTimeOriginal", "exif:GPSLatitude", "exif:GPSLongitude",
    "exif:GPSAltitude",      "exif:GPSSpeed",    "tiff:Make",
    "tiff:Artist",           "tiff:Model",       "tiff:Copyright",
    "exif:TiffUserComment",  "xmp:Label",
};

// Only these names decide isConsistent; other properties, such as the exposure time, may differ
// freely. The order only determines which name is logged.
const char* const kWatched[] = {
    "crs:Brightness",
    "crs:Clarity",
    "crs:Clarity2012",
    "crs:Contrast",
    "crs:ChromaticAberrationR",
    "crs:ChromaticAberrationB",
    "crs:ConvertToGrayscale",
    "crs:Exposure",
    "crs:Exposure2012",
    "crs:FillLight",
    "crs:HighlightRecovery",
    "crs:LuminanceSmoothing",
    "crs:ProcessVersion",
    "crs:Saturation",
    "crs:Shadows",
    "crs:ShadowTint",
    "crs:Sharpness",
    "crs:ToneCurve",
    "crs:ToneCurveName",
    "crs:ToneCurveName2012",
    "crs:Vibrance",
    "crs:VignetteAmount",
    "crs:WhiteBalance",
    "crs:Whites",
    "crs:Whites2012",
    "crs:RedHue",
    "crs:RedSaturation",
    "crs:GreenHue",
    "crs:GreenSaturation",
    "crs:BlueHue",
    "crs:BlueSaturation",
};

// Texts compared byte for byte.
bool same(const Text& a, const Text& b) {
    return a.length() == b.length() && std::equal(a.data(), a.data() + a.length(), b.data());
}

// Gives a new object, never null, so the members can be used without a test.
MetadataPtr copyOf(const MetadataPtr& metadata) {
    return MetadataPtr(metadata ? new imgio::ImageMetaData(*metadata) : new imgio::ImageMetaData);
}

}  // namespace

MetadataMerge::Ptr MetadataMerge::create(const MetadataPtr& first) {
    return Ptr(new MetadataMerge(first));
}

MetadataMerge::MetadataMerge(const MetadataPtr& first)
    : _common(copyOf(first)), _kept(new imgio::ImageMetaData) {
    // Taken from the first image before any narrowing. A listed property that the first image
    // lacks is not fetched from later ones.
    for (const char* name : kPreserved) {
        Text value;
        if (first && first->getProperty(Text(name), value)) {
            _kept->setProperty(Text(name), value);
        }
    }
}

// Properties can only drop out, never come back. Null metadata shares nothing, so it empties the
// common set.
void MetadataMerge::add(const MetadataPtr& other) {
    MetadataPtr narrowed(new imgio::ImageMetaData);
    if (other) {
        for (const Text& name : other->propertyNames()) {
            Text theirs, ours;
            other->getProperty(name, theirs);
            if (_common->getProperty(name, ours) && same(ours, theirs)) {
                narrowed->setProperty(name, ours);
            }
        }
    }
    _common = narrowed;
}

MetadataPtr MetadataMerge::result() const {
    MetadataPtr merged = copyOf(_common);
    for (const Text& name : _kept->propertyNames()) {
        Text value;
        _kept->getProperty(name, value);
        // Written after the common set, so a first image's tiff:Model is in the result even when
        // another image names a different model.
        merged->setProperty(name, value);
    }
    return merged;
}

MetadataComparison::Ptr MetadataComparison::create(const MetadataPtr& first) {
    return Ptr(new MetadataComparison(first));
}

// Starts with all of the first image's properties as differences, so isConsistent says something
// about two images only after add.
MetadataComparison::MetadataComparison(const MetadataPtr& first) : _differences(copyOf(first)) {}

void MetadataComparison::add(const MetadataPtr& other) {
    const MetadataPtr theirs = copyOf(other);
    MetadataPtr diff(new imgio::ImageMetaData);
    for (const Text& name : theirs->propertyNames()) {
        Text value, ours;
        theirs->getProperty(name, value);
        if (!_differences->getProperty(name, ours) || !same(ours, value)) {
            diff->setProperty(name, value);
        }
    }
    // The second pass finds properties that only the left side has, which a walk over the other
    // image's names cannot see.
    for (const Text& name : _differences->propertyNames()) {
        Text value, other_value;
        _differences->getProperty(name, value);
        if (!theirs->getProperty(name, other_value) || !same(value, other_value)) {
            diff->setProperty(name, value);
        }
    }
    // From here on the left side is the set of differences, no longer the first image, so a
    // further add would compare with that set.
    _differences = diff;
}

bool MetadataComparison::isConsistent() const {
    for (const char* name : kWatched) {
        Text value;
        // Presence alone counts, since a property is stored here only when the two sides disagreed
        // on it.
        if (_differences->getProperty(Text(name), value)) {
            LUMO_LOGF(DEBUG, "Metadata tag %* is inconsistent.") % name;
            return false;
        }
    }
    return true;
}

}  // namespace lumo::kelda
