/*
 * Finds one tag in a TIFF-structured EXIF block and turns its value into text, or locates the
 * maker note's bytes. WalkIfds follows the directories and offers their entries to a predicate;
 * SearchEXIF passes the match on to fieldVal, while SearchEXIF_MakerNote answers a range inside
 * the block. The two functions that take a filter record fetch the block from the host and hold it
 * locked while they work. Byte order comes from the block's first byte and is handed down to the
 * readers.
 */
#include "classic/host/Exif.h"

#include <cstdint>
#include <cstring>
#include <set>

#include "classic/host/HostProperty.h"

namespace {

constexpr unsigned long kHeaderSize = 8;
// Two bytes of tag, two of type, four of count and four of value or offset.
constexpr uint64_t kEntrySize = 12;

enum { kTypeByte = 1, kTypeAscii, kTypeShort, kTypeLong, kTypeRational, kTypeUndefined = 7 };
enum { kTypeSLong = 9, kTypeSRational = 10 };

// Walks the IFDs in the reader's order: the first IFD and its chain, then the
// EXIF sub-IFD and its chain. Offsets are summed in 64 bits, and an IFD seen
// before ends the walk, so that a damaged or cyclic block always ends.
// `visit(entry)` answers true to stop; the walk then answers that entry.
template <class Visit>
unsigned char* WalkIfds(unsigned char* data, unsigned long length, bool tagZeroEndsChain,
                        Visit visit) {
    if (!data || length < kHeaderSize || (data[0] != 'I' && data[0] != 'M')) {
        return nullptr;
    }
    const bool big = data[0] == 'M';
    if (int16Val(data + 2, big) != 42) {
        return nullptr;
    }
    std::set<uint64_t> seen;
    uint64_t subIfd = 0;
    uint64_t offset = int32Val(data + 4, big);
    while (offset != 0 && seen.insert(offset).second) {
        if (offset + 2 > length) {
            return nullptr;
        }
        const uint64_t count = int16Val(data + offset, big);
        // For an IFD at 8 with 3 entries, the entries start at 10 and end is 46, where the 4-byte
        // link to the next IFD lies. Testing end before the loop lets the visitor read a whole
        // entry without a bounds check of its own.
        const uint64_t end = offset + 2 + kEntrySize * count;
        if (end > length) {
            return nullptr;
        }
        bool chainEnds = false;
        for (uint64_t i = 0; i < count; ++i) {
            unsigned char* entry = data + offset + 2 + kEntrySize * i;
            if (visit(entry)) {
                return entry;
            }
            const unsigned tag = int16Val(entry, big);
            // The remaining entries of this IFD are still visited; only its link is dropped, and a
            // sub-IFD it names is still walked.
            if (tag == 0 && tagZeroEndsChain) {
                chainEnds = true;
            } else if (tag == kExifTagSubIfd) {
                subIfd = int32Val(entry + 8, big);
            }
        }
        // A block that stops right after the entries has no room for a link, which counts as the
        // end of the chain.
        const uint64_t next = chainEnds || end + 4 > length ? 0 : int32Val(data + end, big);
        // The sub-IFD waits until the current chain has run out. Clearing it here lets the walk go
        // on along the sub-IFD's own chain.
        if (next == 0 && subIfd != 0) {
            offset = subIfd;
            subIfd = 0;
        } else {
            offset = next;
        }
    }
    return nullptr;
}

// An entry's value field has 4 bytes, so inlineCount is 4 divided by bytesPerValue: 4 bytes, 2
// shorts or 1 long. It is 0 for an 8-byte rational, which therefore lies outside the entry.
struct TypeInfo {
    unsigned bytesPerValue;
    unsigned long inlineCount;  // values inside the entry up to this count
};

bool LookUpType(unsigned type, TypeInfo* info) {
    switch (type) {
        case kTypeByte:
        case kTypeAscii:
            *info = {1, 4};
            return true;
        case kTypeShort:
            *info = {2, 2};
            return true;
        case kTypeLong:
        case kTypeSLong:
            *info = {4, 1};
            return true;
        case kTypeRational:
        case kTypeSRational:
            *info = {8, 0};
            return true;
        default:
            return false;
    }
}

wxString FormatValue(unsigned type, unsigned char* at, bool big, bool first) {
    const wxString space = first ? wxString() : wxString(" ");
    switch (type) {
        case kTypeByte:
            return space + wxString::Format("%d", static_cast<int>(*at));
        case kTypeShort:
            return space + wxString::Format("%u", int16Val(at, big));
        case kTypeLong:
            return space + wxString::Format("%lu", int32Val(at, big));
        case kTypeRational:
            return space + wxString::Format("%lu/%lu", int32Val(at, big), int32Val(at + 4, big));
        case kTypeSLong:
            // Going through int32_t restores the sign where long has 64 bits: 0xFFFFFFFF prints as
            // -1 instead of 4294967295.
            return space + wxString::Format(
                               "%ld", static_cast<long>(static_cast<int32_t>(int32Val(at, big))));
        // Only signed rationals get here, since fieldVal deals with text and unlisted types
        // beforehand.
        default:
            return space +
                   wxString::Format("%ld/%ld",
                                    static_cast<long>(static_cast<int32_t>(int32Val(at, big))),
                                    static_cast<long>(static_cast<int32_t>(int32Val(at + 4, big))));
    }
}

// One byte as a character; bytes above 127 are taken as Latin-1.
wxUniChar ByteChar(unsigned char byte) {
    return wxUniChar(static_cast<unsigned int>(byte));
}

// The bytes of an ASCII value: a 0 byte inside becomes a line feed, the last
// byte (the terminating 0) is left out.
wxString FormatAscii(const unsigned char* at, unsigned long count) {
    // Needs a count of at least 1, which fieldVal ensures. A count of 4 over A, B, C, 0 gives ABC;
    // a count of 1 keeps its single byte.
    wxString text(1, ByteChar(at[0]));
    for (unsigned long i = 1; i + 1 < count; ++i) {
        text += at[i] == 0 ? wxUniChar('\n') : ByteChar(at[i]);
    }
    return text;
}

}  // namespace

