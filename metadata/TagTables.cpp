/*
 * Holds the fixed tables that tie tag numbers to property names, types and kinds. The constant
 * rows are turned into maps on first use, and those maps then stay unchanged for the life of the
 * program. `copyTable` hands out copies of them, `rowFor` looks up a number in whichever table it
 * is given, and `kindOf` goes the other way, from a property name to its kind, through an index
 * built from the EXIF map.
 */
#include "metadata/TagTables.h"

namespace lumo::metadata {

namespace {

// One table line in plain constant form. In the EXIF rows `type` is a TIFF field type code, such
// as 2 for ASCII or 5 for RATIONAL; `kind` is the number that `kindOf` returns for the name.
struct Row {
    uint32_t number;
    const char* name;
    int32_t type;
    int32_t kind;
};

// GPS tags share one table with the TIFF and EXIF tags, which works because they end at 30 and the
// others begin at 256. A number has to stay unique over the whole list, and so does a name,
// because the kind index is keyed by it. Numbers left out, such as 19 and 21, are treated as
// unknown by `rowFor`.
const Row s_exifRows[] = {
    // GPS directory
    {0, "exif:GPSVersionID", 1, 1},
    {1, "exif:GPSLatitudeRef", 2, 1},
    {2, "exif:GPSLatitude", 5, 1},
    {3, "exif:GPSLongitudeRef", 2, 1},
    {4, "exif:GPSLongitude", 5, 1},
    {5, "exif:GPSAltitudeRef", 1, 1},
    {6, "exif:GPSAltitude", 5, 1},
    {7, "exif:GPSTimeStamp", 5, 6},
    {8, "exif:GPSSatellites", 2, 1},
    {9, "exif:GPSStatus", 2, 1},
    {10, "exif:GPSMeasureMode", 2, 1},
    {11, "exif:GPSDOP", 5, 1},
    {12, "exif:GPSSpeedRef", 2, 1},
    {13, "exif:GPSSpeed", 5, 1},
    {14, "exif:GPSTrackRef", 2, 1},
    {15, "exif:GPSTrack", 5, 1},
    {16, "exif:GPSImgDirectionRef", 2, 1},
    {17, "exif:GPSImgDirection", 5, 1},
    {18, "exif:GPSMapDatum", 2, 1},
    {20, "exif:GPSDestLatitude", 5, 1},
    {22, "exif:GPSDestLongitude", 5, 1},
    {23, "exif:GPSDestBearingRef", 2, 1},
    {24, "exif:GPSDestBearing", 5, 1},
    {25, "exif:GPSDestDistanceRef", 2, 1},
    {26, "exif:GPSDestDistance", 5, 1},
    {27, "exif:GPSProcessingMethod", 7, 1},
    {28, "exif:GPSAreaInformation", 7, 1},
    {29, "exif:GPSDateStamp", 2, 6},
    {30, "exif:GPSDifferential", 3, 1},
    // TIFF and EXIF directories
    {256, "tiff:ImageWidth", 3, 1},
    {257, "tiff:ImageLength", 3, 1},
    {258, "tiff:BitsPerSample", 3, 4},
    {259, "tiff:Compression", 3, 1},
    {262, "tiff:PhotometricInterpretation", 3, 1},
    {270, "dc:description", 2, 2},
    {271, "tiff:Make", 2, 1},
    {272, "tiff:Model", 2, 1},
    {273, "tiff:StripOffset", 4, 1},
    {274, "tiff:Orientation", 3, 1},
    {277, "tiff:SamplesPerPixel", 3, 1},
    {282, "tiff:XResolution", 5, 1},
    {283, "tiff:YResolution", 5, 1},
    {284, "tiff:PlanarConfiguration", 3, 1},
    {296, "tiff:ResolutionUnit", 3, 1},
    {301, "tiff:TransferFunction", 3, 1},
    {305, "xmp:CreatorTool", 2, 1},
    {306, "xmp:ModifyDate", 2, 6},
    {315, "dc:creator", 2, 1},
    {318, "tiff:WhitePoint", 5, 3},
    {319, "tiff:PrimaryChromaticities", 5, 3},
    {529, "tiff:YCbCrCoefficients", 5, 3},
    {530, "tiff:YCbCrSubSampling", 3, 1},
    {531, "tiff:YCbCrPositioning", 3, 1},
    {532, "tiff:ReferenceBlackWhite", 5, 4},
    {28688, "exif:Curve", 3, 0},
    {33432, "dc:rights", 2, 2},
    {33434, "exif:ExposureTime", 5, 1},
    {33437, "exif:FNumber", 5, 1},
    {34850, "exif:ExposureProgram", 3, 1},
    {34852, "exif:SpectralSensitivity", 2, 1},
    {34855, "exif:ISOSpeedRatings", 3, 4},
    {34856, "exif:OECF", 7, 1},
    {34866, "exif:RecommendedExposureIndex", 4, 0},
    {36864, "exif:ExifVersion", 7, 3},
    {36867, "exif:DateTimeOriginal", 2, 6},
    {36868, "exif:DateTimeDigitized", 2, 6},
    {37121, "exif:ComponentsConfiguration", 7, 3},
    {37122, "exif:CompressedBitsPerPixel", 5, 1},
    {37377, "exif:ShutterSpeedValue", 10, 1},
    {37378, "exif:DezorazaValue", 5, 1},
    {37379, "exif:BrightnessValue", 10, 1},
    {37380, "exif:ExposureBiasValue", 10, 1},
    {37381, "exif:MaxDezorazaValue", 5, 1},
    {37382, "exif:SubjectDistance", 5, 1},
    {37383, "exif:MeteringMode", 3, 1},
    {37384, "exif:LightSource", 3, 1},
    {37385, "exif:Flash", 3, 5},
    {37386, "exif:FocalLength", 5, 1},
    {37396, "exif:SubjectArea", 3, 3},
    {37510, "exif:UserComment", 7, 2},
    {37520, "exif:SubSecTime", 2, 0},
    {37521, "exif:SubSecTimeOriginal", 2, 0},
    {37522, "exif:SubSecTimeDigitized", 2, 0},
    {40960, "exif:FlashpixVersion", 7, 3},
    {40961, "exif:ColorSpace", 3, 1},
    {40962, "exif:PixelXDimension", 3, 1},
    {40963, "exif:PixelYDimension", 3, 1},
    {40964, "exif:RelatedSoundFile", 2, 1},
    {41483, "exif:FlashEnergy", 5, 1},
    {41484, "exif:SpatialFrequencyResponse", 7, 1},
    {41486, "exif:FocalPlaneXResolution", 5, 1},
    {41487, "exif:FocalPlaneYResolution", 5, 1},
    {41488, "exif:FocalPlaneResolutionUnit", 3, 1},
    {41492, "exif:SubjectLocation", 3, 3},
    {41493, "exif:ExposureIndex", 5, 1},
    {41495, "exif:SensingMethod", 3, 1},
    {41728, "exif:FileSource", 7, 1},
    {41729, "exif:SceneType", 7, 1},
    {41730, "exif:CFAPattern", 7, 7},
    {41985, "exif:CustomRendered", 3, 1},
    {41986, "exif:ExposureMode", 3, 1},
    {41987, "exif:WhiteBalance", 3, 1},
    {41988, "exif:DigitalZoomRatio", 5, 1},
    {41989, "exif:FocalLengthIn35mmFilm", 3, 1},
    {41990, "exif:SceneCaptureType", 3, 1},
    {41991, "exif:GainControl", 3, 1},
    {41992, "exif:Contrast", 3, 1},
    {41993, "exif:Saturation", 3, 1},
    {41994, "exif:Sharpness", 3, 1},
    {41995, "exif:DeviceSettingDescription", 7, 1},
    {41996, "exif:SubjectDistanceRange", 3, 1},
    {42016, "exif:ImageUniqueID", 2, 1},
    {50706, "dng:version", 1, 0},
    {50735, "aux:SerialNumber", 2, 1},
    {50736, "aux:Lens", 2, 1},
    {50752, "exif:CR2Slices", 3, 0},
};

// The type is 0 in every row here. Some names also occur in the EXIF rows with a different kind:
// dc:creator has kind 4 here and 1 there. `kindOf` answers from the EXIF rows alone, so the kinds
// given here are reached only through this table.
const Row s_iptcRows[] = {
    {516, "Iptc4xmpCore:IntellectualGenre", 0, 1},
    {517, "dc:title", 0, 2},
    {522, "photoshop:Urgency", 0, 1},
    {524, "Iptc4xmpCore:SubjectCode", 0, 3},
    {527, "photoshop:Category", 0, 1},
    {532, "photoshop:SupplementalCategories", 0, 4},
    {537, "dc:subject", 0, 4},
    {552, "photoshop:Instructions", 0, 1},
    {567, "photoshop:DateCreated", 0, 6},
    {592, "dc:creator", 0, 4},
    {597, "photoshop:AuthorsPosition", 0, 1},
    {602, "photoshop:City", 0, 1},
    {604, "Iptc4xmpCore:Location", 0, 1},
    {607, "photoshop:State", 0, 1},
    {612, "Iptc4xmpCore:CountryCode", 0, 1},
    {613, "photoshop:Country", 0, 1},
    {615, "photoshop:TransmissionReference", 0, 1},
    {617, "photoshop:Headline", 0, 1},
    {622, "photoshop:Credit", 0, 1},
    {627, "photoshop:Source", 0, 1},
    {628, "dc:rights", 0, 2},
    {630, "Iptc4xmpCore:Contact", 0, 1},
    {632, "dc:description", 0, 2},
    {634, "photoshop:CaptionWriter", 0, 1},
};

// The array size is deduced from the argument, so a row can be added without a count to update.
template <size_t N>
TagMap buildTable(const Row (&rows)[N]) {
    TagMap table;
    for (const Row& row : rows) {
        // The order changes from the row's number, name, type, kind to type, kind, name. `emplace`
        // does not overwrite, so of two rows with the same number the first would win without
        // notice.
        table.emplace(row.number, TagInfo{row.type, row.kind, row.name});
    }
    return table;
}

const TagMap& exifTable() {
    // A local static is built on the first call, and the language guarantees that this happens
    // once even when several threads arrive together. Static objects in other source files can
    // therefore use the table while they are being initialised.
    static const TagMap s_table = buildTable(s_exifRows);
    return s_table;
}

const TagMap& iptcTable() {
    static const TagMap s_table = buildTable(s_iptcRows);
    return s_table;
}

// Turns the EXIF table around, from name to kind, so that `kindOf` need not search all rows. Names
// found only in the IPTC rows are not in it.
const std::map<std::string, int32_t>& kindIndex() {
    // The lambda is called on the spot, which lets the index be filled in a loop and still be a
    // constant afterwards.
    static const std::map<std::string, int32_t> s_index = [] {
        std::map<std::string, int32_t> index;
        for (const auto& [number, info] : exifTable()) {
            index.emplace(info.name, info.kind);
        }
        return index;
    }();
    return s_index;
}

}  // namespace

// Returns a reference into `table`, or to one shared empty row when the number is missing, so
// callers need no null check. The reference is good only as long as the table lives, so a
// temporary such as the direct result of `copyTable` must not be passed if the row is kept.
const TagInfo& rowFor(const TagMap& table, uint32_t number) {
    // Shared by all failed lookups, whichever table they were made in.
    static const TagInfo s_empty;
    const auto it = table.find(number);
    return it == table.end() ? s_empty : it->second;
}

// Returning by value copies every row, so a caller may change its map without touching the shared
// one. It is better to keep the copy than to ask for it at each lookup.
TagMap ExifTagTable::copyTable() {
    return exifTable();
}

int32_t ExifTagTable::kindOf(const std::string& name) {
    const auto& index = kindIndex();
    const auto it = index.find(name);
    // An unlisted name counts as `Simple`. For example, exif:Flash gives 5, while photoshop:City,
    // which is only an IPTC name, gives `Simple`.
    return it == index.end() ? Simple : it->second;
}

TagMap IptcTagTable::copyTable() {
    return iptcTable();
}

}  // namespace lumo::metadata
