/*
 * Keeps the source pixels readable while the document is overwritten in place. willWrite has to
 * run before the rows change: it marks them and, without bands, copies them aside. For each row,
 * row() then chooses the document while the row is unmarked, and otherwise the kept copy or a band
 * read again through a small cache. willRead announces the coming range, which sets how far that
 * cache may grow and which bands victim spares. Row ranges exclude their end.
 */
#include "host/run/SourceRows.h"

#include <algorithm>
#include <cstring>

namespace orvane::host {

// The document is held by reference, so it must outlive this object and keep its height, for which
// `_written` has one flag per row.
SourceRows::SourceRows(const HostImage& document, std::unique_ptr<SourceBands> bands)
    : _document(document),
      _bands(std::move(bands)),
      _written(static_cast<std::size_t>(document.height()), false) {}

SourceRows::~SourceRows() = default;

// Marks are never cleared, so a row handed out again is not copied a second time, when it may
// already hold output. With rows 3 and 4 marked, a call for 2 to 6 copies row 2 and row 5 as two
// separate runs.
void SourceRows::willWrite(std::int64_t top, std::int64_t bottom) {
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, _document.height());
    // Made once, at full size, so that a row has the same index in the copy as in the document.
    if (!_bands && _kept.height() == 0 && top < bottom) {
        _kept = HostImage(_document.width(), _document.height(), _document.planes(),
                          _document.bytesPerSample(), _document.layout());
    }
    for (std::int64_t y = top; y < bottom;) {
        if (_written[y]) {
            ++y;
            continue;
        }
        const std::int64_t first = y;
        for (; y < bottom && !_written[y]; ++y) {
            _written[y] = true;
        }
        if (!_bands) {
            keep(first, y);
        }
    }
}

void SourceRows::keep(std::int64_t first, std::int64_t end) {
    const bool interleaved = _document.layout() == Layout::Interleaved;
    // Interleaved rows hold all planes together and need one copy. Otherwise each plane has its
    // own row: 100 columns of 2 bytes make 200 bytes, copied once per plane.
    const auto rowBytes = static_cast<std::size_t>(interleaved ? _document.rowBytes()
                                                               : std::int64_t(_document.width()) *
                                                                     _document.bytesPerSample());
    const int planes = interleaved ? 1 : _document.planes();
    forRowBands(end - first, [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t y = first + from; y < first + to; ++y) {
            for (int p = 0; p < planes; ++p) {
                std::memcpy(_kept.at(0, y, p), _document.at(0, y, p), rowBytes);
            }
        }
    });
}

// An empty range, also one emptied by the clamping, counts as unchanged.
bool SourceRows::unchanged(std::int64_t top, std::int64_t bottom) const {
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, _document.height());
    for (std::int64_t y = top; y < bottom; ++y) {
        if (_written[y]) {
            return false;
        }
    }
    return true;
}

void SourceRows::willRead(std::int64_t top, std::int64_t bottom) {
    if (!_bands) {
        return;
    }
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, _document.height());
    const std::int64_t bandRows = _bands->bandRows();
    // With 64 rows to a band, rows 100 to 200 give 100 / 64 = 1 and 199 / 64 + 1 = 4, so bands 1
    // to 3 are wanted. An empty range wants none.
    _wantedFirst = static_cast<std::int32_t>(top / bandRows);
    _wantedEnd =
        top < bottom ? static_cast<std::int32_t>((bottom - 1) / bandRows + 1) : _wantedFirst;
    // Bands a former, larger request kept that this one will not read are given back.
    const std::size_t keep =
        std::max<std::size_t>(kCachedBands, std::size_t(_wantedEnd - _wantedFirst));
    while (_cache.size() > keep) {
        // A slot whose read failed has band -1, which is never wanted, so it can be dropped here
        // as well.
        auto drop = std::find_if(_cache.begin(), _cache.end(),
                                 [this](const CachedBand& c) { return !wanted(c.band); });
        if (drop == _cache.end()) {
            break;
        }
        _cache.erase(drop);
    }
}

SourceRows::CachedBand& SourceRows::victim() {
    const std::size_t capacity = std::max(kCachedBands, std::size_t(_wantedEnd - _wantedFirst));
    if (_cache.size() < capacity) {
        return _cache.emplace_back();
    }
    // The least recently used band, one that the rows about to be read do not need first.
    return *std::min_element(_cache.begin(), _cache.end(),
                             [this](const CachedBand& a, const CachedBand& b) {
                                 // With bands 4 and 5 wanted and a full cache of 1 (use 7), 2 (use
                                 // 9), 4 (use 3) and 5 (use 8), band 1 is given up: 4 is older but
                                 // wanted.
                                 if (wanted(a.band) != wanted(b.band)) {
                                     return !wanted(a.band);
                                 }
                                 return a.lastUse < b.lastUse;
                             });
}

// `y` is not checked and must lie within the document.
const std::uint8_t* SourceRows::row(std::int64_t y, int plane) {
    if (!_written[y]) {
        return _document.at(0, y, plane);
    }
    if (!_bands) {
        return _kept.at(0, y, plane);
    }
    const std::int32_t bandRows = _bands->bandRows();
    const auto band = static_cast<std::int32_t>(y / bandRows);
    for (CachedBand& cached : _cache) {
        if (cached.band == band) {
            cached.lastUse = ++_uses;
            return cached.rows.at(0, y - std::int64_t(band) * bandRows, plane);
        }
    }
    CachedBand& slot = victim();
    // The last band may be short: of 130 rows in bands of 64, band 2 has min(64, 130 - 128) = 2.
    const std::int64_t rows =
        std::min<std::int64_t>(bandRows, _document.height() - std::int64_t(band) * bandRows);
    // Cleared before the read, so that if readBand throws, the slot does not pass for its former
    // band with half-replaced pixels.
    slot.band = -1;
    if (slot.rows.height() != rows) {
        slot.rows = HostImage(_document.width(), static_cast<std::int32_t>(rows),
                              _document.planes(), _document.bytesPerSample(), _document.layout());
    }
    _bands->readBand(band, slot.rows);
    slot.band = band;
    slot.lastUse = ++_uses;
    return slot.rows.at(0, y - std::int64_t(band) * bandRows, plane);
}

}  // namespace orvane::host
