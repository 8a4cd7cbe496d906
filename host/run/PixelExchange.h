#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/image/HostImage.h"
#include "platform/hostapi/FilterRecord.h"

namespace orvane::host {

/// Serves the record's pixel requests: reads inRect, outRect and maskRect with their planes,
/// rates, paddings and layout, checks them, and fills inData, outData and maskData. Input
/// comes from the unchanged source image; output buffers hold the result's current pixels
/// and are committed to the result at the next exchange. Where a request matches the
/// image's own layout at full resolution the buffers point into the images themselves.
class PixelExchange {
public:
    PixelExchange(const HostImage& source, HostImage& result, const HostImage* mask,
                  FilterRecord& record, std::int64_t maxBufferBytes);

    /// Commits the output delivered last, then serves the current requests. Returns noErr,
    /// or a result code with a description of the refused request in `why`; `fatal` is
    /// false only for an error the plug-in asked for (padding plugInWantsErrorOnBoundsException).
    OSErr exchange(std::string* why, bool* fatal);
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

    bool checkRect(const VRect& rect, const char* what, std::string* why) const;
    bool checkPlanes(int lo, int hi, const char* what, std::string* why) const;
    bool checkPadding(const VRect& rect, int padding, double rate, const char* what,
                      std::string* why, bool* fatal) const;
    /// Points into the image where the request matches its layout at full resolution, else
    /// fills `buffer`.
    OSErr deliver(const HostImage& image, const Request& request, std::vector<std::uint8_t>& buffer,
                  Delivery* delivery, std::string* why) const;
    bool readRect(const Rect& small, const VRect& big, VRect* rect, std::string* why) const;
    OSErr serveInput(const VRect& rect, std::string* why, bool* fatal);
    OSErr serveOutput(const VRect& rect, std::string* why);
    OSErr serveMask(const VRect& rect, std::string* why, bool* fatal);
    void clearData();

    const HostImage& _source;
    HostImage& _result;
    const HostImage* _mask;
    FilterRecord& _record;
    std::int64_t _maxBufferBytes;

    std::vector<std::uint8_t> _inBuffer;
    std::vector<std::uint8_t> _outBuffer;
    std::vector<std::uint8_t> _maskBuffer;

    // The output waiting to be committed (only when it went through _outBuffer).
    bool _outPending = false;
    Request _outRequest{};
    Delivery _outDelivery;
};

}  // namespace orvane::host
