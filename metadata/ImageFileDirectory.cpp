/*
 * Keeps the entries of one image file directory as raw bytes by tag and decodes them when asked.
 * Each typed getter finds the entry, checks that its type is acceptable and, for numbers, runs
 * decodeElements over a cursor on the stored bytes in the directory's byte order. The getters for
 * a single number build on those for vectors. They return false for a missing tag, a wrong type or
 * a failed decode, and then leave the output as it was.
 */
#include "metadata/ImageFileDirectory.h"

#include <type_traits>

#include "metadata/ByteCursor.h"

namespace lumo::binary_parse {

namespace {

bool accepts(const ImageFileDirectory::Entry& entry, std::initializer_list<uint32_t> types) {
    for (uint32_t type : types) {
        if (entry.type == type) {
            return true;
        }
    }
    return false;
}

// Decodes the `count` elements of an entry with `read(cursor at element k, status)`,
// which returns false to give up at once (a zero denominator). All reads share one
// status word; decoding stops at the first failure.
template <class T, class Read>
bool decodeElements(const ImageFileDirectory::Entry& entry, uint32_t elementSize, Read read,
                    std::vector<T>* out) {
    const ByteCursor bytes(entry.value.data(), entry.value.size());
    std::vector<T> values;
    int32_t status = 0;
    // The count comes from the file and may exceed the stored bytes; the first read past their end
    // sets the status and stops the loop.
    for (uint64_t k = 0; k < entry.count && status == 0; ++k) {
        ByteCursor element(bytes);
        // Every element is reached from the start of the value: element 3 of a rational list is at
        // byte 24.
        element.advance(k * elementSize);
        T value{};
        if (!read(element, &status, &value)) {
            return false;
        }
        values.push_back(value);
    }
    if (status != 0) {
        return false;
    }
    *out = std::move(values);
    return true;
}

// Rationals, or the integers of the 16- and 32-bit types with denominator 1; signed
// or unsigned as the rational type's numerator is.
template <class R>
bool decodeRationals(const ImageFileDirectory::Entry& entry, bool big, uint32_t shortType,
                     uint32_t longType, std::vector<R>* out) {
    using Value = decltype(R::numerator);
    // The numerator's type decides at compile time whether the bits are read as signed: 0xFFFF is
    // -1 for a SignedRational and 65535 for a Rational.
    auto read16 = [big](const ByteCursor& c, int32_t* status) -> Value {
        if constexpr (std::is_signed_v<Value>) {
            return c.readInt16(big, status);
        } else {
            return c.readUInt16(big, status);
        }
    };
    auto read32 = [big](const ByteCursor& c, int32_t* status) -> Value {
        if constexpr (std::is_signed_v<Value>) {
            return c.readInt32(big, status);
        } else {
            return c.readUInt32(big, status);
        }
    };
    const uint32_t type = entry.type;
    return decodeElements<R>(
        entry, sizeOfType(type),
        [&](const ByteCursor& c, int32_t* status, R* value) {
            // A plain integer becomes a fraction over 1, so a SHORT of 300 gives 300/1.
            if (type == shortType || type == longType) {
                *value = {type == shortType ? read16(c, status) : read32(c, status), 1};
                return true;
            }
            // A rational is eight bytes, the numerator first and the denominator four bytes after
            // it.
            ByteCursor denominator(c);
            denominator.advance(4);
            *value = {read32(c, status), read32(denominator, status)};
            // Gives up on a zero denominator only when both reads worked; after a failed read the
            // zero means nothing, and the shared status reports the failure.
            return *status != 0 || value->denominator != 0;
        },
        out);
}

template <class T>
bool single(bool ok, std::vector<T>& values, T* out) {
    // An entry with no value or with several is refused rather than cut down to its first.
    if (!ok || values.size() != 1) {
        return false;
    }
    *out = values[0];
    return true;
}

}  // namespace

uint32_t sizeOfType(uint32_t type, bool* ok) {
    // Indexed by the type number, with slot 0 as a filler: type 3 takes 2 bytes, type 5 takes 8
    // and type 13 takes 4.
    static const uint32_t s_sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    if (type >= 1 && type <= 13) {
        return s_sizes[type];
    }
    // `ok` is written only on failure, so the caller has to set it to true beforehand.
    if (ok) {
        *ok = false;
    }
    return 0;
}

void ImageFileDirectory::addEntry(uint32_t tag, uint32_t type, uint32_t count, uint32_t offset,
                                  std::vector<uint8_t> bytes) {
    // A repeated tag overwrites the earlier entry but is listed again in tagOrder_, which can
    // therefore hold more tags than there are entries.
    Entry& entry = entries_[tag];
    entry.type = type;
    entry.count = count;
    entry.offset = offset;
    entry.value = std::move(bytes);
    tagOrder_.push_back(tag);
}

void ImageFileDirectory::addSubDirectory(const ImageFileDirectory& directory) {
    subDirectories_.push_back(directory);
}

bool ImageFileDirectory::has(uint32_t tag) const {
    return entries_.count(tag) != 0;
}

const ImageFileDirectory::Entry* ImageFileDirectory::find(uint32_t tag) const {
    const auto it = entries_.find(tag);
    return it == entries_.end() ? nullptr : &it->second;
}

// Requires exactly the given type. The length is that of the stored bytes, not the entry's count,
// which counts elements.
bool ImageFileDirectory::offsetAndLength(uint32_t tag, uint32_t type, uint32_t* offset,
                                         uint32_t* length) const {
    const Entry* entry = find(tag);
    if (!entry || entry->type != type) {
        return false;
    }
    *offset = entry->offset;
    *length = uint32_t(entry->value.size());
    return true;
}

bool ImageFileDirectory::getBytes(uint32_t tag, std::vector<uint8_t>* out) const {
    const Entry* entry = find(tag);
    if (!entry || !accepts(*entry, {TiffByte, TiffUndefined})) {
        return false;
    }
    *out = entry->value;
    return true;
}

bool ImageFileDirectory::getString(uint32_t tag, std::string* out) const {
    const Entry* entry = find(tag);
    if (!entry || !accepts(*entry, {TiffAscii})) {
        return false;
    }
    // Takes all the bytes, so a terminating zero in the file becomes part of the string.
    out->assign(entry->value.begin(), entry->value.end());
    return true;
}

bool ImageFileDirectory::getUnsignedVector(uint32_t tag, std::vector<uint32_t>* out) const {
    const Entry* entry = find(tag);
    if (!entry || !accepts(*entry, {TiffShort, TiffLong})) {
        return false;
    }
    const bool big = byteOrder_ == 1;
    const bool isShort = entry->type == TiffShort;
    // The element size has to match the read chosen in the lambda: two bytes for SHORT, four for
    // LONG.
    return decodeElements<uint32_t>(
        *entry, isShort ? 2 : 4,
        [&](const ByteCursor& c, int32_t* status, uint32_t* value) {
            *value = isShort ? c.readUInt16(big, status) : c.readUInt32(big, status);
            return true;
        },
        out);
}

bool ImageFileDirectory::getUnsigned(uint32_t tag, uint32_t* out) const {
    std::vector<uint32_t> values;
    // `values` is passed by reference, so single sees it after the getter has filled it, whatever
    // the order in which the arguments are evaluated.
    return single(getUnsignedVector(tag, &values), values, out);
}

bool ImageFileDirectory::getRationalVector(uint32_t tag,
                                           std::vector<metadata::Rational>* out) const {
    const Entry* entry = find(tag);
    // Integer entries are accepted as well, since some values may be stored either way;
    // decodeRationals gives them the denominator 1.
    if (!entry || !accepts(*entry, {TiffShort, TiffLong, TiffRational})) {
        return false;
    }
    return decodeRationals(*entry, byteOrder_ == 1, TiffShort, TiffLong, out);
}

bool ImageFileDirectory::getRational(uint32_t tag, metadata::Rational* out) const {
    std::vector<metadata::Rational> values;
    return single(getRationalVector(tag, &values), values, out);
}

bool ImageFileDirectory::getSignedRationalVector(uint32_t tag,
                                                 std::vector<metadata::SignedRational>* out) const {
    const Entry* entry = find(tag);
    // Only the signed types are accepted here; an unsigned entry under the same tag has to be read
    // with getRationalVector.
    if (!entry || !accepts(*entry, {TiffSShort, TiffSLong, TiffSRational})) {
        return false;
    }
    return decodeRationals(*entry, byteOrder_ == 1, TiffSShort, TiffSLong, out);
}

bool ImageFileDirectory::getSignedRational(uint32_t tag, metadata::SignedRational* out) const {
    std::vector<metadata::SignedRational> values;
    return single(getSignedRationalVector(tag, &values), values, out);
}

}  // namespace lumo::binary_parse
