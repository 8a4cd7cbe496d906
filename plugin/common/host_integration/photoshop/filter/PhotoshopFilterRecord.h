#pragma once

#include <cstdint>
#include <memory>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/ImageData.h"
#include "imgio/ImageMetaData.h"
#include "platform/hostapi/FilterRecord.h"
#include "platform/hostapi/Suites.h"

namespace lumo::photoshop {

class PhotoshopDescriptorReader;
class PhotoshopDescriptorWriter;

// The one way to the host's filter record during a run: rectangles and planes of the tiled
// pixel exchange (in the 32-bit fields whenever the host offers them), advance-state, memory,
// progress, the host's properties (name, metadata, colour profile, smart object) and the
// descriptor. Never owns the host's record. Only `advanceState`, `setProgress`, `colorProfile`
// and `metaData` may be called from other threads: they run the host call on the main thread
// and wait for it, and fail with the main-thread caller's exception when that call was
// withdrawn, never with a made-up answer.
class PhotoshopFilterRecord {
public:
    using Ptr = util::SharedPtr<PhotoshopFilterRecord>;
    using Rect = math::Recti;  // left and top in `mins`, right and bottom (exclusive) in `maxs`
    using Size = math::Vec2i;  // x across, y down
    using Text = text::FastString<char>;

    explicit PhotoshopFilterRecord(FilterRecord* record);
    PhotoshopFilterRecord(const PhotoshopFilterRecord&) = delete;
    PhotoshopFilterRecord& operator=(const PhotoshopFilterRecord&) = delete;
    ~PhotoshopFilterRecord();

    FilterRecord* filterRecord() const { return _filterRecord; }

    Size imageSize() const;
    Size wholeSize() const;
    Size floatCoord() const;
    Rect filterRect() const;
    Rect inRect() const;
    Rect outRect() const;
    Rect maskRect() const;
    void setInRect(const Rect& rect);
    void setOutRect(const Rect& rect);
    void setMaskRect(const Rect& rect);
    void setInPlanes(int16_t first, int16_t last);
    void setOutPlanes(int16_t first, int16_t last);
    // Asks for nothing.
    void clearRects();
    void setUses32BitCoordinates(bool uses);

    // The delivered pixels and their strides; each output may be null.
    void* inData(int32_t* columnBytes, int32_t* rowBytes, int32_t* planeBytes) const;
    void* outData(int32_t* columnBytes, int32_t* rowBytes, int32_t* planeBytes) const;
    void* maskData(int32_t* rowBytes) const;
    int16_t advanceState();
    void setInputRate(double rate);
    void setMaskRate(double rate);
    // The layout stored, or 0 when the host has no alternate layouts.
    int16_t setWantLayout(int16_t layout);
    int16_t imageMode() const;
    int bytesPerSample() const;
    int channelCount() const;
    bool hasTransparency() const;
    bool haveMask() const;
    // The image scaled down by a whole factor (at least 1) to fit `maxWidth` by `maxHeight`, as
    // 8-bit RGB; null when nothing fits or the host refuses the pixels.
    util::SharedPtr<imaging::ImageData<uint8_t, 3>> readPreview(int32_t maxWidth,
                                                                int32_t maxHeight);

    int64_t maxSpace() const;
    int32_t bufferSpace() const;
    void setBufferSpace(int32_t space);

    bool hostSupportsSeparateLayer() const;
    bool wantsDialog() const;
    void* hostWindow() const { return nullptr; }
    bool testAbort() const;
    SPBasicSuite* basicSuite() const;
    intptr_t simpleProperty(uint32_t key, int32_t index) const;
    void suspendWatchCursor();
    Text documentName() const;
    bool isSmartObject();
    icc::ColorProfile::Ptr colorProfile();
    // A copy of the document's metadata, loaded from the host on first use.
    util::SharedPtr<imgio::ImageMetaData> metaData();
    // Progress never moves back except to 0.
    void setProgress(int32_t done, int32_t total);
    void setProgressText(const Text& text);

    Handle newHandle(int32_t size);
    char* lockHandle(Handle handle);
    void unlockHandle(Handle handle);
    // Null without descriptor parameters or handle procedures; the caller owns and closes it.
    std::unique_ptr<PhotoshopDescriptorReader> createDescriptorReader() const;
    std::unique_ptr<PhotoshopDescriptorWriter> createDescriptorWriter() const;
    void disposeInputDescriptor();

private:
    // Whether the 32-bit fields hold the rectangles (reported and logged when the host offers
    // them and the flag is not set).
    bool bigRects() const;
    bool propertiesUsable() const;
    void loadMetaData();
    bool acquireProgressSuites();

    FilterRecord* _filterRecord;
    imgio::ImageMetaData _metaData;
    bool _metaDataLoaded = false;
    Text _progressText;
    const PSProgressSuite1* _progressSuite = nullptr;
    const ASZStringSuite1* _zStringSuite = nullptr;
    int32_t _lastProgressDone = 0;
    int32_t _lastProgressTotal = 0;
    int32_t _smartObjectState = -1;
};

// The host's answer whether the target layer is a smart object, through the action suites;
// false when any step fails.
bool hostLayerIsSmartObject(SPBasicSuite* basic);

// Bytes per sample and channels of a host image mode; 0 for modes the products do not read.
int bytesPerSampleOfMode(int mode);
int channelCountOfMode(int mode);

}  // namespace lumo::photoshop
