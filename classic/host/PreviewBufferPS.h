#pragma once

#include <atomic>

#include "classic/preview/PreviewBuffer.h"
#include "platform/hostapi/FilterRecord.h"

// The preview buffer whose pixels come from the host image through the filter
// record: read at the buffer's scale with the host reducing (scaled), at full
// resolution in host-sized pieces reduced here by box averaging (unscaled), or
// as a one-channel mask from the selection or the layer's transparency (255
// everywhere when the image has neither). Host reads are exclusive and never
// wait: a load that finds another in progress fails, and so does a load that the
// host refuses or answers without data; the buffer then stays invalid until the
// next load.
class PreviewBufferPS : public PreviewBuffer {
public:
    PreviewBufferPS() = default;
    // An image buffer in the host's image mode.
    PreviewBufferPS(const wxRect& rect, int scale, int layout, int imageMode, FilterRecord* record,
                    bool unscaled);
    // A mask buffer: one 8-bit channel.
    PreviewBufferPS(const wxRect& rect, int scale, FilterRecord* record, bool unscaled);

    // Selects, for the process, reading the layer's transparency through the record at
    // the buffer's scale also for buffers made for unscaled loading (off by default:
    // those reduce it here, piece by piece).
    static void SetScaledTransparency(bool on) { s_scaledTransparency = on; }

protected:
    bool DoLoad() override;
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 1; }

private:
    // The request of a scaled image read: rectangle, rate, padding and planes.
    void prepareLoad();
    bool loadInterleaved();
    bool loadPlanar();
    bool loadInterleavedLines();
    bool loadUnscaled();
    bool loadMask();
    // Asks the host for the request and answers whether it delivered the field.
    bool Advance(void* FilterRecord::*delivered);
    // Wishes the buffer's layout from a host that can deliver it, and reads.
    bool AdvanceInLayout();
    // The host's column step, or `fallback` when it is 0 or does not fit `width`
    // pixels in a row.
    long ColumnStep(long fallback, int width) const;

    static inline std::atomic<bool> s_scaledTransparency{false};

    FilterRecord* record = nullptr;
    bool mask = false;
    bool transparency = false;
    int transparencyDepth = 1;
    bool unscaled = false;

    wxDECLARE_DYNAMIC_CLASS(PreviewBufferPS);
};
