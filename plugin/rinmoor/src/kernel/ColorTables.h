#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace KERNEL {

class cMEM;

// Converts four 16-bit components in place (values 0-255 are 8-bit colour values); the
// host hands one out per pair of colour-space codes.
class cColorConversion {
public:
    virtual ~cColorConversion() = default;
    virtual void Convert() = 0;
    virtual short* Data() = 0;
    virtual void Set(unsigned int source, unsigned int destination) = 0;
};

// A cache of converted 8-bit colours of one pair of colour spaces, and the per-space
// constants indexed by colour-space code (the host's image modes, and 17 for RGB with
// 4-byte samples).
class cColorTable {
public:
    static constexpr int kCodes = 20;
    static int colorSpaceArray[kCodes];
    static int colorSpaceBytesPix[kCodes];
    static int mappedColorSpaceBytesPix[kCodes];
    static int colorSpaceBytesPlane[kCodes];
    static void Init();
    // The table entry of a code, 0 for codes outside it.
    static int Entry(const int* table, int code) {
        return code >= 0 && code < kCodes ? table[code] : 0;
    }

    virtual ~cColorTable() = default;
    // On a hit replaces the components by the cached result.
    virtual bool Convert() = 0;
    // Stores the current components as the result of the last missed lookup.
    virtual void Insert() = 0;
};

// The cache of pairs involving Lab: never hits.
class cDummyColorTable : public cColorTable {
public:
    bool Convert() override { return false; }
    void Insert() override {}
};

// An open-addressed table of prime size with up to seven probes per key (h, 2h, ... 7h).
// Occupied slots are marked apart from their bytes, so that an all-zero key (RGB black) is
// told from a slot never written.
class cStandardColorTable : public cColorTable {
public:
    cStandardColorTable(unsigned int source, unsigned int destination, short* components);
    ~cStandardColorTable() override;
    cStandardColorTable(const cStandardColorTable&) = delete;
    cStandardColorTable& operator=(const cStandardColorTable&) = delete;

    bool Convert() override;
    void Insert() override;
    void Flush();

    std::int64_t Size() const { return size; }
    std::int64_t MaxFill() const { return maxFill; }
    std::int64_t Fill() const { return fill; }
    int KeyBytes() const { return keyBytes; }
    int EntryBytes() const { return entryBytes; }

private:
    unsigned char* Slot(std::int64_t probe) const;

    unsigned char* table = nullptr;
    cMEM* mem = nullptr;
    signed char keyBytes;
    signed char entryBytes;
    signed char probes = 7;
    std::int64_t size;
    unsigned char* component[4];
    unsigned char pendingKey[4] = {0, 0, 0, 0};
    std::int64_t maxFill;
    std::int64_t fill = 0;
    unsigned int srcSpace;
    unsigned int dstSpace;
    std::uint64_t hash = 0;
    std::vector<bool> occupied;
};

// Hands out one cache per pair of colour spaces, shared by every factory alive; the last
// factory destroyed deletes them.
class cColorTableFactory {
public:
    cColorTableFactory();
    virtual ~cColorTableFactory();
    cColorTableFactory(const cColorTableFactory&) = delete;
    cColorTableFactory& operator=(const cColorTableFactory&) = delete;

    // `components` is used only when the cache is created.
    virtual cColorTable* GetNewTable(unsigned int source, unsigned int destination,
                                     short* components);
    virtual cColorTable* NewTable(unsigned int source, unsigned int destination, short* components);

    static int Count() { return __count__; }

private:
    static std::map<int, cColorTable*>* tableMap;
    static int __count__;
};

bool isPrim(int x);
// The largest prime from n downwards; 1 when n is 0 or less.
int FindNextPrim(int n);

}  // namespace KERNEL
