#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/image/HostImage.h"
#include "host/run/SourceRows.h"
#include "platform/hostapi/FilterRecord.h"

namespace orvane::host {

/// The largest coordinate that the record's 16-bit fields hold; larger images are described
/// in the 32-bit fields only.
inline constexpr std::int64_t kMaxSmallCoordinate = 32767;

/// A pixel request the host refuses: the result code the plug-in is given and why. Fatal
/// (the run fails) unless the plug-in asked for the error with padding
/// plugInWantsErrorOnBoundsException.
class RefusedRequest : public std::runtime_error {
public:
    RefusedRequest(OSErr code, const std::string& why, bool fatal = true)
        : std::runtime_error(why), _code(code), _fatal(fatal) {}
    OSErr code() const { return _code; }
    bool fatal() const { return _fatal; }

private:
    OSErr _code;
    bool _fatal;
};

struct RowsOf;

/// Serves the record's pixel requests: reads inRect, outRect and maskRect with their planes,
/// rates, paddings and layout, checks them, and fills inData, outData and maskData. Input
/// comes from the unchanged source; output buffers hold the result's current pixels and are
/// committed to the result at the next exchange. Where a request matches the image's own
/// layout at full resolution the buffers point into the images themselves (for input only
/// where the result still holds the source and is not being written by the same call).
class PixelExchange {
public:
    PixelExchange(SourceRows& source, HostImage& result, const HostImage* mask,
                  FilterRecord& record, std::int64_t maxBufferBytes);

    /// Commits the output delivered last, then serves the current requests; throws
    /// RefusedRequest, with no data delivered, for a request the host refuses.
    void exchange();
    /// Commits the output delivered last.
    void commit();
    /// True while the record asks for any pixels (or holds a malformed request).
    bool pending() const;

private:
    struct Request {
        const char* what;  // "input", "output" or "mask", for messages
        VRect rect;
        int lo;
        int hi;
        double rate;
        int padding;
        int layout;
    };
    struct Delivery {
        void* data = nullptr;
        std::int64_t rowBytes = 0;
        std::int64_t columnBytes = 0;
        std::int64_t planeBytes = 0;
    };

    // The checks throw RefusedRequest.
    void checkPlanes(int lo, int hi, const char* what) const;
    void checkPadding(const VRect& rect, int padding, double rate, const char* what) const;
    /// Points into `image` where `direct` allows and the request matches its layout at full
    /// resolution, else fills `buffer` from `rows` (of `image`'s shape).
    Delivery deliver(const HostImage& image, const RowsOf& rows, const Request& request,
                     bool direct, SampleBuffer& buffer) const;
    static RowsOf rowsOf(const HostImage& image);
    VRect readRect(const Rect& small, const VRect& big) const;
    void serveInput(const VRect& rect, const VRect& output);
    void serveOutput(const VRect& rect);
    void serveMask(const VRect& rect);
    void clearData();

    SourceRows& _source;
    HostImage& _result;
    const HostImage* _mask;
    FilterRecord& _record;
    std::int64_t _maxBufferBytes;

    // Uninitialised: a request fills the whole of its buffer.
    SampleBuffer _inBuffer;
    SampleBuffer _outBuffer;
    SampleBuffer _maskBuffer;

    // The output waiting to be committed (only when it went through _outBuffer).
    bool _outPending = false;
    Request _outRequest{};
    Delivery _outDelivery;
};

}  // namespace orvane::host
