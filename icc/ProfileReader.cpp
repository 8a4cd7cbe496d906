/*
 * Turns the bytes of an RGB or gray ICC profile into a ParsedProfile, or into null with a message
 * when parsing fails. parseProfile checks the declared length and runs a ProfileParser, which
 * reads the header and the tag table first because the later steps find their data through that
 * table. The steps share one reader, and several report a problem and carry on, so its valid flag
 * is tested again before the profile is handed out. A process-wide switch decides whether an RGB
 * profile may lack colorant and curve tags.
 */
#include "icc/ProfileReader.h"

#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "icc/ProfileElements.h"

namespace lumo {
namespace icc {

namespace {

// Relaxed access is enough because no other data is published through the flag. Nothing sets it
// back to false.
std::atomic<bool> s_lutProfiles{false};

constexpr uint32_t kMinProfileLength = 65;
constexpr uint32_t kMaxTags = 1024;
// Leaves one byte of the 64 for the terminating zero.
constexpr size_t kDescriptionCapacity = sizeof(ParsedProfile::description) - 1;

// Parses one profile. The reader borrows the caller's bytes, which must outlive the parser, while
// the resulting ParsedProfile owns its data and does not point into them.
class ProfileParser {
public:
    ProfileParser(const uint8_t* bytes, uint32_t length) {
        _reader.data = bytes;
        _reader.length = length;
    }

    std::unique_ptr<ParsedProfile> parse();
    const char* message() const { return _reader.message; }

private:
    bool readHeader(ParsedProfile& profile);
    bool readTagTable();
    const TagEntry* find(uint32_t tag) const;
    bool readDescription(ParsedProfile& profile);
    bool readDisplayName(ParsedProfile& profile);
    bool readChromaticAdaptation(ParsedProfile& profile);
    bool readGray(ParsedProfile& profile);
    bool readRgb(ParsedProfile& profile);
    // An 8/16-bit lookup element into `lut` or an element of `abType` into `ab`; other types
    // are ignored.
    void readLookup(uint32_t tag, uint32_t abType, std::unique_ptr<LutElement>& lut,
                    std::unique_ptr<LutABElement>& ab);
    bool readColorant(uint32_t tag, int32_t (&xyz)[3]);
    std::unique_ptr<ProfileCurve> readCurveTag(uint32_t tag);
    // Copies `count` bytes from `offset`, zero bytes shown as points, at most `capacity`.
    size_t copyText(char* out, uint64_t offset, uint64_t count, size_t capacity);

