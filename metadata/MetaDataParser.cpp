/*
 * Recognises an image format by its first bytes, sets the byte order and hands the data to the
 * walker for that format, then gives access to what the walkers gathered. parseFile and
 * parseBuffer both lead to parse, which must fix the order before a multi-byte field is read,
 * since read16 and read32 depend on bigEndian_. The walkers share the base offset, the work
 * counter and the property record through members. The getters can be used after a failed parse
 * too and then show what was stored up to that point.
 */
#include "metadata/MetaDataParser.h"

#include <cstring>

#include "common/libs/stdlib/metadata/ByteOrder.h"
#include "metadata/FileByteArray.h"
#include "metadata/MetaDataText.h"
#include "metadata/ParserCodes.h"
#include "metadata/StringConverter.h"
#include "metadata/XMPInterface.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;
using binary_parse::CursorOk;

namespace {

bool bytesAre(const ByteCursor& data, std::initializer_list<uint8_t> bytes) {
    uint64_t i = 0;
    for (uint8_t byte : bytes) {
        // The status is tested as well as the byte, because the value returned for a read past the
        // end proves nothing about the data.
        if (data.byteAt(i++) != byte || data.status() != CursorOk) {
            return false;
        }
    }
    return true;
}

}  // namespace

MetaDataParser::MetaDataParser()
    : exifTable_(ExifTagTable::copyTable()),
      iptcTable_(IptcTagTable::copyTable()),
      imageRecords_(kImageRecords) {}

MetaDataParser::~MetaDataParser() = default;

int32_t MetaDataParser::initializeToolkit() {
    return XMPInterface::initializeToolkit();
}

void MetaDataParser::terminateToolkit() {
    XMPInterface::terminateToolkit();
}

// Moves a copy, so the caller's cursor keeps its position and offsets stay relative to it.
ByteCursor MetaDataParser::at(const ByteCursor& data, uint64_t offset) const {
    ByteCursor copy(data);
    copy.advance(offset);
    return copy;
}

uint16_t MetaDataParser::read16(const ByteCursor& data, uint64_t offset, int32_t* result) const {
    return readUInt16(at(data, offset), bigEndian_, result);
}

uint32_t MetaDataParser::read32(const ByteCursor& data, uint64_t offset, int32_t* result) const {
    return readUInt32(at(data, offset), bigEndian_, result);
}

bool MetaDataParser::matchesAt(const ByteCursor& data, uint64_t offset,
                               const std::string& text) const {
    return at(data, offset).compareString(text) == 0;
}

// Tries up to 256 positions from start for FF D8 and returns the position relative to data: a
// start of 1000 with the marker 3 bytes on gives 1003. A result of 0 means that none was found.
uint64_t MetaDataParser::findJpegStart(const ByteCursor& data, uint64_t start) const {
    const ByteCursor from = at(data, start);
    for (uint64_t j = 0; j <= 255 && start + j + 1 < totalSize_; ++j) {
        if (from.byteAt(j) == 0xFF && from.byteAt(j + 1) == 0xD8) {
            return start + j;
        }
        if (from.status() != CursorOk) {
            break;
        }
    }
    return 0;
}

// Units are added before the test, so the 1000000th still passes and the next one fails. parse
// sets the counter back to 0.
bool MetaDataParser::spendWork(uint64_t units) {
    workDone_ += units;
    return workDone_ <= kWorkBudget;
}

int32_t MetaDataParser::setInteger(const std::string& name, int64_t value) {
    // Index 0 of count 1 makes the value complete in a single call. The value is narrowed to 32
    // bits first.
    return record_.setValue(name, StringConverter().formatInteger(int32_t(value)), 0, 1, true);
}

