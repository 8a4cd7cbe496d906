#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/image/HostImage.h"

namespace orvane::host {

/// Where bands of the unchanged document come from again once the plug-in has written over
/// them in the document (the input file, read band by band).
class SourceBands {
public:
    virtual ~SourceBands() = default;
    virtual std::int32_t bandRows() const = 0;
    /// Fills `into` (`bandRows()` rows, fewer at the bottom, in the document's layout) with
    /// band `band` in host samples.
    virtual void readBand(std::int32_t band, HostImage& into) = 0;
};

/// The unchanged document beside the result, holding one image between them: the plug-in
/// writes its result into the document itself, and the source pixels of the rows it was
/// handed for output come either from `SourceBands` or, without one, from copies kept before
/// the rows were handed out. Used on the entry thread only.
class SourceRows {
public:
    SourceRows(const HostImage& document, std::unique_ptr<SourceBands> bands);
    ~SourceRows();

    const HostImage& document() const { return _document; }
    /// Rows from `top` to `bottom` are handed out for output and may change from now on.
    void willWrite(std::int64_t top, std::int64_t bottom);
    /// Whether none of the rows from `top` to `bottom` was handed out for output.
    bool unchanged(std::int64_t top, std::int64_t bottom) const;
    /// Rows from `top` to `bottom` are about to be read: the bands read again for them stay
    /// at hand until a later request moves past them, so that requests side by side across
    /// the same rows read and convert each band once.
    void willRead(std::int64_t top, std::int64_t bottom);
    /// The source samples of plane `plane` of row `y` from column 0 on, the document's
    /// `columnBytes()` apart. Valid until the next call.
    const std::uint8_t* row(std::int64_t y, int plane);
    /// The source sample of plane `plane` at column `x` of row `y`. Valid until the next call.
    const std::uint8_t* at(std::int64_t x, std::int64_t y, int plane) {
        return row(y, plane) + x * _document.columnBytes();
    }

private:
    struct CachedBand {
        std::int32_t band = -1;
        std::uint64_t lastUse = 0;
        HostImage rows;
    };
    // Bands kept at least, beside those of the rows about to be read.
    static constexpr std::size_t kCachedBands = 4;

    /// Copies rows `first` to `end` of the document into `_kept`.
    void keep(std::int64_t first, std::int64_t end);
    bool wanted(std::int32_t band) const { return band >= _wantedFirst && band < _wantedEnd; }
    /// The slot a band not at hand is read into.
    CachedBand& victim();

    const HostImage& _document;
    std::unique_ptr<SourceBands> _bands;
    std::vector<bool> _written;
    // Without SourceBands: the document's shape, made on the first write; only the pages of
    // the rows copied into it are ever touched.
    HostImage _kept;
    std::vector<CachedBand> _cache;
    std::uint64_t _uses = 0;
    // The bands of the rows about to be read: never evicted for another band.
    std::int32_t _wantedFirst = 0;
    std::int32_t _wantedEnd = 0;
};

}  // namespace orvane::host
