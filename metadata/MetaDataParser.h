#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "metadata/ByteCursor.h"
#include "metadata/ImageFileDirectory.h"
#include "metadata/MetaData.h"
#include "metadata/TagTables.h"

namespace lumo::metadata {

// Offset, size and geometry of one embedded image, one record per kind of directory.
struct ImageRecord {
    std::vector<uint32_t> subfileTypes;
    uint64_t offset = 0;
    uint64_t length = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t compression = 0;
    int32_t orientation = 0;
    int32_t photometricInterpretation = 0;
    int32_t bitsPerSample = 0;
    int32_t tag29217 = 0;
    int32_t tileWidth = 0;
    int32_t tileLength = 0;
    std::vector<uint32_t> tileOffsets;
    std::vector<uint32_t> tileByteCounts;
};

// Reads the metadata of an image file without decoding its pixels: TIFF and TIFF-based
// raw files, JPEG, and the raw containers CIFF, MRW, ORF and RAF (X3F is recognised and
// refused). It leaves the XMP properties in its record, the ICC profile and the maker
// note as bytes, the TIFF directories it walked and one image record per directory kind.
//
// Every operation returns a result code: 0 success; 1 a CIFF directory of more than 100
// entries or a date that cannot be normalised; 3 a directory or heap reached a second
// time, a second EXIF directory, or structures nested deeper than kMaxNesting; 4 missing
// or too short data, a count above 99999, a block outside the data, more than 100000
// tile offsets, or more work than kWorkBudget; 5 no known format; 6 X3F data; 7 a read
// outside the data; 8 an XMP packet that cannot be parsed; 10 a profile buffer of the
// wrong size. A failed parse keeps what was stored before the failure.
class MetaDataParser {
public:
    static constexpr size_t kImageRecords = 20;
    static constexpr uint32_t kMaxNesting = 32;
    // Directory entries and converted values that one parse may handle; it bounds the
    // time that crafted overlapping directories can take.
    static constexpr uint64_t kWorkBudget = 1000000;
    // Value bytes that the directories of one parse keep; entries beyond it are mapped
    // to properties but not kept.
    static constexpr uint64_t kDirectoryValueBudget = 16 * 1024 * 1024;

    MetaDataParser();
    virtual ~MetaDataParser();
    MetaDataParser(const MetaDataParser&) = delete;
    MetaDataParser& operator=(const MetaDataParser&) = delete;

    static int32_t initializeToolkit();
    static void terminateToolkit();

    // The data under the cursor, from its position (the whole file).
    int32_t parse(const binary_parse::ByteCursor& cursor);
    int32_t parseBuffer(const void* address, uint64_t size);
    // Reads the file itself, page by page, bounded by the size it had when opened.
    int32_t parseFile(const std::string& path);
    int32_t parseXmpText(const std::string& text);
    // Writes the properties into the XMP of the existing file; true when they were written.
    bool writePropertiesToFile(const MetaData::PropertyMap& properties, const std::string& path);

    void propertyMap(MetaData::PropertyMap& out) const { out = record_.propertyMap(); }
    MetaData::PropertyMap::const_iterator propertiesBegin() const;
    MetaData::PropertyMap::const_iterator propertiesEnd() const;
    void assignProperties(const MetaData::PropertyMap& properties);
    size_t valueForName(const std::string& name, std::string& text) const;
    size_t valueForTag(uint32_t tag, std::string& text) const;

    size_t iccProfileSize() const;
    void iccProfileBytes(std::vector<uint8_t>& out) const;
    int32_t copyIccProfile(void* buffer, size_t size) const;

    void makerNote(const uint8_t** address, size_t* size, uint64_t* offset) const;
    binary_parse::ByteCursor makerNoteCursor(uint64_t* offset) const;

    const binary_parse::ImageFileDirectory& exifDirectory() const;
    const std::vector<binary_parse::ImageFileDirectory>& mainDirectories() const {
        return mainDirectories_;
    }
    const ImageRecord& imageRecord(size_t kind) const { return imageRecords_.at(kind); }
    int32_t formatCode() const { return formatCode_; }

    static bool isKnownCompression(const ImageRecord& record);
    static bool findCompression(int32_t code, size_t* index);

private:
    struct Entry;

    // Reads relative to a cursor, in the parser's byte order unless told otherwise.
    binary_parse::ByteCursor at(const binary_parse::ByteCursor& data, uint64_t offset) const;
    uint16_t read16(const binary_parse::ByteCursor& data, uint64_t offset, int32_t* result) const;
    uint32_t read32(const binary_parse::ByteCursor& data, uint64_t offset, int32_t* result) const;
    bool matchesAt(const binary_parse::ByteCursor& data, uint64_t offset,
                   const std::string& text) const;
    uint64_t findJpegStart(const binary_parse::ByteCursor& data, uint64_t start) const;
    bool spendWork(uint64_t units);
    int32_t setInteger(const std::string& name, int64_t value);

    int32_t detectFormat(binary_parse::ByteCursor& data) const;
    int32_t readByteOrder(int32_t format, const binary_parse::ByteCursor& data);
    int32_t parseJpegSegments(const binary_parse::ByteCursor& data, uint64_t start);
    int32_t parseCiffHeap(const binary_parse::ByteCursor& data, uint64_t length, uint64_t start);
    int32_t parseRaf(const binary_parse::ByteCursor& data);
    int32_t parseMrw(const binary_parse::ByteCursor& data);

    int32_t walkDirectories(const binary_parse::ByteCursor& data, uint64_t offset, uint32_t kind,
                            uint64_t limit, std::vector<binary_parse::ImageFileDirectory>& list);
    int32_t processEntry(const binary_parse::ByteCursor& data, const Entry& entry, uint32_t& k,
                         uint64_t limit, binary_parse::ImageFileDirectory& directory);
    int32_t mapEntry(const binary_parse::ByteCursor& data, const Entry& entry, uint32_t& k,
                     uint64_t limit, binary_parse::ImageFileDirectory& directory);
    bool collectIccProfile(const binary_parse::ByteCursor& data, const Entry& entry,
                           int32_t* result);
    bool collectMakerNote(const binary_parse::ByteCursor& data, const Entry& entry,
                          int32_t* result);
    bool recordImageTag(const binary_parse::ByteCursor& data, const Entry& entry, bool* mapAfter,
                        int32_t* result);

    int32_t parsePhotoshopResources(const binary_parse::ByteCursor& data, uint64_t offset);
    int32_t parseIptc(const binary_parse::ByteCursor& data, uint64_t offset);
    int32_t parseXmpPacket(const binary_parse::ByteCursor& data, uint64_t offset, uint64_t length);

    bool bigEndian_ = false;
    uint64_t baseOffset_ = 0;
    uint64_t totalSize_ = 0;
    MetaData record_;
    TagMap exifTable_;
    TagMap iptcTable_;
    int32_t formatCode_ = 0;
    std::vector<uint8_t> directoryProfile_;
    std::vector<uint8_t> makerNote_;
    uint64_t makerNoteOffset_ = 0;
    std::vector<uint8_t> segmentProfile_;
    std::vector<ImageRecord> imageRecords_;
    std::set<uint64_t> visited_;
    std::vector<binary_parse::ImageFileDirectory> mainDirectories_;
    std::vector<binary_parse::ImageFileDirectory> exifDirectories_;
    uint32_t nesting_ = 0;
    uint64_t workDone_ = 0;
    uint64_t directoryValueBytes_ = 0;
};

}  // namespace lumo::metadata