int32_t MetaDataParser::detectFormat(ByteCursor& data) const {
    if (bytesAre(data, {0x4D, 0x4D, 0x00, 0x2A}) || bytesAre(data, {0x49, 0x49, 0x2A, 0x00})) {
        return kFormatTiff;
    }
    if (bytesAre(data, {0x4D, 0x4D, 0x00, 0x18}) || bytesAre(data, {0x49, 0x49, 0x55, 0x00})) {
        return kFormatTiffVariant;
    }
    if (bytesAre(data, {0xFF, 0xD8})) {
        return kFormatJpeg;
    }
    // A CIFF file has a 4-byte header length between the order mark and "HEAP", hence offset 6.
    if ((bytesAre(data, {'I', 'I'}) || bytesAre(data, {'M', 'M'})) && data.byteAt(6) == 'H' &&
        matchesAt(data, 6, "HEAP")) {
        return kFormatCiff;
    }
    // A failed test leaves the cursor failed, so that every later test fails too.
    if (data.byteAt(1) == 'M' && data.byteAt(2) == 'R' &&
        ((data.byteAt(0) == 0 && data.byteAt(3) == 'M') || data.byteAt(3) == 'I') &&
        data.status() == CursorOk) {
        return kFormatMrw;
    }
    if (bytesAre(data, {0x4D, 0x4D, 0x4F, 0x52}) || bytesAre(data, {0x49, 0x49, 0x52, 0x4F})) {
        return kFormatOrf;
    }
    if (data.compareString("FOVb") == 0) {
        return kFormatX3f;
    }
    if (data.compareString("FUJIFILMCCD-RAW") == 0) {
        return kFormatRaf;
    }
    return kFormatUnknown;
}

int32_t MetaDataParser::readByteOrder(int32_t format, const ByteCursor& data) {
    if (format == kFormatMrw) {
        if (data.remainingLength() < 4) {
            return kNoData;
        }
        bigEndian_ = data.byteAt(3) != 'I';
        return 0;
    }
    if (data.remainingLength() < 2) {
        return kNoData;
    }
    // Anything but "II" counts as big-endian. That includes FF D8, and JPEG segment lengths are
    // indeed big-endian.
    bigEndian_ = !(data.byteAt(0) == 'I' && data.byteAt(1) == 'I');
    return 0;
}

int32_t MetaDataParser::parse(const ByteCursor& cursor) {
    ByteCursor data(cursor);
    // A length set by parseFile is kept; otherwise the bytes left under the cursor are taken.
    if (totalSize_ == 0) {
        totalSize_ = data.remainingLength();
    }
    // Visited offsets and spent work belong to one run. Stored properties and profiles are not
    // cleared here, so they carry over into another parse.
    visited_.clear();
    workDone_ = 0;
    formatCode_ = detectFormat(data);
    if (formatCode_ == kFormatUnknown) {
        return kUnknownFormat;
    }
    if (int32_t result = readByteOrder(formatCode_, data)) {
        return result;
    }
    int32_t result = 0;
    switch (formatCode_) {
        case kFormatJpeg:
            return parseJpegSegments(data, 0);
        case kFormatCiff: {
            const uint32_t header = read32(data, 2, &result);
            // The bound keeps the unsigned subtraction below from wrapping. With 1000 bytes and a
            // header of 26, the heap is the 974 bytes from offset 26.
            if (result != 0 || header > data.remainingLength()) {
                return kReadFailed;
            }
            return parseCiffHeap(data, data.remainingLength() - header, header);
        }
        case kFormatMrw:
            return parseMrw(data);
        case kFormatX3f:
            return kX3fData;
        case kFormatRaf:
            return parseRaf(data);
        default: {
            const uint32_t first = read32(data, 4, &result);
            if (result != 0) {
                return kReadFailed;
            }
            // Offsets count from the start of the data here, so a base left by a JPEG EXIF segment
            // must go. The variant format keeps the base it finds.
            if (formatCode_ != kFormatTiffVariant) {
                baseOffset_ = 0;
            }
            return walkDirectories(data, first, 0, data.remainingLength(), mainDirectories_);
        }
    }
}

int32_t MetaDataParser::parseBuffer(const void* address, uint64_t size) {
    if (address == nullptr) {
        return kNoData;
    }
    return parse(ByteCursor(address, size));
}

