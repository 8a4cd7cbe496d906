#include "host/run/SourceRows.h"

#include <algorithm>
#include <cstring>

namespace orvane::host {

SourceRows::SourceRows(const HostImage& document, std::unique_ptr<SourceBands> bands)
    : _document(document),
      _bands(std::move(bands)),
      _written(static_cast<std::size_t>(document.height()), false) {}

SourceRows::~SourceRows() = default;

void SourceRows::willWrite(std::int64_t top, std::int64_t bottom) {
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, _document.height());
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

const std::uint8_t* SourceRows::row(std::int64_t y, int plane) {
    if (!_written[y]) {
        return _document.at(0, y, plane);
    }
    if (!_bands) {
        return _kept.at(0, y, plane);
    }
    const std::int32_t bandRows = _bands->bandRows();
    const auto band = static_cast<std::int32_t>(y / bandRows);
    for (const CachedBand& cached : _cache) {
        if (cached.band == band) {
            return cached.rows.at(0, y - std::int64_t(band) * bandRows, plane);
        }
    }
    CachedBand& victim = _cache[_nextVictim];
    _nextVictim = (_nextVictim + 1) % kCachedBands;
    const std::int64_t rows =
        std::min<std::int64_t>(bandRows, _document.height() - std::int64_t(band) * bandRows);
    victim.band = -1;
    if (victim.rows.height() != rows) {
        victim.rows = HostImage(_document.width(), static_cast<std::int32_t>(rows),
                                _document.planes(), _document.bytesPerSample(), _document.layout());
    }
    _bands->readBand(band, victim.rows);
    victim.band = band;
    return victim.rows.at(0, y - std::int64_t(band) * bandRows, plane);
}

}  // namespace orvane::host
