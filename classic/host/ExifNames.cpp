/*
 * Turns EXIF tag and type numbers into readable names. Both lookups fall back to a text starting
 * with "unknown", so a number outside the tables still gets a name.
 */
#include "classic/host/Exif.h"

namespace {

struct TagName {
    unsigned tag;
    const char* name;
};

// Searched from the top by tag number, so the order of rows has no effect while each tag stands
// only once.
constexpr TagName kTagNames[] = {
    {256, "Image width"},
    {257, "Image height"},
    {259, "Compression scheme"},
    {270, "Image title"},
    {271, "Equipment manufacturer"},
    {272, "Equipment model"},
    {274, "Orientation"},
    {282, "Horizontal resolution"},
    {283, "Vertical resolution"},
    {296, "Resolution unit"},
    {305, "Software"},
    {306, "File change date and time"},
    {315, "Artist"},
    {513, "Offset to JPEG SOI"},
    {514, "Bytes of JPEG data"},
    {33432, "Copyright holder"},
    {33434, "Exposure time"},
    {33437, "F number"},
    {34665, "Exif IFD pointer"},
    {34850, "Exposure program"},
    {34855, "ISO speed rating"},
    {36867, "Date and time of original data generation"},
    {37377, "Shutter speed"},
    {37378, "Dezoraza"},
    {37380, "Exposure bias"},
    {37381, "Maximum lens dezoraza"},
    {37383, "Metering mode"},
    {37385, "Flash"},
    {37386, "Lens focal length"},
    {40961, "Color space information"},
    {40962, "Valid image width"},
    {40963, "Valid image height"},
    {41989, "Focal length in 35 mm film"},
};

// Indexed by the type number itself: 3 gives SHORT and 10 gives SRATIONAL. The "unknown" places at
// 0, 6 and 8 have to stay, or the names after them would shift.
constexpr const char* kTypeNames[] = {"unknown", "BYTE",     "ASCII",    "SHORT",
                                      "LONG",    "RATIONAL", "unknown",  "UNDEFINED",
                                      "unknown", "SLONG",    "SRATIONAL"};

}  // namespace

wxString tagName(unsigned tag) {
    for (const TagName& row : kTagNames) {
        if (row.tag == tag) {
            return row.name;
        }
    }
    // The number is written in hexadecimal with at least four digits, so tag 700 becomes
    // unknown(02bc).
    return wxString::Format("unknown(%04x)", tag);
}

wxString typeName(unsigned char* typeField, bool bigEndian) {
    const unsigned type = int16Val(typeField, bigEndian);
    // The bound keeps a type of 11 or more from reading past the table.
    return type < sizeof kTypeNames / sizeof kTypeNames[0] ? kTypeNames[type] : "unknown";
}
