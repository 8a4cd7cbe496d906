#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "classic/preview/ChannelMode.h"
#include "classic/preview/ColourConverter.h"
#include "classic/preview/ImageMode.h"
#include "classic/preview/PreviewBufferLists.h"

class wxImage;

// Layout codes of preview buffers (the codes filter objects report as the
// layout they prefer). Code 1 is a second interleaved code, treated as 0.
enum { LayoutInterleaved = 0, LayoutInterleavedLines = 2, LayoutPlanar = 5 };

// The pixels of one rectangle of the host image at one preview scale, in the
// host's image mode and one of the layouts, with an optional compatible copy in
// the mode the filter works in and an RGB display copy for buffers that are not
// RGB. Derived buffers load the samples (from the host or by filtering). Rows
// are padded to 16 bytes and blocks start on a 16-byte boundary; the memory is
// allocated at the first load. The buffer has no lock: the filter threads lock
// it by flag and hand it back through events on the GUI thread.
class PreviewBuffer : public wxObject {
public:
    PreviewBuffer();
    PreviewBuffer(const wxRect& rect, int scaleDenominator, int layout, int imageMode);
    ~PreviewBuffer() override;
    PreviewBuffer(const PreviewBuffer&) = delete;
    PreviewBuffer& operator=(const PreviewBuffer&) = delete;

    // The layout table for any size; each output whose pointer is not null is
    // written (`size` receives the block size plus 15). False, writing nothing,
    // for an unsupported layout.
    static bool CalcColRowPlaneBytes(const wxSize& extent, int channels, int depth, int layout,
                                     unsigned long* colBytes, unsigned long* rowBytes,
                                     unsigned long* planeBytes, unsigned long* size);
    // The same for this buffer, for its samples or its compatible copy.
    bool SetColRowPlaneBytes(unsigned long* colBytes, unsigned long* rowBytes,
                             unsigned long* planeBytes, unsigned long* size, bool compatible) const;

    wxRect GetRect() const { return rect; }
    wxRect GetScaledRect() const { return scaledRect; }
    int GetScaleDenominator() const { return scaleDenominator; }
    int GetLayout() const { return layout; }
    // The compatible copy's values when asked for and it exists.
    int GetImageMode(bool compatible) const;
    ColourMode GetColourMode(bool compatible) const;
    int GetNrOfChannels(bool compatible) const;
    int GetDepth(bool compatible) const;

    void InitCompatibleBuf(int imageMode, ColourConverter* converter);
    void InitRGBBuffer(ColourConverter* converter);

    // Pointer to the first sample of `rect` (full-resolution coordinates, wholly
    // inside the buffer, at the buffer's denominator) and the steps, without
    // loading. False, writing nothing, otherwise or without memory.
    bool GetPtr(const wxRect& rect, int scaleDenominator, void** data, int* colBytes, int* rowBytes,
                int* planeBytes, bool compatible);
    // As GetPtr, after loading a buffer that is not valid and bringing the
    // compatible copy up to date when it is asked for. Loads only on the main
    // thread, where the host's call-backs belong; elsewhere, and when the load
    // fails, an invalid buffer answers false.
    bool GetData(const wxRect& rect, int scaleDenominator, void** data, int* colBytes,
                 int* rowBytes, int* planeBytes, bool compatible);
    bool GetRGBPtr(const wxRect& rect, int scaleDenominator, void** data, int* colBytes,
                   int* rowBytes, int* planeBytes);
    void UpdateCompatibleBuf();
    // The channel values, on the 8-bit scale, of the stored pixel that covers
    // `point`; `values` holds four entries, those past the channel count 0. 16-bit
    // samples in the host's range as v x 255 / 32768 (not saturated), in the full
    // range as floor(v / 257).
    bool GetPixelNative(const wxPoint& point, unsigned short* values, bool compatible);
    // The request (full-resolution coordinates) at the display scale scaleNum /
    // scaleDen into a 24-bit image of scaleNum x ceil(width / scaleDen) by
    // scaleNum x ceil(height / scaleDen) pixels, in one channel mode; a request
    // the buffer does not cover leaves the image untouched.
    virtual void CopyToImage(wxImage* image, const wxRect& rect, int scaleNum, int scaleDen,
                             ChannelMode mode);
    // One channel, unconverted, into a plane of `depth`-byte samples whose rows
    // are `dstRowBytes` apart; nothing unless `depth` is the buffer's.
    void CopyChannelToBuffer(void* dst, int depth, int dstRowBytes, const wxRect& rect, int channel,
                             int scaleNum, int scaleDen);
    // The unfiltered buffer that a filtered buffer was made from; none here.
    virtual PreviewBuffer* GetOrigBuffer() const { return nullptr; }

