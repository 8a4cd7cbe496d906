/*
 * Caches converted colours, one hash table per pair of colour-space codes, sized by constants that
 * Init fills in. A caller gets a table from the factory and calls Convert; after a miss the
 * components are converted in place and Insert stores them under the key and hash kept by that
 * Convert. The tables sit in a static map shared by the counted factories, so a table pointer is
 * valid only while a factory lives.
 */
#include "plugin/rinmoor/src/kernel/ColorTables.h"

#include <cmath>
#include <cstring>

#include "plugin/rinmoor/src/kernel/Exceptions.h"
#include "plugin/rinmoor/src/kernel/Memory.h"

namespace KERNEL {

int cColorTable::colorSpaceArray[kCodes];
int cColorTable::colorSpaceBytesPix[kCodes];
int cColorTable::mappedColorSpaceBytesPix[kCodes];
int cColorTable::colorSpaceBytesPlane[kCodes];

void cColorTable::Init() {
    struct Row {
        int code, space, bytesPix, mapped, bytesPlane;
    };
    static const Row rows[] = {
        {0, 1, 1, 1, 1},  {1, 4, 1, 1, 1},  {2, -1, 3, 3, 0}, {3, 0, 3, 3, 1},  {4, 2, 4, 4, 1},
        {5, 5, 3, 3, 0},  {6, 1, 3, 3, 0},  {7, -1, 0, 0, 0}, {8, 4, 1, 1, 0},  {9, 3, 3, 3, 1},
        {10, 4, 2, 2, 2}, {11, 0, 6, 3, 2}, {12, 3, 6, 3, 2}, {13, 2, 8, 4, 2}, {17, 0, 12, 3, 4},
    };
    // Codes without a row, such as 14, must read as 0, hence the clearing before the rows are
    // written.
    std::memset(colorSpaceArray, 0, sizeof colorSpaceArray);
    std::memset(colorSpaceBytesPix, 0, sizeof colorSpaceBytesPix);
    std::memset(mappedColorSpaceBytesPix, 0, sizeof mappedColorSpaceBytesPix);
    std::memset(colorSpaceBytesPlane, 0, sizeof colorSpaceBytesPlane);
    for (const Row& row : rows) {
        colorSpaceArray[row.code] = row.space;
        colorSpaceBytesPix[row.code] = row.bytesPix;
        // Keys and results are sized by the mapped count: code 13 has 8 bytes per pixel but 4
        // mapped, which fits the four components.
        mappedColorSpaceBytesPix[row.code] = row.mapped;
        colorSpaceBytesPlane[row.code] = row.bytesPlane;
    }
}

// Tries divisors from the integer square root down to 2. Values below 4 skip the loop and count as
// prime, 1 included, so FindNextPrim stops at 1 at the latest.
bool isPrim(int x) {
    for (int d = static_cast<int>(std::sqrt(static_cast<double>(x > 0 ? x : 0))); d >= 2; --d) {
        if (x % d == 0) {
            return false;
        }
    }
    return true;
}

int FindNextPrim(int n) {
    for (int candidate = n; candidate > 0; --candidate) {
        if (isPrim(candidate)) {
            return candidate;
        }
    }
    return 1;
}

cStandardColorTable::cStandardColorTable(unsigned int source, unsigned int destination,
                                         short* components)
    : srcSpace(source), dstSpace(destination) {
    Init();
    // Needs the constants set by Init. Codes 3 and 4 give a 3-byte key and a 3 + 4 = 7 byte entry,
    // so the prime search starts at 1048576 / 7 = 149796.
    keyBytes = static_cast<signed char>(Entry(mappedColorSpaceBytesPix, static_cast<int>(source)));
    entryBytes = static_cast<signed char>(
        keyBytes + Entry(mappedColorSpaceBytesPix, static_cast<int>(destination)));
    size = FindNextPrim(1048576 / (entryBytes > 0 ? entryBytes : 1));
    maxFill = static_cast<std::int64_t>(static_cast<double>(size) * 0.8);
    for (int k = 0; k < 4; ++k) {
        // The table keeps these pointers, so the caller's array must outlive it.
        component[k] = reinterpret_cast<unsigned char*>(components + k);
    }
    while (!mem) {
        try {
            mem = new cMEM(static_cast<unsigned int>(entryBytes * size));
        } catch (cMEMException* refused) {
            delete refused;
            if (size <= 1) {
                throw new cMEMException("could not allocate mem handle", 18, __FILE__);
            }
            // Searching from the refused size itself would return the same prime and retry
            // forever.
            size = FindNextPrim(static_cast<int>(size - 1));
        }
    }
    table = static_cast<unsigned char*>(mem->Lock());
    occupied.assign(static_cast<size_t>(size), false);
    std::memset(table, 0, static_cast<size_t>(entryBytes * size));
}

cStandardColorTable::~cStandardColorTable() {
    delete mem;
}

void cStandardColorTable::Flush() {
    fill = 0;
    std::memset(table, 0, static_cast<size_t>(entryBytes * size));
    occupied.assign(static_cast<size_t>(size), false);
}

unsigned char* cStandardColorTable::Slot(std::int64_t probe) const {
    return table + probe * entryBytes;
}

bool cStandardColorTable::Convert() {
    std::uint64_t key = 0;
    for (int k = 0; k < keyBytes; ++k) {
        // Bytes 1, 2, 3 fold into (1 * 256 + 2) * 256 + 3 = 66051. Bytes above 127 are
        // sign-extended and wrap, which affects only the slots probed, since the stored bytes
        // decide a hit.
        key = key * 256 + static_cast<std::uint64_t>(static_cast<signed char>(*component[k]));
    }
    hash = key % static_cast<std::uint64_t>(size);
    int resultBytes = Entry(mappedColorSpaceBytesPix, static_cast<int>(dstSpace));
    for (int i = 1; i <= probes; ++i) {
        // With size 101 and hash 40 the probes are slots 40, 80, 19 and so on; Insert must walk
        // the same sequence.
        std::int64_t probe =
            static_cast<std::int64_t>((hash * static_cast<std::uint64_t>(i)) % size);
        if (!occupied[static_cast<size_t>(probe)]) {
            continue;
        }
        unsigned char* slot = Slot(probe);
        bool same = true;
        for (int k = 0; k < keyBytes && same; ++k) {
            same = slot[k] == *component[k];
        }
        if (!same) {
            continue;
        }
        for (int j = 0; j < resultBytes; ++j) {
            short* value = reinterpret_cast<short*>(component[j]);
            *value = slot[keyBytes + j];
        }
        return true;
    }
    // The conversion overwrites the components, so the key is saved for Insert.
    for (int k = 0; k < 4; ++k) {
        pendingKey[k] = *component[k];
    }
    return false;
}

// Call it only after a Convert that missed, with no other Convert on this table in between.
void cStandardColorTable::Insert() {
    int resultBytes = Entry(mappedColorSpaceBytesPix, static_cast<int>(dstSpace));
    for (int i = 1; i <= probes; ++i) {
        std::int64_t probe =
            static_cast<std::int64_t>((hash * static_cast<std::uint64_t>(i)) % size);
        if (occupied[static_cast<size_t>(probe)]) {
            continue;
        }
        unsigned char* slot = Slot(probe);
        std::memcpy(slot, pendingKey, static_cast<size_t>(keyBytes));
        for (int j = 0; j < resultBytes; ++j) {
            slot[keyBytes + j] = *component[j];
        }
        occupied[static_cast<size_t>(probe)] = true;
        ++fill;
        return;
    }
    // Reached when all seven probes are taken: the result is not stored, and a table filled beyond
    // maxFill is emptied.
    if (fill > maxFill) {
        Flush();
    }
}

std::map<int, cColorTable*>* cColorTableFactory::tableMap = nullptr;
int cColorTableFactory::__count__ = 0;

cColorTableFactory::cColorTableFactory() {
    if (!tableMap) {
        tableMap = new std::map<int, cColorTable*>;
    }
    ++__count__;
}

cColorTableFactory::~cColorTableFactory() {
    if (--__count__ != 0) {
        return;
    }
    for (auto& entry : *tableMap) {
        delete entry.second;
    }
    delete tableMap;
    tableMap = nullptr;
}

cColorTable* cColorTableFactory::GetNewTable(unsigned int source, unsigned int destination,
                                             short* components) {
    // Codes 3 and 4 give 3 * 256 + 4 = 772; keys stay distinct while destination is below 256.
    int key = static_cast<int>((source << 8) + destination);
    auto found = tableMap->find(key);
    if (found != tableMap->end()) {
        return found->second;
    }
    cColorTable* table = NewTable(source, destination, components);
    (*tableMap)[key] = table;
    return table;
}

cColorTable* cColorTableFactory::NewTable(unsigned int source, unsigned int destination,
                                          short* components) {
    if (source == 9 || destination == 9) {
        return new cDummyColorTable;
    }
    return new cStandardColorTable(source, destination, components);
}

}  // namespace KERNEL