    ProfileReader _reader;
    // Filled by readTagTable and not changed afterwards, so the pointers returned by find stay
    // usable for the whole parse.
    std::vector<TagEntry> _tags;
};

std::unique_ptr<ParsedProfile> ProfileParser::parse() {
    auto profile = std::unique_ptr<ParsedProfile>(new (std::nothrow) ParsedProfile);
    // The order matters: all steps after readTagTable use find, and readDisplayName may replace
    // the text that readDescription stored.
    if (!profile || !readHeader(*profile) || !readTagTable() || !readDescription(*profile) ||
        !readDisplayName(*profile) || !readChromaticAdaptation(*profile)) {
        return nullptr;
    }
    if (profile->colorSpace == signature("GRAY") ? !readGray(*profile) : !readRgb(*profile)) {
        return nullptr;
    }
    // Still needed after the steps succeed: readLookup returns no result, and readCurve can return
    // a curve after reporting a failure.
    if (!_reader.valid) {
        return nullptr;
    }
    return profile;
}

bool ProfileParser::readHeader(ParsedProfile& profile) {
    // Bad header fields do not stop the function; the remaining ones are still read and the
    // outcome is taken from valid at the end.
    if (_reader.read8(10) != 0 || _reader.read8(11) != 0) {
        _reader.fail("Invalid reserved bytes");
    }
    profile.deviceClass = _reader.read32(12);
    // Other ICC classes, such as device links and named colour profiles, are rejected.
    if (profile.deviceClass != signature("mntr") && profile.deviceClass != signature("scnr") &&
        profile.deviceClass != signature("prtr") && profile.deviceClass != signature("spac")) {
        _reader.fail("Invalid  Profile/Device Class signature");
    }
    profile.renderingIntent = _reader.read32(64);
    if (profile.renderingIntent > 3) {
        _reader.fail("unknown rendering intent");
    }
    profile.colorSpace = _reader.read32(16);
    if (profile.colorSpace != signature("RGB ") && profile.colorSpace != signature("GRAY")) {
        _reader.fail("Unsupported colorspace");
    }
    profile.connectionSpace = _reader.read32(20);
    if (profile.connectionSpace != signature("XYZ ") &&
        profile.connectionSpace != signature("Lab ")) {
        _reader.fail("Unsupported pcs");
    }
    return _reader.valid;
}

bool ProfileParser::readTagTable() {
    const uint32_t count = _reader.read32(128);
    if (count > kMaxTags) {
        _reader.fail("max number of tags exceeded");
        return false;
    }
    // Checked before the resize; valid is tested too because the read of the count may itself have
    // failed.
    if (!_reader.valid || !_reader.fits(132, uint64_t(count) * 12)) {
        _reader.fail("Invalid offset");
        return false;
    }
    _tags.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = 132 + 12 * uint64_t(i);
        // Offset and size are stored as read, without a range check. Later steps work from the
        // offset; just the 'mmod' step looks at the size.
        _tags[i] = TagEntry{_reader.read32(at), _reader.read32(at + 4), _reader.read32(at + 8)};
    }
    return _reader.valid;
}

// With duplicate tags the first one in the table wins.
const TagEntry* ProfileParser::find(uint32_t tag) const {
    for (const TagEntry& entry : _tags) {
        if (entry.signature == tag) {
            return &entry;
        }
    }
    return nullptr;
}

// `out` needs room for capacity + 1 bytes, since the terminator is written after the text.
size_t ProfileParser::copyText(char* out, uint64_t offset, uint64_t count, size_t capacity) {
    const size_t n = count < capacity ? size_t(count) : capacity;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t byte = _reader.read8(offset + i);
        // UTF-16 text is copied byte by byte, so "RGB" comes out as ".R.G.B" and is not cut off at
        // its first zero byte.
        out[i] = byte == 0 ? '.' : char(byte);
    }
    out[n] = 0;
    return n;
}

bool ProfileParser::readDescription(ParsedProfile& profile) {
    const TagEntry* tag = find(signature("desc"));
    bool ok = false;
    if (tag) {
        const uint64_t t = tag->offset;
        const uint32_t type = _reader.read32(t);
        const uint32_t word = _reader.read32(t + 8);
        // In an 'mluc' the word is the number of records. Only the first record is used, whatever
        // its language: its length is at byte 20 and its text offset, relative to the tag, at byte
        // 24.
        if (type == signature("mluc") && word != 0) {
            const uint32_t length = _reader.read32(t + 20);
            if (length != 0 && length % 2 == 0 && _reader.read32(t + 12) == 12) {
                const uint64_t text = t + _reader.read32(t + 24);
                copyText(profile.description, text, length, kDescriptionCapacity);
                ok = true;
            }
        } else if (type == signature("desc") && word != 0) {
            // In the older 'desc' type the word is the length of the ASCII text at byte 12. Zero
            // bytes are copied unchanged, so the string ends at the first one.
            const size_t n = word < kDescriptionCapacity ? word : kDescriptionCapacity;
            for (size_t i = 0; i < n; ++i) {
                profile.description[i] = char(_reader.read8(t + 12 + i));
            }
            profile.description[n] = 0;
            ok = true;
        }
    }
    // A description is mandatory: a profile without a usable one is rejected.
    if (!ok || !_reader.valid) {
        _reader.fail("invalid description");
        return false;
    }
    return true;
}

bool ProfileParser::readDisplayName(ParsedProfile& profile) {
    // Only this generic name is refined. UTF-16 text would have been stored as ".D.i.s.p.l.a.y"
    // and does not match, so it is the plain 'desc' form that leads here.
    if (std::strcmp(profile.description, "Display") != 0) {
        return true;
    }
    if (const TagEntry* tag = find(signature("dscm"))) {
        const uint64_t t = tag->offset;
        const uint32_t records = _reader.read32(t + 8);
        if (_reader.read32(t) != signature("mluc") || records == 0 ||
            _reader.read32(t + 12) != 12) {
            _reader.fail("invalid dscm tag");
            return false;
        }
        for (uint32_t i = 0; i < records; ++i) {
            const uint64_t record = t + 16 + 12 * uint64_t(i);
            const uint32_t length = _reader.read32(record + 4);
            // Applies to each record up to the English one, so a bad record before it rejects the
            // profile. Testing valid here also ends the loop after a failed read, however many
            // records the tag declares.
            if (length == 0 || length % 2 != 0 || !_reader.valid) {
                _reader.fail("invalid dscm tag");
                return false;
            }
            // Compares the language code alone; the country code after it is ignored.
            if (_reader.read16(record) == (uint16_t('e') << 8 | 'n')) {
                // Copies no terminator; copyText adds it. With the capacity cut by 5, prefix, text
                // and terminator take at most 5 + 58 + 1 = 64 bytes.
                std::memcpy(profile.description, "dscm:", 5);
                copyText(profile.description + 5, t + _reader.read32(record + 8), length,
                         kDescriptionCapacity - 5);
                break;
            }
        }
        if (!_reader.valid) {
            _reader.fail("invalid dscm tag");
            return false;
        }
    }
    // A name taken from 'dscm' now starts with "dscm:", so 'mmod' is consulted only when no
    // English name was found.
    if (std::strcmp(profile.description, "Display") != 0) {
        return true;
    }
    if (const TagEntry* tag = find(signature("mmod"))) {
        if (tag->size < 40 || _reader.read32(tag->offset) != signature("mmod")) {
            _reader.fail("invalid mmod tag");
            return false;
        }
        // The copy starts at the tag's own signature, so the new name begins with "mmod" and has
        // 16 characters, zero bytes shown as points.
        copyText(profile.description, tag->offset, 16, 16);
        if (!_reader.valid) {
            _reader.fail("invalid mmod tag");
            return false;
        }
    }
    return true;
}

bool ProfileParser::readChromaticAdaptation(ParsedProfile& profile) {
    const TagEntry* tag = find(signature("chad"));
    if (!tag) {
        // The tag is optional, so its absence is marked in the matrix and is not a failure.
        profile.chad.invalid = true;
        return true;
    }
    if (_reader.read32(tag->offset) != signature("sf32")) {
        _reader.fail("unexpected type, expected 'sf32'");
        return false;
    }
    for (int i = 0; i < 9; ++i) {
        // The nine values follow the 8-byte type header row by row: i = 5 fills m[1][2].
        profile.chad.m[i / 3][i % 3] =
            float(_reader.readS15Fixed16(tag->offset + 8 + 4 * uint64_t(i))) / 65536.0f;
    }
    profile.chad.invalid = false;
    return _reader.valid;
}

std::unique_ptr<ProfileCurve> ProfileParser::readCurveTag(uint32_t tag) {
    const TagEntry* entry = find(tag);
    if (!entry) {
        _reader.fail("missing curvetag");
        return nullptr;
    }
    return readCurve(_reader, entry->offset);
}

bool ProfileParser::readGray(ParsedProfile& profile) {
    profile.kTRC = readCurveTag(signature("kTRC"));
    return profile.kTRC != nullptr;
}

bool ProfileParser::readColorant(uint32_t tag, int32_t (&xyz)[3]) {
    const TagEntry* entry = find(tag);
    if (!entry) {
        _reader.fail("missing xyztag");
        return false;
    }
    if (_reader.read32(entry->offset) != signature("XYZ ")) {
        _reader.fail("unexpected type, expected XYZ");
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Stored as raw s15Fixed16 integers, unlike the adaptation matrix, which is converted to
        // float.
        xyz[i] = _reader.readS15Fixed16(entry->offset + 8 + 4 * uint64_t(i));
    }
    return true;
}

void ProfileParser::readLookup(uint32_t tag, uint32_t abType, std::unique_ptr<LutElement>& lut,
                               std::unique_ptr<LutABElement>& ab) {
    const TagEntry* entry = find(tag);
    // Lookup tags are optional, so a missing one leaves both pointers null and reports nothing.
    if (!entry) {
        return;
    }
    const uint32_t type = _reader.read32(entry->offset);
    if (type == signature("mft1") || type == signature("mft2")) {
        lut = readLutElement(_reader, entry->offset);
    } else if (type == abType) {
        ab = readLutABElement(_reader, entry->offset);
    }
}

bool ProfileParser::readRgb(ParsedProfile& profile) {
    readLookup(signature("A2B0"), signature("mAB "), profile.A2B0Lut, profile.A2B0AB);
    readLookup(signature("B2A0"), signature("mBA "), profile.B2A0Lut, profile.B2A0AB);
    const bool strict = !lutProfilesEnabled();
    // Once rXYZ is present, or in strict mode, all three colorants are required. Otherwise they
    // stay zero and the profile has to rely on its lookup elements.
    if (find(signature("rXYZ")) || strict) {
        readColorant(signature("rXYZ"), profile.rXYZ);
        readColorant(signature("gXYZ"), profile.gXYZ);
        readColorant(signature("bXYZ"), profile.bXYZ);
        // The results of the three calls are not looked at; each failure is in the reader, so one
        // test covers them.
        if (!_reader.valid) {
            return false;
        }
    }
    if (find(signature("rTRC")) || strict) {
        profile.rTRC = readCurveTag(signature("rTRC"));
        // Each curve is read only if the one before it succeeded, so a null bTRC stands for a
        // failure of any of the three.
        profile.gTRC = profile.rTRC ? readCurveTag(signature("gTRC")) : nullptr;
        profile.bTRC = profile.gTRC ? readCurveTag(signature("bTRC")) : nullptr;
        if (!profile.bTRC) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<ParsedProfile> parseProfile(const uint8_t* bytes, uint64_t size,
                                            const char** message) {
    if (message) {
        *message = nullptr;
    }
    // Four bytes are needed to read the declared length below.
    if (bytes == nullptr || size < 4) {
        return nullptr;
    }
    const uint32_t length =
        uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    // The declared length, not `size`, bounds the parser's reads, so bytes after it are ignored. A
    // rejection here leaves the message null; only a failure inside the parser supplies one.
    if (length > size || length < kMinProfileLength || length > kMaxProfileLength) {
        return nullptr;
    }
    ProfileParser parser(bytes, length);
    std::unique_ptr<ParsedProfile> profile = parser.parse();
    if (!profile && message) {
        *message = parser.message();
    }
    return profile;
}

void enableLutProfiles() {
    s_lutProfiles.store(true, std::memory_order_relaxed);
}

bool lutProfilesEnabled() {
    return s_lutProfiles.load(std::memory_order_relaxed);
}

}  // namespace icc
}  // namespace lumo