    virtual void Update(bool load);
    void SetupParams();
    bool Load();
    void LoadRGBBuffer();
    void LoadFromCompatibleBuf();
    virtual void Prepare() {}
    int32_t GetRevision() const { return revision; }
    bool IsValid() const { return valid; }
    // Safe on the main thread while a worker loads the buffer: the lock flag,
    // which only the main thread writes, is read first.
    bool IsReady() const { return !locked && valid; }
    bool IsCurrent() const { return !paramsPending; }
    // A filter thread works on the buffer; main thread only.
    bool IsLocked() const { return locked; }
    virtual void DoLock(bool lock) { locked = lock; }
    void Lock(bool lock) { DoLock(lock); }
    void Unlock() { DoLock(false); }

    void Reference(PreviewBufferLink* link);
    void Release(PreviewBufferLink* link);
    bool IsReferenced() const { return references != 0; }
    // Tells each link once, in order; a link may release itself meanwhile.
    void Notify(PreviewBufferLink::BufferUpdateEvent event);

    int GetUpdateTime() const { return updateTime; }
    void SetEstimatedTime(int time) { estimatedTime = time; }
    int GetEstimatedTime() const { return estimatedTime; }
    void SetQueueTime(int time) { queueTime = time; }
    int GetQueueTime() const { return queueTime; }
    void UpdateQueueState(bool queued) { inQueue = queued; }
    bool IsInQueue() const { return inQueue; }
    void MarkAsThumbnail(bool mark) { thumbnail = mark; }
    bool IsThumbnail() const { return thumbnail; }

protected:
    virtual bool DoLoad() = 0;
    virtual void DoParams() = 0;
    virtual void EstimateUpdateTime() = 0;

    // Allocate the sample block and the compatible block; a failed allocation
    // leaves the block null, so that every access fails.
    void allocateBuffer();
    void allocateCompatibleBuffer();

    wxRect rect;
    wxRect scaledRect;
    int scaleDenominator = 1;
    int channels = 0;
    int depth = 0;
    int imageMode = 0;
    ColourMode colourMode = ColourModeRGB;
    int layout = 0;
    unsigned long colBytes = 0;
    unsigned long rowBytes = 0;
    unsigned long planeBytes = 0;
    unsigned long bufferSize = 0;
    unsigned char* data = nullptr;
    std::unique_ptr<unsigned char[]> rawData;
    int references = 0;
    // Written by the filter thread that loads the buffer while the preview reads them.
    std::atomic<bool> valid{false};
    std::atomic<int32_t> revision{0};
    bool paramsPending = true;
    int updateTime = 0;
    std::atomic<bool> locked{false};
    PreviewBufferLinkList links;
    std::unique_ptr<unsigned char[]> rgbBuffer;
    ColourConverter* rgbConverter = nullptr;
    int compatImageMode = 0;
    ColourMode compatColourMode = ColourModeRGB;
    int compatChannels = 0;
    int compatDepth = 0;
    int32_t compatRevision = 0;
    unsigned char* compatData = nullptr;
    std::unique_ptr<unsigned char[]> compatRawData;
    unsigned long compatColBytes = 0;
    unsigned long compatRowBytes = 0;
    unsigned long compatPlaneBytes = 0;
    ColourConverter* compatConverter = nullptr;
    int estimatedTime = 0;
    int queueTime = 0;
    bool inQueue = false;
    bool thumbnail = false;

private:
    // Applies the parameters and loads; the revision counts the successes.
    bool ParamsAndLoad();
    // The request lies wholly inside the buffer, at its denominator.
    bool Covers(const wxRect& rect, int scaleDenominator) const;
    bool UsesCompatible(bool compatible) const { return compatible && compatData != nullptr; }

    wxDECLARE_ABSTRACT_CLASS(PreviewBuffer);
};
