#pragma once

#include <cstdint>
#include <memory>

namespace lumo::binary_parse {

// A source of bytes split into pages of `pageSize()` bytes (the last page holds the rest).
// `getPage` hands out the first and one-past-last byte of a page and, in `pageHolder`,
// whatever keeps that memory alive while a cursor reads it (empty when nothing needs
// keeping). A page that cannot be delivered whole comes back shorter, or empty.
class PagedByteArray {
public:
    virtual ~PagedByteArray() {}
    virtual uint64_t length() const = 0;
    virtual uint64_t pageSize() const = 0;
    virtual void getPage(uint64_t pageIndex, const uint8_t** begin, const uint8_t** end,
                         std::shared_ptr<const void>* pageHolder) const = 0;
};

}  // namespace lumo::binary_parse