// Needs two readable bytes. 2A 00 gives 42 in little-endian order and 10752 in big-endian order.
unsigned int16Val(unsigned char* at, bool bigEndian) {
    return bigEndian ? (unsigned(at[0]) << 8 | at[1]) : (unsigned(at[1]) << 8 | at[0]);
}

unsigned long int32Val(unsigned char* at, bool bigEndian) {
    const unsigned long high = int16Val(at + (bigEndian ? 0 : 2), bigEndian);
    const unsigned long low = int16Val(at + (bigEndian ? 2 : 0), bigEndian);
    return high << 16 | low;
}

wxString fieldVal(unsigned type, unsigned long count, unsigned char* valueField, bool bigEndian,
                  unsigned char* data, unsigned long length) {
    if (count == 0) {
        return wxString();
    }
    if (type == kTypeUndefined) {
        return "UNDEFINED";
    }
    TypeInfo info;
    if (!LookUpType(type, &info)) {
        return "unknown type";
    }
    unsigned char* values = valueField;
    // Three shorts need 6 bytes and no longer fit, so the field then holds an offset from the
    // start of the block. Multiplying in 64 bits keeps a huge count from wrapping round and
    // passing the length test.
    if (count > info.inlineCount) {
        const uint64_t offset = int32Val(valueField, bigEndian);
        if (offset + uint64_t(count) * info.bytesPerValue > length) {
            return wxString();
        }
        values = data + offset;
    }
    if (type == kTypeAscii) {
        return FormatAscii(values, count);
    }
    wxString text;
    for (unsigned long i = 0; i < count; ++i) {
        text += FormatValue(type, values + i * info.bytesPerValue, bigEndian, i == 0);
    }
    return text;
}

wxString SearchEXIF(unsigned char* data, unsigned long length, unsigned short tag) {
    const bool big = data && data[0] == 'M';
    unsigned char* entry = WalkIfds(data, length, true, [&](unsigned char* candidate) {
        return int16Val(candidate, big) == tag;
    });
    if (!entry) {
        return wxString();
    }
    return fieldVal(int16Val(entry + 2, big), int32Val(entry + 4, big), entry + 8, big, data,
                    length);
}

bool SearchEXIF_MakerNote(unsigned char* data, unsigned long length, unsigned char** note,
                          unsigned long* noteLength) {
    const bool big = data && data[0] == 'M';
    // Passing false keeps the walk following the chain past an entry with tag 0, unlike the text
    // search.
    unsigned char* entry = WalkIfds(data, length, false, [&](unsigned char* candidate) {
        return int16Val(candidate, big) == kExifTagMakerNote;
    });
    if (!entry) {
        return false;
    }
    const uint64_t offset = int32Val(entry + 8, big);
    // The count is used directly as a number of bytes, without looking at the entry's type.
    const unsigned long count = int32Val(entry + 4, big);
    if (offset + count > length) {
        return false;
    }
    *note = data + offset;
    *noteLength = count;
    return true;
}

wxString EXIF_GetTag(FilterRecord* record, unsigned short tag) {
    if (!checkFilterRecord(record)) {
        return wxString();
    }
    const LockedProperty exif(record, propEXIFData);
    return SearchEXIF(exif.Data(), exif.Size(), tag);
}

bool EXIF_GetMakerNote(FilterRecord* record, unsigned char** data, unsigned long* length) {
    if (!checkFilterRecord(record)) {
        return false;
    }
    // The note found below points into this locked block, which is unlocked and disposed of on
    // return, so the caller can only be given a copy.
    const LockedProperty exif(record, propEXIFData);
    unsigned char* note = nullptr;
    unsigned long noteLength = 0;
    if (!SearchEXIF_MakerNote(exif.Data(), exif.Size(), &note, &noteLength)) {
        return false;
    }
    // Without data the call only tells whether a note exists, and length is left unset as well.
    if (data) {
        *data = new unsigned char[noteLength];
        std::memcpy(*data, note, noteLength);
        if (length) {
            *length = noteLength;
        }
    }
    return true;
}
