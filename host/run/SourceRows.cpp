#include "host/run/SourceRows.h"

#include <algorithm>
#include <cstring>

namespace orvane::host {

SourceRows::SourceRows(const HostImage& document, std::unique_ptr<SourceBands> bands)
    : _document(document),
      _bands(std::move(bands)),
      _written(static_cast<std::size_t>(document.height()), false) {
    if (!_bands) {
        _kept.resize(static_cast<std::size_t>(document.height()));
    }
}

SourceRows::~SourceRows() = default;

void SourceRows::willWrite(std::int64_t top, std::int64_t bottom) {
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, _document.height());
    const std::int64_t rowBytes =
        _document.layout() == Layout::Interleaved
            ? _document.rowBytes()
            : std::int64_t(_document.width()) * _document.bytesPerSample();
    for (std::int64_t y = top; y < bottom; ++y) {
        if (_written[y]) {
            continue;
        }
        _written[y] = true;
        if (_bands) {
            continue;
        }
        auto kept = std::make_unique<HostImage>(_document.width(), 1, _document.planes(),
                                                _document.bytesPerSample(), _document.layout());
        const int planes = _document.layout() == Layout::Interleaved ? 1 : _document.planes();
        for (int p = 0; p < planes; ++p) {
            std::memcpy(kept->at(0, 0, p), _document.at(0, y, p),
                        static_cast<std::size_t>(rowBytes));
        }
        _kept[y] = std::move(kept);
    }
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
        return _kept[y]->at(0, 0, plane);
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