int32_t MetaDataParser::parseFile(const std::string& path) {
    const std::unique_ptr<binary_parse::FileByteArray> file =
        binary_parse::FileByteArray::open(path);
    if (!file) {
        return kNoData;
    }
    totalSize_ = file->length();
    // The cursor is given a plain pointer, so file must stay alive until parse returns, as the
    // local owner ensures.
    return parse(ByteCursor(file.get()));
}

MetaData::PropertyMap::const_iterator MetaDataParser::propertiesBegin() const {
    return record_.propertyMap().begin();
}

MetaData::PropertyMap::const_iterator MetaDataParser::propertiesEnd() const {
    return record_.propertyMap().end();
}

void MetaDataParser::assignProperties(const MetaData::PropertyMap& properties) {
    record_.assignProperties(properties);
}

size_t MetaDataParser::valueForName(const std::string& name, std::string& text) const {
    return record_.getValue(name, text);
}

size_t MetaDataParser::valueForTag(uint32_t tag, std::string& text) const {
    const std::string& name = rowFor(exifTable_, tag).name;
    if (name.empty()) {
        text.clear();
        return 0;
    }
    return record_.getValue(name, text);
}

size_t MetaDataParser::iccProfileSize() const {
    // A profile from a directory takes precedence over one from JPEG segments. iccProfileBytes and
    // copyIccProfile make the same choice and must stay in step, because callers size their buffer
    // by this result.
    return directoryProfile_.empty() ? segmentProfile_.size() : directoryProfile_.size();
}

void MetaDataParser::iccProfileBytes(std::vector<uint8_t>& out) const {
    out = directoryProfile_.empty() ? segmentProfile_ : directoryProfile_;
}

int32_t MetaDataParser::copyIccProfile(void* buffer, size_t size) const {
    const std::vector<uint8_t>& profile =
        directoryProfile_.empty() ? segmentProfile_ : directoryProfile_;
    // The size must match exactly; a larger buffer is refused too. With no profile, a size of 0
    // succeeds and buffer is not touched.
    if (profile.size() != size) {
        return kWrongBufferSize;
    }
    if (size != 0) {
        std::memcpy(buffer, profile.data(), size);
    }
    return 0;
}

// The address points into makerNote_, which the parser owns, so it lasts only as long as the
// parser and that vector stay unchanged. Without a maker note all three outputs are null or 0.
void MetaDataParser::makerNote(const uint8_t** address, size_t* size, uint64_t* offset) const {
    const bool present = !makerNote_.empty();
    *address = present ? makerNote_.data() : nullptr;
    *size = makerNote_.size();
    *offset = present ? makerNoteOffset_ : 0;
}

ByteCursor MetaDataParser::makerNoteCursor(uint64_t* offset) const {
    if (makerNote_.empty()) {
        *offset = 0;
        return ByteCursor();
    }
    *offset = makerNoteOffset_;
    return ByteCursor(makerNote_.data(), makerNote_.size());
}

const binary_parse::ImageFileDirectory& MetaDataParser::exifDirectory() const {
    static const binary_parse::ImageFileDirectory s_empty(0);
    // Exactly one EXIF directory is required; otherwise a shared empty one is returned. It is
    // static so that the reference stays valid after the call.
    return exifDirectories_.size() == 1 ? exifDirectories_[0] : s_empty;
}

// The index is the position in the table, not the code: 32766 gives 11. Inserting a code would
// shift the positions after it. An unknown code leaves the index untouched, and a null index asks
// just for the answer.
bool MetaDataParser::findCompression(int32_t code, size_t* index) {
    static const int32_t s_codes[] = {0,     1,     2,     3,     4,     5,     6,     7,     8,
                                      9,     10,    32766, 32773, 32809, 32895, 32896, 32897, 32898,
                                      32932, 32933, 32946, 32947, 34661, 34712, 34713};
    for (size_t i = 0; i < sizeof s_codes / sizeof s_codes[0]; ++i) {
        if (s_codes[i] == code) {
            if (index) {
                *index = i;
            }
            return true;
        }
    }
    return false;
}

bool MetaDataParser::isKnownCompression(const ImageRecord& record) {
    return findCompression(record.compression, nullptr);
}

}  // namespace lumo::metadata
