/*
 * Moves pixels between the host's images and the memory a plug-in's FilterRecord points to. An
 * exchange writes back the previous output copy, clears the data pointers, then serves the input,
 * output and mask rectangles in that order. deliver() either points the plug-in straight into an
 * image's storage or fills a buffer in the requested layout, rate and padding. An output buffer is
 * remembered until the next commit(), so the last request also needs a commit to reach the image.
 * Requests that cannot be met are thrown as RefusedRequest.
 */
#include "host/run/PixelExchange.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace orvane::host {
namespace {

std::string describe(const VRect& r) {
    return "(left " + std::to_string(r.left) + ", top " + std::to_string(r.top) + ", right " +
           std::to_string(r.right) + ", bottom " + std::to_string(r.bottom) + ")";
}

bool isInverted(const VRect& r) {
    return r.right < r.left || r.bottom < r.top;
}
// Also true for inverted rectangles, so checkNotInverted() has to run before an empty rectangle is
// skipped, or an inverted one would pass as nothing to do.
bool isEmpty(const VRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void checkNotInverted(const VRect& rect, const char* what) {
    if (isInverted(rect)) {
        throw RefusedRequest(
            paramErr, std::string("the ") + what + " rectangle " + describe(rect) + " is inverted");
    }
}

// Rates at or below 1.0 (0 included) ask for full resolution.
double rateOf(Fixed rate) {
    // Rates are 16.16 fixed point: 0x20000 is 2.0 and takes every second pixel, 0x18000 is 1.5.
    // The exact 1.0 returned for full resolution is what later comparisons with 1.0 rely on.
    return rate <= 0x10000 ? 1.0 : rate / 65536.0;
}

std::int64_t sampleAt(std::int64_t coordinate, double rate) {
    // Rounds down and not towards zero, which keeps samples left of or above the image outside it:
    // -1 at rate 1.5 is -2. Coordinates 0, 1, 2, 3 at that rate read 0, 1, 3, 4.
    return rate == 1.0 ? coordinate : static_cast<std::int64_t>(std::floor(coordinate * rate));
}

bool insideImage(const VRect& r, double rate, std::int64_t width, std::int64_t height) {
    // Right and bottom are exclusive, so the last pixel is tested. At rate 2 in an image 100 wide,
    // right 50 samples column 98 and fits, while right 51 samples column 100 and does not.
    return sampleAt(r.left, rate) >= 0 && sampleAt(r.top, rate) >= 0 &&
           sampleAt(r.right - 1, rate) < width && sampleAt(r.bottom - 1, rate) < height;
}

}  // namespace

/// An image's rows as a pixel request reads them; `shared` when `row` may be called from
/// several threads at once (the rows lie in memory and are only read).
struct RowsOf {
    std::int64_t width;
    std::int64_t height;
    std::int64_t columnBytes;
    // Returns the address of column 0 of the row for that plane; readers add the column offset
    // themselves, in steps of columnBytes.
    std::function<const std::uint8_t*(std::int64_t y, int plane)> row;
    bool shared = false;
};

namespace {

// The byte distances between neighbouring columns, rows and planes of a packed buffer, and its
// total size.
struct BufferShape {
    std::int64_t columnBytes, rowBytes, planeBytes, size;
};

BufferShape shapeOf(const VRect& r, int planes, int bytes, int layout) {
    // Widened before subtracting, so large rectangles do not overflow and the size can be held
    // against the limit. For 10 x 4 pixels with 3 planes of one byte, planar steps are 1, 10 and
    // 40 and interleaved ones 3, 30 and 1; both take 120 bytes.
    const std::int64_t w = std::int64_t(r.right) - r.left, h = std::int64_t(r.bottom) - r.top;
    BufferShape s{};
    if (layout == piLayoutPlanar) {
        s.columnBytes = bytes;
        s.rowBytes = w * bytes;
        s.planeBytes = s.rowBytes * h;
    } else {
        s.columnBytes = std::int64_t(planes) * bytes;
        s.rowBytes = w * s.columnBytes;
        s.planeBytes = bytes;
    }
    s.size = w * h * planes * bytes;
    return s;
}

std::uint16_t paddingValue(int padding, int bytes) {
    // The negative padding modes have no fill value of their own and give 0. For 16-bit samples
    // the byte is scaled to 0 to 32768 with rounding: 255 becomes 32768 and 128 becomes 16448.
    const int value = padding >= 0 ? padding : 0;
    return bytes == 1 ? static_cast<std::uint16_t>(value)
                      : static_cast<std::uint16_t>((value * 32768 + 127) / 255);
}

// Copies one plane of rows `first` to `end` of `rect` (sampled at `rate`) from an image's rows
// into a buffer, filling the pixels outside the image as the padding asks.
template <typename T>
void fetchPlane(const RowsOf& rowsOf, int plane, const VRect& rect, std::int64_t first,
                std::int64_t end, double rate, int padding, std::uint8_t* out,
                const BufferShape& shape) {
    const std::int64_t width = rowsOf.width, height = rowsOf.height;
    const T fill = static_cast<T>(paddingValue(padding, sizeof(T)));
    const bool replicate = padding == plugInWantsEdgeReplication;
    // Steps are counted in samples because the pointers are typed: 6 bytes per column with 16-bit
    // samples is a step of 3.
    const std::int64_t fromStep = rowsOf.columnBytes / std::int64_t(sizeof(T));
    const std::int64_t toStep = shape.columnBytes / std::int64_t(sizeof(T));
    const std::int64_t columns = std::int64_t(rect.right) - rect.left;
    // At full resolution with every column inside the image, a row is a plain strided copy.
    const bool plainRows = rate == 1.0 && rect.left >= 0 && rect.right <= width;
    for (std::int64_t y = rect.top + first; y < rect.top + end; ++y) {
        // Rows are placed by their distance from rect.top, not from the first row of the band, so
        // out must be the start of the plane for the whole rectangle.
        T* to = reinterpret_cast<T*>(out + (y - rect.top) * shape.rowBytes);
        std::int64_t fy = sampleAt(y, rate);
        // Edge replication pulls the row back to the nearest one in the image, so row -5 reads row
        // 0 and the fill below does not apply.
        if (replicate) {
            fy = std::clamp<std::int64_t>(fy, 0, height - 1);
        }
        // Rows outside the image are filled without asking for them, so row() only receives rows
        // that exist.
        if (fy < 0 || fy >= height) {
            for (std::int64_t x = 0; x < columns; ++x) {
                to[x * toStep] = fill;
            }
            continue;
        }
        // Fetched once per row and used up before the next row is requested.
        const T* from = reinterpret_cast<const T*>(rowsOf.row(fy, plane));
        if (plainRows) {
            from += rect.left * fromStep;
            for (std::int64_t x = 0; x < columns; ++x) {
                to[x * toStep] = from[x * fromStep];
            }
            continue;
        }
        for (std::int64_t x = rect.left; x < rect.right; ++x) {
            std::int64_t fx = sampleAt(x, rate);
            if (replicate) {
                fx = std::clamp<std::int64_t>(fx, 0, width - 1);
            }
            to[(x - rect.left) * toStep] = fx >= 0 && fx < width ? from[fx * fromStep] : fill;
        }
    }
}

void fetch(const RowsOf& rowsOf, int planes, int bytes, int lo, int hi, const VRect& rect,
           double rate, int padding, std::uint8_t* out, const BufferShape& shape) {
    // Whole pixels can be copied only when every plane is wanted and both sides pack them with no
    // gap and the same step.
    const bool wholePixels = lo == 0 && hi == planes - 1 &&
                             rowsOf.columnBytes == std::int64_t(planes) * bytes &&
                             shape.columnBytes == rowsOf.columnBytes;
    const bool wholeRows =
        wholePixels && rate == 1.0 && insideImage(rect, rate, rowsOf.width, rowsOf.height);
    // Takes a range of rows counted from rect.top. Separate ranges write separate buffer rows, so
    // bands do not disturb one another.
    auto copyRows = [&](std::int64_t first, std::int64_t end) {
        if (wholeRows) {
            // Interleaved pixels on both sides: whole rows at once.
            const auto bytesPerRow = static_cast<std::size_t>(
                (std::int64_t(rect.right) - rect.left) * rowsOf.columnBytes);
            for (std::int64_t y = rect.top + first; y < rect.top + end; ++y) {
                std::memcpy(out + (y - rect.top) * shape.rowBytes,
                            rowsOf.row(y, 0) + rect.left * rowsOf.columnBytes, bytesPerRow);
            }
            return;
        }
        // Planes are packed from the first one requested: for planes 1 to 2, plane 1 goes to
        // position 0 and plane 2 to position 1.
        for (int p = lo; p <= hi; ++p) {
            std::uint8_t* plane = out + (p - lo) * shape.planeBytes;
            if (bytes == 1) {
                fetchPlane<std::uint8_t>(rowsOf, p, rect, first, end, rate, padding, plane, shape);
            } else {
                fetchPlane<std::uint16_t>(rowsOf, p, rect, first, end, rate, padding, plane, shape);
            }
        }
    };
    // Across threads where the rows allow it.
    const std::int64_t rows = std::int64_t(rect.bottom) - rect.top;
    if (rowsOf.shared) {
        forRowBands(rows, copyRows);
    } else {
        copyRows(0, rows);
    }
}

// The layout the plug-in asked for; the traditional one when the host offered no choice.
int effectiveLayout(const FilterRecord& record) {
    return record.supportsAlternateLayouts ? int(record.wantLayout) : int(piLayoutTraditional);
}

// Whether the image's own storage is the buffer the request describes: the same layout, full
// resolution, inside the image, and for the interleaved layout every plane (the traditional
// layout packs just the requested planes side by side).
bool isDirect(const HostImage& image, const VRect& rect, double rate, int layout, int lo, int hi) {
    const bool planar = image.layout() == Layout::Planar;
    // The byte steps must also fit the record's 32-bit fields; an image with larger ones is served
    // through a buffer instead. A planar image can serve any run of planes, since the plug-in
    // steps from one to the next by planeBytes.
    return rate == 1.0 && layout == (planar ? int(piLayoutPlanar) : int(piLayoutTraditional)) &&
           (planar || (lo == 0 && hi == image.planes() - 1)) &&
           insideImage(rect, rate, image.width(), image.height()) &&
           image.rowBytes() <= INT32_MAX && image.planeBytes() <= INT32_MAX;
}

}  // namespace

PixelExchange::PixelExchange(SourceRows& source, HostImage& result, const HostImage* mask,
                             FilterRecord& record, std::int64_t maxBufferBytes)
    : _source(source),
      _result(result),
      _mask(mask),
      _record(record),
      _maxBufferBytes(maxBufferBytes) {}

VRect PixelExchange::readRect(const Rect& small, const VRect& big) const {
    // The plug-in chooses the 32-bit rectangles by setting the flag; without the structure or the
    // flag the 16-bit ones count.
    if (_record.bigDocumentData && _record.bigDocumentData->PluginUsing32BitCoordinates) {
        return big;
    }
    // Tested before the rectangle is looked at, so on such an image even an empty 16-bit rectangle
    // is refused.
    if (_result.width() > kMaxSmallCoordinate || _result.height() > kMaxSmallCoordinate) {
        throw RefusedRequest(paramErr,
                             "the plug-in uses 16-bit coordinates on an image larger than 32767 "
                             "pixels (it must set PluginUsing32BitCoordinates)");
    }
    return VRect{small.top, small.left, small.bottom, small.right};
}

bool PixelExchange::pending() const {
    const BigDocumentStruct* big = _record.bigDocumentData;
    if (big && big->PluginUsing32BitCoordinates) {
        // Inverted rectangles are asked about separately because isEmpty() covers them too.
        // Counting them as pending lets exchange() refuse them with a message.
        return !isEmpty(big->inRect32) || !isEmpty(big->outRect32) || !isEmpty(big->maskRect32) ||
               isInverted(big->inRect32) || isInverted(big->outRect32) ||
               isInverted(big->maskRect32);
    }
    for (const Rect* r : {&_record.inRect, &_record.outRect, &_record.maskRect}) {
        if (r->right != r->left || r->bottom != r->top) {
            return true;
        }
    }
    return false;
}

void PixelExchange::clearData() {
    // Only the pointers are reset; the row, column and plane steps keep their last values and mean
    // nothing while the pointer is null.
    _record.inData = nullptr;
    _record.outData = nullptr;
    _record.maskData = nullptr;
}

void PixelExchange::exchange() {
    // Has to come first: serving the new output may refill the buffer that still holds the
    // plug-in's last result, and the new input may cover pixels that result changes.
    commit();
    clearData();
    // Stands in when the record has no 32-bit structure, so the references below are valid;
    // readRect() then ignores it.
    const BigDocumentStruct empty{};
    const BigDocumentStruct& big = _record.bigDocumentData ? *_record.bigDocumentData : empty;
    const VRect in = readRect(_record.inRect, big.inRect32);
    const VRect out = readRect(_record.outRect, big.outRect32);
    const VRect mask = readRect(_record.maskRect, big.maskRect32);
    const int layout = effectiveLayout(_record);
    if (layout != piLayoutTraditional && layout != piLayoutPlanar) {
        throw RefusedRequest(paramErr, "wantLayout " + std::to_string(layout) +
                                           " is not a layout this host offers (0 or 1)");
    }
    try {
        serveInput(in, out);
        serveOutput(out);
        serveMask(mask);
    } catch (const RefusedRequest&) {
        // A refusal may come after an earlier rectangle was served. Clearing again makes sure
        // that, say, a bad output rectangle does not leave inData set.
        clearData();
        throw;
    }
}

void PixelExchange::checkPlanes(int lo, int hi, const char* what) const {
    // Refusing lo above hi also guarantees at least one plane, so the buffer shape is never
    // computed for none.
    if (lo < 0 || lo > hi || hi >= _result.planes()) {
        throw RefusedRequest(paramErr, std::string(what) + " planes " + std::to_string(lo) +
                                           " to " + std::to_string(hi) + " are not within 0 to " +
                                           std::to_string(_result.planes() - 1));
    }
}

void PixelExchange::checkPadding(const VRect& rect, int padding, double rate,
                                 const char* what) const {
    if (padding < plugInWantsErrorOnBoundsException || padding > 255) {
        throw RefusedRequest(paramErr, std::string(what) + "Padding " + std::to_string(padding) +
                                           " is neither a byte nor -1 to -3");
    }
    // Only this mode forbids reaching outside the image; the other paddings supply pixels there.
    // The test uses sampled coordinates, so a rectangle that fits at full resolution can fail at a
    // higher rate.
    if (padding == plugInWantsErrorOnBoundsException &&
        !insideImage(rect, rate, _result.width(), _result.height())) {
        throw RefusedRequest(paramErr,
                             std::string("the ") + what + " rectangle " + describe(rect) +
                                 " reaches outside the image",
                             false);
    }
}

PixelExchange::Delivery PixelExchange::deliver(const HostImage& image, const RowsOf& rowsOf,
                                               const Request& request, bool direct,
                                               SampleBuffer& buffer) const {
    const VRect& rect = request.rect;
    // The caller's flag says whether sharing storage is allowed at all, and isDirect() whether the
    // storage has the requested form. The const is cast away because one Delivery type serves
    // output too, where the plug-in writes through the pointer.
    if (direct && isDirect(image, rect, request.rate, request.layout, request.lo, request.hi)) {
        return Delivery{const_cast<std::uint8_t*>(image.at(rect.left, rect.top, request.lo)),
                        image.rowBytes(), image.columnBytes(), image.planeBytes()};
    }
    const BufferShape shape =
        shapeOf(rect, request.hi - request.lo + 1, image.bytesPerSample(), request.layout);
    // Checked before the buffer grows, so an oversized request is refused without allocating for
    // it.
    if (shape.size > _maxBufferBytes) {
        throw RefusedRequest(
            memFullErr, std::string("the ") + request.what + " rectangle " + describe(rect) +
                            " needs " + std::to_string(shape.size) +
                            " bytes, more than maxSpace (" + std::to_string(_maxBufferBytes) + ")");
    }
    buffer.resize(static_cast<std::size_t>(shape.size));
    fetch(rowsOf, image.planes(), image.bytesPerSample(), request.lo, request.hi, rect,
          request.rate, request.padding, buffer.data(), shape);
    return Delivery{buffer.data(), shape.rowBytes, shape.columnBytes, shape.planeBytes};
}

RowsOf PixelExchange::rowsOf(const HostImage& image) {
    // The lambda refers to the image, which must outlive the result. Its rows are only read from
    // memory, hence the true for sharing between threads.
    return RowsOf{image.width(), image.height(), image.columnBytes(),
                  [&image](std::int64_t y, int plane) { return image.at(0, y, plane); }, true};
}

void PixelExchange::serveInput(const VRect& rect, const VRect& output) {
    checkNotInverted(rect, "input");
    if (isEmpty(rect)) {
        return;
    }
    const Request request{"input",
                          rect,
                          _record.inLoPlane,
                          _record.inHiPlane,
                          rateOf(_record.inputRate),
                          _record.inputPadding,
                          effectiveLayout(_record)};
    checkPlanes(request.lo, request.hi, "input");
    checkPadding(rect, request.padding, request.rate, "input");
    // The document itself serves as input only where it still holds the source and the
    // plug-in will not write into it before it has read the input.
    const std::int64_t top = sampleAt(rect.top, request.rate);
    // One past the last row sampled, not the scaled bottom: rows 0 to 10 at rate 2 read 0 to 18,
    // so this is 19.
    const std::int64_t bottom = sampleAt(rect.bottom - 1, request.rate) + 1;
    // Compares rows only, as half-open ranges: input rows 0 to 19 and output rows 18 to 30 overlap
    // through row 18. Rectangles side by side in the same rows count as overlapping too, which
    // costs a copy but keeps the input steady.
    const bool overlapsOutput = !isEmpty(output) && output.top < bottom && top < output.bottom;
    const bool direct = !overlapsOutput && _source.unchanged(top, bottom);
    // The source is told which rows are coming before row() asks for the first of them.
    _source.willRead(top, bottom);
    // Rows read again from the file come one band at a time; unchanged ones from the document.
    const RowsOf source{_result.width(), _result.height(), _result.columnBytes(),
                        [this](std::int64_t y, int plane) { return _source.row(y, plane); },
                        _source.unchanged(top, bottom)};
    const Delivery d = deliver(_result, source, request, direct, _inBuffer);
    // The record is filled in only after deliver() has returned, so a refused request leaves these
    // fields alone.
    _record.inData = d.data;
    _record.inRowBytes = static_cast<int32>(d.rowBytes);
    _record.inColumnBytes = static_cast<int32>(d.columnBytes);
    _record.inPlaneBytes = static_cast<int32>(d.planeBytes);
}

void PixelExchange::serveOutput(const VRect& rect) {
    checkNotInverted(rect, "output");
    if (isEmpty(rect)) {
        return;
    }
    // Output has no padding and no rate, so every pixel must lie in the image; this is also what
    // lets commit() write without bounds checks.
    if (!insideImage(rect, 1.0, _result.width(), _result.height())) {
        throw RefusedRequest(paramErr, "the output rectangle " + describe(rect) +
                                           " lies outside the image (" +
                                           std::to_string(_result.width()) + " x " +
                                           std::to_string(_result.height()) + ")");
    }
    const Request request{"output", rect, _record.outLoPlane,      _record.outHiPlane,
                          1.0,      0,    effectiveLayout(_record)};
    checkPlanes(request.lo, request.hi, "output");
    // Must come before the plug-in gets its pointer, since with direct delivery it writes into the
    // document itself and the source has no later chance to act.
    _source.willWrite(rect.top, rect.bottom);
    // If a copy is needed it is filled with the image's present pixels, so those the plug-in
    // leaves alone are written back unchanged.
    const Delivery d = deliver(_result, rowsOf(_result), request, true, _outBuffer);
    _record.outData = d.data;
    _record.outRowBytes = static_cast<int32>(d.rowBytes);
    _record.outColumnBytes = static_cast<int32>(d.columnBytes);
    _record.outPlaneBytes = static_cast<int32>(d.planeBytes);
    // Comparing addresses tells the two kinds of delivery apart; direct output is already in the
    // image and needs no commit.
    if (d.data == _outBuffer.data()) {  // a copy: committed at the next exchange
        _outPending = true;
        _outRequest = request;
        _outDelivery = d;
    }
}

void PixelExchange::serveMask(const VRect& rect) {
    checkNotInverted(rect, "mask");
    if (isEmpty(rect) || !_mask) {
        return;  // without a selection there is no mask to deliver
    }
    // The mask is always plane 0 in the traditional layout, whatever layout the plug-in chose for
    // the image.
    const Request request{
        "mask", rect, 0, 0, rateOf(_record.maskRate), _record.maskPadding, piLayoutTraditional};
    checkPadding(rect, request.padding, request.rate, "mask");
    const Delivery d = deliver(*_mask, rowsOf(*_mask), request, true, _maskBuffer);
    _record.maskData = d.data;
    _record.maskRowBytes = static_cast<int32>(d.rowBytes);
}

void PixelExchange::commit() {
    if (!_outPending) {
        return;
    }
    // Reset before copying, so a second call without a new output request does nothing.
    _outPending = false;
    const VRect& r = _outRequest.rect;
    const int bytes = _result.bytesPerSample();
    const std::int64_t width = std::int64_t(r.right) - r.left;
    const auto* buffer = static_cast<const std::uint8_t*>(_outDelivery.data);
    // Writes back the whole requested rectangle, using the remembered request and not the record,
    // which the plug-in may have changed since.
    for (int p = _outRequest.lo; p <= _outRequest.hi; ++p) {
        const std::uint8_t* plane = buffer + (p - _outRequest.lo) * _outDelivery.planeBytes;
        for (std::int64_t y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* from = plane + (y - r.top) * _outDelivery.rowBytes;
            std::uint8_t* to = _result.at(r.left, y, p);
            for (std::int64_t x = 0; x < width; ++x) {
                // Samples go one by one because the steps can differ: planes 1 to 2 of an
                // interleaved 3-plane byte image lie 2 bytes apart in the buffer and 3 in the
                // image. Planes that were not requested stay untouched.
                std::memcpy(to + x * _result.columnBytes(), from + x * _outDelivery.columnBytes,
                            bytes);
            }
        }
    }
}

}  // namespace orvane::host
