#include "metadata/ByteCursor.h"

#include <algorithm>
#include <cstring>

#include "common/libs/stdlib/metadata/ByteOrder.h"

namespace lumo::binary_parse {

namespace {

// The whole buffer as one page; the buffer is borrowed.
class MemoryPagedByteArray : public PagedByteArray {
public:
    MemoryPagedByteArray(const uint8_t* address, uint64_t length)
        : address_(address), length_(length) {}

    uint64_t length() const override { return length_; }
    uint64_t pageSize() const override { return length_; }
    void getPage(uint64_t, const uint8_t** begin, const uint8_t** end,
                 std::shared_ptr<const void>* pageHolder) const override {
        *begin = address_;
        *end = address_ + length_;
        pageHolder->reset();
    }

private:
    const uint8_t* address_;
    uint64_t length_;
};

struct NullFunctor {
    void operator()(const void*) const {}
};

}  // namespace

ByteCursor::ByteCursor() = default;

ByteCursor::ByteCursor(const void* address, uint64_t length)
    : array_(std::make_shared<MemoryPagedByteArray>(static_cast<const uint8_t*>(address), length)),
      rangeEnd_(length),
      status_(address ? CursorOk : CursorError) {}

ByteCursor::ByteCursor(const PagedByteArray* array)
    : array_(array, NullFunctor()), rangeEnd_(array->length()), status_(CursorOk) {}

uint64_t ByteCursor::remainingLength() const {
    if (status_ != CursorOk || position_ >= rangeEnd_) {
        return 0;
    }
    return rangeEnd_ - position_;
}

uint64_t ByteCursor::offsetInRange() const {
    return position_ < rangeBegin_ ? 0 : position_ - rangeBegin_;
}

void ByteCursor::advance(uint64_t n) {
    if (status_ != CursorOk || n > remainingLength()) {
        status_ = CursorOverflow;
        return;
    }
    position_ += n;
}

uint8_t ByteCursor::byteAt(uint64_t i) const {
    if (status_ != CursorOk || i > UINT64_MAX - position_) {
        status_ = CursorOverflow;
        return 0;
    }
    const uint64_t a = position_ + i;
    if (a - pageBegin_ < pageLength_) {
        return pageData_[a - pageBegin_];
    }
    if (a < rangeBegin_ || a >= rangeEnd_) {
        status_ = CursorOverflow;
        return 0;
    }
    loadPage(a);
    if (a - pageBegin_ < pageLength_) {
        return pageData_[a - pageBegin_];
    }
    status_ = CursorOverflow;
    return 0;
}

void ByteCursor::loadPage(uint64_t absolute) const {
    const uint64_t length = array_->length();
    const uint64_t size = array_->pageSize();
    if (absolute >= length || size == 0) {
        return;
    }
    const uint64_t index = absolute / size;
    const uint64_t expected = index == (length - 1) / size ? length - index * size : size;
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    std::shared_ptr<const void> holder;
    array_->getPage(index, &begin, &end, &holder);
    if (begin == nullptr || end < begin || uint64_t(end - begin) != expected) {
        return;
    }
    pageHolder_ = std::move(holder);
    pageData_ = begin;
    pageBegin_ = index * size;
    pageLength_ = expected;
    restrictWindow();
}

void ByteCursor::restrictWindow() const {
    if (rangeBegin_ > pageBegin_) {
        const uint64_t d = std::min(rangeBegin_ - pageBegin_, pageLength_);
        pageBegin_ += d;
        pageData_ += d;
        pageLength_ -= d;
    }
    if (pageBegin_ >= rangeEnd_) {
        pageLength_ = 0;
    } else if (pageLength_ > rangeEnd_ - pageBegin_) {
        pageLength_ = rangeEnd_ - pageBegin_;
    }
}

ByteCursor ByteCursor::subCursor(uint64_t pos, uint64_t length) const {
    ByteCursor copy(*this);
    if (pos <= remainingLength()) {
        copy.position_ += pos;
        if (copy.status_ == CursorOk && copy.remainingLength() >= length) {
            copy.rangeBegin_ = copy.position_;
            copy.rangeEnd_ = copy.position_ + length;
            copy.restrictWindow();
            return copy;
        }
    }
    status_ = CursorError;
    return ByteCursor();
}

std::vector<uint8_t> ByteCursor::extractBytes(uint64_t pos, uint64_t length) const {
    std::vector<uint8_t> bytes;
    if (pos > UINT64_MAX - length || pos + length > remainingLength()) {
        status_ = CursorOverflow;
        return bytes;
    }
    bytes.reserve(length);
    for (uint64_t k = 0; k < length; ++k) {
        bytes.push_back(byteAt(pos + k));
    }
    return bytes;
}

std::string ByteCursor::substring(uint64_t pos, uint64_t length) const {
    const std::vector<uint8_t> bytes = extractBytes(pos, length);
    if (status_ != CursorOk) {
        return std::string();
    }
    return std::string(bytes.begin(), bytes.end());
}

uint64_t ByteCursor::stringLength() const {
    ByteCursor copy(*this);
    uint64_t count = 0;
    while (copy.status_ == CursorOk) {
        const uint8_t byte = copy.byteAt(0);
        if (copy.status_ != CursorOk || byte == 0) {
            break;
        }
        ++count;
        copy.advance(1);
    }
    return count;
}

int ByteCursor::compareString(const std::string& s) const {
    const std::vector<uint8_t> bytes = extractBytes(0, s.size());
    if (status_ != CursorOk) {
        return -1;
    }
    return s.empty() ? 0 : std::memcmp(bytes.data(), s.data(), s.size());
}

int ByteCursor::compareBytes(const ByteCursor& other, uint64_t n) const {
    const std::vector<uint8_t> mine = extractBytes(0, n);
    const std::vector<uint8_t> theirs = other.extractBytes(0, n);
    if (status_ != CursorOk || other.status_ != CursorOk) {
        return -1;
    }
    return n == 0 ? 0 : std::memcmp(mine.data(), theirs.data(), n);
}

bool ByteCursor::readFixed(uint8_t* out, uint64_t n, int32_t* statusWord) const {
    if (status_ != CursorOk || remainingLength() < n) {
        if (statusWord && *statusWord == 0) {
            *statusWord = 1;
        }
        return false;
    }
    for (uint64_t k = 0; k < n; ++k) {
        out[k] = byteAt(k);
    }
    // A page that cannot be delivered (a file that shrank) fails the read like any other
    // read outside the data, so that no caller takes its zeros for values.
    if (status_ != CursorOk) {
        if (statusWord && *statusWord == 0) {
            *statusWord = 1;
        }
        return false;
    }
    return true;
}

uint16_t ByteCursor::readUInt16(bool bigEndian, int32_t* statusWord) const {
    uint8_t bytes[2];
    return readFixed(bytes, 2, statusWord) ? metadata::readUInt16(bytes, bigEndian) : 0;
}

uint32_t ByteCursor::readUInt32(bool bigEndian, int32_t* statusWord) const {
    uint8_t bytes[4];
    return readFixed(bytes, 4, statusWord) ? metadata::readUInt32(bytes, bigEndian) : 0;
}

int16_t ByteCursor::readInt16(bool bigEndian, int32_t* statusWord) const {
    const uint16_t value = readUInt16(bigEndian, statusWord);
    return statusWord && *statusWord != 0 ? 0 : int16_t(value);
}

int32_t ByteCursor::readInt32(bool bigEndian, int32_t* statusWord) const {
    const uint32_t value = readUInt32(bigEndian, statusWord);
    return statusWord && *statusWord != 0 ? 0 : int32_t(value);
}

bool ByteCursor::operator==(const ByteCursor& other) const {
    return array_ == other.array_ && position_ == other.position_;
}

}  // namespace lumo::binary_parse
