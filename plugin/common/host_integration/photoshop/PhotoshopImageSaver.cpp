/*
 * Streams rendered RGB tiles either into the host's output buffer or into a result file, where
 * `_file` being 0 marks host mode. The constructor fixes the mode, the sample depths and an
 * optional color cube. `save` starts the request and sleeps on `_condition` while `onTile`
 * receives tiles and hands them to `writeTile`, which crops, converts and delivers them row by
 * row. Failures inside the callback are only noted in members guarded by `_mutex`, and `save`
 * turns them into exceptions once the wait is over. `close` waits for `_runDone` before it
 * releases the file and the cube.
 */
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "icc/CreateColorCube.h"
#include "icc/LinearProfile.h"
#include "icc/Transform.h"
#include "imaging/ImagingException.h"
#include "imaging/RawImageStorage.h"
#include "imgio/ImageIOException.h"
#include "imgio/SaveRequest.h"
#include "plugin/common/host_integration/photoshop/PhotoshopAdvanceException.h"
#include "plugin/common/host_integration/photoshop/filter/HostSamples.h"

namespace lumo::photoshop {

namespace {

using imaging::ComputedTileInfo;
using imaging::RawImageStorage;
using Lock = thread::ScopedLock<thread::Mutex>;

const math::GenVec<int, 3> kCubeSize(65, 65, 65);

// Appends the low byte first whatever the machine's byte order, so 258 becomes 02 01 00 00. The
// unsigned copy keeps the shifts well defined for negative values.
void put32(std::vector<uint8_t>& bytes, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// The rows of a tile's storage in the format PF, or null.
template <imaging::RawPixelFormat PF>
RawImageStorage::DataPtr<PF> rowsOf(const imaging::ImageTile& tile) {
    const auto storage = tile.getStorage<RawImageStorage>();
    if (!storage) {
        return {};
    }
    RawImageStorage::DataPtr<PF> data = storage->template getData<PF>();
    // Storage smaller than the tile claims to be counts as missing, so callers need only test for
    // null before they index rows.
    if (!data || data->width() < tile.width() || data->height() < tile.height()) {
        return {};
    }
    return data;
}

// A row of RGB samples of `Depth` bytes into the host's pixels at its column and plane steps.
template <int Depth>
void scatterRow(const uint8_t* from, size_t samples, uint8_t* to, int32_t column, int32_t plane) {
    // `i` counts samples, not bytes: with a Depth of 2, i = 3 and c = 1 read from byte 8, the
    // green sample of the second pixel. memcpy is used because the host's pointer need not be
    // aligned for the sample type.
    for (size_t i = 0; i < samples; i += 3, to += column) {
        for (int c = 0; c < 3; ++c) {
            std::memcpy(to + static_cast<int64_t>(c) * plane, from + (i + c) * Depth, Depth);
        }
    }
}

}  // namespace

PhotoshopImageSaver::PhotoshopImageSaver(const plugin_common::ImageLoadResult::Ptr& image,
                                         const PhotoshopFilterRecord::Ptr& record,
                                         imaging::RawPixelFormat format, int fileDepth)
    : _image(image),
      _tileOffset(image->image->tileOffset()),
      _layout(image->image->tileLayout()),
      filterRecord(record) {
    const imaging::RawPixelFormat own = format != 0 ? format : image->image->pixelFormat();
    _depth = static_cast<int>(RAW_PF_EXTRACT_BITS(own)) / 8;
    if (filterRecord) {
        _psDepth = filterRecord->bytesPerSample();
        // Only 16-bit tiles going to a 32-bit document pass through a cube here. If either profile
        // is absent, `writeTile` just scales the values.
        if (_psDepth == 4 && _depth == 2 && image->colorProfile) {
            const icc::ColorProfile::Ptr host = filterRecord->colorProfile();
            if (host) {
                _colorCube = icc::createColorCube(image->colorProfile, host, kCubeSize);
            }
        }
        // Host mode ends here with `_file` still 0, which the other methods test to tell the two
        // modes apart.
        return;
    }
    _psDepth = fileDepth != 0 ? fileDepth : _depth;
    if (_depth != 2 && _psDepth != _depth) {
        // 8-bit and float tiles are written as they are: the header must say so.
        LUMO_FAIL("_depth == _psDepth");
        _psDepth = _depth;
    }
    if (_psDepth == 4 && _depth == 2 && image->colorProfile) {
        // File mode has no host record to ask for a profile, so the target is derived from the
        // image's own profile.
        _colorCube = icc::createColorCube(image->colorProfile,
                                          icc::makeLinearProfile(image->colorProfile), kCubeSize);
    }
    _file = ::open(image->fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (_file < 0) {
        _file = 0;
        // The reason is taken before logging, since the log call may change errno.
        const std::string reason = std::strerror(errno);
        LUMO_LOGF(ERROR, "The result file '%*' cannot be created: %*") % image->fileName %
            text::FastString<char>(reason);
        throw imgio::ImageIOException("The result file '" + std::string(image->fileName.c_str()) +
                                      "' cannot be created: " + reason);
    }
    const math::Vec2i size = image->image->size();
    std::vector<uint8_t> header;
    put32(header, size.x);
    put32(header, size.y);
    put32(header, _psDepth);
    // A failed header write does not throw here; it sets `_writeFailed`, which `save` reports
    // later.
    writeFile(header.data(), header.size());
}

PhotoshopImageSaver::~PhotoshopImageSaver() {
    close();
}

void PhotoshopImageSaver::close() {
    {
        Lock lock(_mutex);
        // `_runDone` starts out true, so closing an object that never ran a save does not wait.
        while (!_runDone) {
            if (!_condition.timedWait(lock, 0.1)) {
                // Keep OpenGL work going when this is the OpenGL thread.
                lock.unlock();
                thread::JobDispatcher::getDefault()->waitForJobs();
                lock.lock();
            }
        }
    }
    if (_file != 0) {
        ::close(_file);
        // Zero makes a second call, such as the destructor's after an explicit close, skip the
        // descriptor. No file-mode save may follow, because 0 would then read as host mode.
        _file = 0;
    }
    _colorCube.reset();
}

// Loops because write may take fewer bytes than offered. `_writeFailed` is sticky: after one
// failure each later call returns without touching the file.
void PhotoshopImageSaver::writeFile(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (length > 0 && !_writeFailed) {
        const ssize_t written = ::write(_file, bytes, std::min<size_t>(length, 65536));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 counts as a failure too, otherwise the loop could spin without progress.
        if (written <= 0) {
            _writeFailed = true;
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

// An object serves a single save, because the result flags and `_tilesDelivered` are not reset
// here.
void PhotoshopImageSaver::save(const imaging::ProgressCallback& progress) {
    {
        Lock lock(_mutex);
        _runDone = false;
    }
    {
        // The scope lives in an inner block so that it ends before `_runDone` is set; its callback
        // captures `this`, which `close` may let go after that.
        const imgio::SaveCachingScope scope(
            *_image->image, [this](const ComputedTileInfo& info) { onTile(info); }, progress);
        const util::SharedPtr<imaging::RequestHandle>& request = scope.request();
        bool cancelNow = false;
        {
            // Publishing the request and reading the flag under one lock closes the gap with
            // `cancel`: an earlier cancel is seen here, a later one finds `_request`.
            Lock lock(_mutex);
            _request = request;
            cancelNow = _cancelRequested;
        }
        // Outside the lock: a cancelled request reports its end at once.
        if (cancelNow) {
            request->cancel();
        }
        Lock lock(_mutex);
        while (_running && !_finished) {
            _condition.wait(lock);
        }
    }
    Lock lock(_mutex);
    _runDone = true;
    _condition.notify_all();
    // The order sets which error wins: host, engine, file, then an incomplete run. A refusal does
    // not stop the request, so later tiles are still tried.
    if (_advanceError != 0) {
        throw plugin_common::PhotoshopAdvanceException(_advanceError);
    }
    if (_engineFailed) {
        throw imaging::ImagingException(static_cast<uint32_t>(_engineCode), _engineMessage, "");
    }
    if (_writeFailed) {
        throw imgio::ImageIOException("The result file '" + std::string(_image->fileName.c_str()) +
                                      "' could not be written whole");
    }
    // Widened before multiplying so that a large layout cannot overflow int.
    const int64_t tiles = int64_t(_layout.tileCount.x) * _layout.tileCount.y;
    if (_cancelled || !_finished || _tilesDelivered < tiles) {
        // Part of the image is in the document: the run must not end as if it had succeeded.
        throw plugin_common::PhotoshopAdvanceException(-128);
    }
}

void PhotoshopImageSaver::cancel() {
    util::SharedPtr<imaging::RequestHandle> request;
    {
        Lock lock(_mutex);
        _cancelRequested = true;
        request = _request;
    }
    // Called after the lock is released, because the end of the request is reported through
    // `onTile`, which takes the same mutex.
    if (request) {
        request->cancel();
    }
}

void PhotoshopImageSaver::onTile(const ComputedTileInfo& info) {
    // Held for the whole tile, since `_out`, its strides and the file position are shared from one
    // tile to the next.
    Lock lock(_mutex);
    if (info.kind == ComputedTileInfo::RequestDone) {
        if (info.status != ComputedTileInfo::Success) {
            _running = false;
            _cancelled = _cancelled || info.status == ComputedTileInfo::Canceled;
            if (info.status == ComputedTileInfo::Failed) {
                _engineFailed = true;
                _engineCode = info.errorCode;
                _engineMessage = std::string(info.errorMessage.c_str());
            }
        }
        _finished = true;
        _condition.notify_all();
        return;
    }
    // Other kinds wake `save` without setting `_finished`; if it is still false there, the run
    // counts as incomplete.
    if (info.kind != ComputedTileInfo::TileReady) {
        _running = false;
        _condition.notify_all();
        return;
    }
    // Reports for another source are left uncounted, so they cannot fill up the total that `save`
    // checks.
    if (info.source != _image->image->source()) {
        return;
    }
    if (!info.tile || !info.tile->valid()) {
        LUMO_FAIL("cti.tile && cti.tile->valid()");
        return;
    }
    // Makes the engine's tile index zero-based: position (5, 3) with offset (4, 2) is tile (1, 1)
    // of the layout.
    const math::Vec2i position = info.pos - _tileOffset;
    // Counted before writing, so a refused tile still counts; its failure is tracked by its own
    // member.
    ++_tilesDelivered;
    writeTile(*info.tile, position.x, position.y);
}

bool PhotoshopImageSaver::hostRows(const math::Recti& rect) {
    const math::Recti filter = filterRecord->filterRect();
    // Moves image coordinates to where the filter area lies: with its corner at (100, 50), a tile
    // at (256, 0) goes to (356, 50).
    filterRecord->setOutRect(math::Recti(rect.mins + filter.mins, rect.maxs + filter.mins));
    filterRecord->setOutPlanes(0, 2);
    // The rectangle and planes must be set before this call, and the buffer is fetched only after
    // it, because it serves the request just made.
    const int16_t result = filterRecord->advanceState();
    if (result != 0) {
        _advanceError = result;
        return false;
    }
    _out = static_cast<uint8_t*>(filterRecord->outData(&_outColumn, &_outRow, &_outPlane));
    return _out != nullptr;
}

void PhotoshopImageSaver::writeTile(const imaging::ImageTile& tile, int column, int row) {
    const math::Recti tileRect = _layout.tileRect(column, row);
    // Tiles at the edge are cropped to the image: one spanning x 768 to 1024 in an image 1000 wide
    // keeps 232 columns.
    const math::Recti rect = tileRect & math::Recti(math::Vec2i(0, 0), _image->image->size());
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    const math::Vec2i from = rect.mins - tileRect.mins;
    if ((_depth == 1 || _depth == 4) && _depth != _psDepth) {
        LUMO_FAIL("_depth == _psDepth");
        return;
    }
    if (_depth != 1 && _depth != 2 && _depth != 4) {
        return;
    }
    if (_file == 0 && filterRecord && !hostRows(rect)) {
        return;
    }
    const size_t samples = static_cast<size_t>(rect.width()) * 3;
    std::vector<uint8_t> fileRow(samples * static_cast<size_t>(_psDepth));
    if (_file != 0) {
        std::vector<uint8_t> corners;
        put32(corners, rect.mins.x);
        put32(corners, rect.mins.y);
        put32(corners, rect.maxs.x);
        put32(corners, rect.maxs.y);
        writeFile(corners.data(), corners.size());
    }
    // Each row as `_psDepth`-byte samples, then into the file or the host's buffer.
    const auto deliver = [this, &fileRow, &rect, samples](int y) {
        if (_file != 0) {
            writeFile(fileRow.data(), fileRow.size());
            return;
        }
        uint8_t* to = _out + static_cast<int64_t>(y) * _outRow;
        // A whole row can be copied only if the host's samples are packed as RGB, for 2-byte
        // samples a plane step of 2 and a column step of 6. A column step of 8 needs the scatter
        // below.
        if (_outPlane == _psDepth && _outColumn == 3 * _psDepth) {
            std::memcpy(to, fileRow.data(), fileRow.size());
        } else if (_psDepth == 1) {
            scatterRow<1>(fileRow.data(), samples, to, _outColumn, _outPlane);
        } else if (_psDepth == 2) {
            scatterRow<2>(fileRow.data(), samples, to, _outColumn, _outPlane);
        } else {
            scatterRow<4>(fileRow.data(), samples, to, _outColumn, _outPlane);
        }
        (void)rect;
    };
    if (_depth == 1 || _depth == 4) {
        const size_t bytes = samples * static_cast<size_t>(_depth);
        const uint8_t* first = nullptr;
        size_t stride = 0;
        RawImageStorage::DataPtr<imaging::PfRGB8> eight;
        RawImageStorage::DataPtr<imaging::PfRGB32F> floats;
        if (_depth == 1) {
            eight = rowsOf<imaging::PfRGB8>(tile);
            first = eight ? eight->pixel(from.x, from.y) : nullptr;
            stride = eight ? eight->stride() : 0;
        } else {
            floats = rowsOf<imaging::PfRGB32F>(tile);
            first =
                floats ? reinterpret_cast<const uint8_t*>(floats->pixel(from.x, from.y)) : nullptr;
            // The float stride counts floats, so 300 becomes 1200 bytes; the 8-bit stride above is
            // used as bytes directly.
            stride = floats ? floats->stride() * sizeof(float) : 0;
        }
        if (first == nullptr) {
            LUMO_FAIL("cti.tile && cti.tile->valid()");
            return;
        }
        for (int y = 0; y < rect.height(); ++y) {
            std::memcpy(fileRow.data(), first + static_cast<size_t>(y) * stride, bytes);
            deliver(y);
        }
        return;
    }
    RawImageStorage::DataPtr<imaging::PfRGB16> data = rowsOf<imaging::PfRGB16>(tile);
    if (!data) {
        LUMO_FAIL("cti.tile && cti.tile->valid()");
        return;
    }
    if (_colorCube) {
        // Converts into a new buffer of equal size, so the tile's own storage stays unchanged and
        // the `from` offset still fits.
        auto converted = imaging::ImageData<uint16_t, 3>::create(data->width(), data->height());
        const math::Recti whole(math::Vec2i(0, 0), math::Vec2i(data->width(), data->height()));
        icc::Transform::apply(*_colorCube, whole, data, whole, converted);
        data = converted;
    }
    const bool host = _file == 0;
    for (int y = 0; y < rect.height(); ++y) {
        const uint16_t* in = data->pixel(from.x, from.y + y);
        uint8_t* to = fileRow.data();
        if (_psDepth == 4) {
            for (size_t i = 0; i < samples; ++i) {
                const float f = static_cast<float>(in[i]) * (1.0f / 65535.0f);
                std::memcpy(to + 4 * i, &f, 4);
            }
        } else if (_psDepth == 2 && host) {
            for (size_t i = 0; i < samples; ++i) {
                // The host's 16-bit range ends at 32768, so 65535 becomes 32768. The file branch
                // below keeps the full range, and the conversion happens when the file is applied.
                const uint16_t h = hostSampleOf(in[i]);
                std::memcpy(to + 2 * i, &h, 2);
            }
        } else if (_psDepth == 2) {
            std::memcpy(to, in, 2 * samples);
        } else if (_psDepth == 1) {
            for (size_t i = 0; i < samples; ++i) {
                // Keeps the high byte without rounding: 0x80FF becomes 0x80.
                to[i] = static_cast<uint8_t>(in[i] >> 8);
            }
        }
        if (_psDepth == 1 || _psDepth == 2 || _psDepth == 4) {
            deliver(y);
        }
    }
}

}  // namespace lumo::photoshop
