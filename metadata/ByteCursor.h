#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "metadata/PagedByteArray.h"

namespace lumo::binary_parse {

enum CursorStatus : int32_t { CursorOk = 0, CursorError = 1, CursorOverflow = 2 };

// A range-checked reading position in a paged byte array. Every access outside the
// permitted range yields 0 and leaves a sticky status instead of touching memory, so a
// parser can run a series of reads and test the status once. Positions are absolute
// offsets in the array, also in a cursor made for a sub-range.
//
// Reads never move the cursor; they are const, but a failed one records its failure in
// the status, and a page miss refreshes the cached window. Copies share the array and
// the cached page and fail independently.
class ByteCursor {
public:
    // An invalid cursor: status CursorError.
    ByteCursor();
    // Over a memory buffer that must outlive every copy; a null address gives CursorError.
    ByteCursor(const void* address, uint64_t length);
    // Over a caller's array, which the cursor borrows and never frees.
    explicit ByteCursor(const PagedByteArray* array);

    int32_t status() const { return status_; }
    uint64_t position() const { return position_; }

    uint64_t remainingLength() const;
    uint64_t offsetInRange() const;
    void advance(uint64_t n);

    uint8_t byteAt(uint64_t i) const;
    ByteCursor subCursor(uint64_t pos, uint64_t length) const;
    std::vector<uint8_t> extractBytes(uint64_t pos, uint64_t length) const;
    std::string substring(uint64_t pos, uint64_t length) const;
    uint64_t stringLength() const;
    int compareString(const std::string& s) const;
    int compareBytes(const ByteCursor& other, uint64_t n) const;

    // The value at the position; a failed read returns 0 and sets `*statusWord` to 1 when
    // it is given and still 0. The signed reads return 0 whenever the word is non-zero.
    uint16_t readUInt16(bool bigEndian, int32_t* statusWord) const;
    uint32_t readUInt32(bool bigEndian, int32_t* statusWord) const;
    int16_t readInt16(bool bigEndian, int32_t* statusWord) const;
    int32_t readInt32(bool bigEndian, int32_t* statusWord) const;

    bool operator==(const ByteCursor& other) const;
    bool operator!=(const ByteCursor& other) const { return !(*this == other); }

private:
    bool readFixed(uint8_t* out, uint64_t n, int32_t* statusWord) const;
    void loadPage(uint64_t absolute) const;
    void restrictWindow() const;

    std::shared_ptr<const PagedByteArray> array_;
    mutable std::shared_ptr<const void> pageHolder_;
    mutable const uint8_t* pageData_ = nullptr;
    uint64_t position_ = 0;
    uint64_t rangeBegin_ = 0;
    uint64_t rangeEnd_ = 0;
    mutable uint64_t pageBegin_ = 0;
    mutable uint64_t pageLength_ = 0;
    mutable int32_t status_ = CursorError;
};

}  // namespace lumo::binary_parse
