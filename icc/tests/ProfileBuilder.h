#pragma once

// Small hand-made profiles for the reader's tests: a header, a tag table and elements.

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {
namespace icc {
namespace testing {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& bytes, uint32_t value);
void put16(Bytes& bytes, uint16_t value);
void set32(Bytes& bytes, size_t offset, uint32_t value);
uint32_t fixed(double value);

struct Tag {
    std::string signature;
    Bytes element;
};

// A profile of the tags in order (elements 4-byte aligned), with its header's length set.
// A tag whose element is empty shares the element of the tag before it.
Bytes buildProfile(const std::vector<Tag>& tags, const char* colorSpace = "RGB ",
                   const char* connectionSpace = "XYZ ");

Bytes descElement(const std::string& text);  // version 2 'desc'
Bytes mlucElement(const std::string& text);  // one "en" record, UTF-16
Bytes xyzElement(double x, double y, double z);
Bytes curvElement(const std::vector<uint16_t>& entries);
Bytes paraElement(uint16_t type, const std::vector<double>& parameters);
// A 16-bit lookup element of 3 channels: identity input and output tables of two entries and
// a grid of `grid` points mapping each node to itself.
Bytes mft2Element(uint8_t grid);
// A-to-B / B-to-A element of identity curves around a `grid`-point identity grid.
Bytes abElement(const char* type, uint8_t grid, uint8_t precision = 2, bool withGrid = true);

// An sRGB-like matrix/curve profile over XYZ.
std::vector<Tag> matrixProfileTags(const std::string& description = "matrix");

}  // namespace testing
}  // namespace icc
}  // namespace lumo
