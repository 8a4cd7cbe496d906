/*
 * Wraps the host's FilterRecord so that the rest of the plug-in can read the document, ask for
 * pixels and report progress without touching the raw structure. A pixel read goes in steps:
 * rectangles, planes and rate are written to the record, advanceState lets the host act on them,
 * and inData, outData and maskData then give the buffers and strides. Sizes and rectangles come
 * from the 32-bit structure or the older 16-bit fields. Several host calls are passed to the main
 * thread. Smart object state, metadata, progress and the two progress suites are kept between
 * calls, and the destructor releases the suites.
 */
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/utf.h"
#include "metadata/ByteCursor.h"
#include "platform/hostapi/ActionSuites.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/util/MainThreadCalls.h"

namespace lumo::photoshop {

namespace {

using Rect = PhotoshopFilterRecord::Rect;

Rect fromSmall(const ::Rect& r) {
    return Rect(math::Vec2i(r.left, r.top), math::Vec2i(r.right, r.bottom));
}

Rect fromBig(const VRect& r) {
    return Rect(math::Vec2i(r.left, r.top), math::Vec2i(r.right, r.bottom));
}

::Rect toSmall(const Rect& r) {
    // The host's rectangle holds top, left, bottom, right, so y goes before x: mins (10, 20) and
    // maxs (110, 220) become {20, 10, 220, 110}. The fields are 16 bits wide and hold nothing
    // above 32767, so larger documents need toBig.
    return ::Rect{static_cast<int16>(r.mins.y), static_cast<int16>(r.mins.x),
                  static_cast<int16>(r.maxs.y), static_cast<int16>(r.maxs.x)};
}

// Same vertical-first order as toSmall, but with 32-bit fields, so no narrowing is needed.
VRect toBig(const Rect& r) {
    return VRect{r.mins.y, r.mins.x, r.maxs.y, r.maxs.x};
}

Fixed fixedRate(double rate) {
    if (!(rate >= 0.0)) {
        LUMO_FAIL("rate >= 0.0");
    }
    return static_cast<Fixed>(std::floor(rate * 65536.0));
}

// Runs a host call on the main thread and waits for it; on the main thread at once.
template <class Call>
auto onMainThread(Call call) -> decltype(call()) {
    // The result is made before the call and then assigned, so the call's return type must be
    // default-constructible and cannot be void. Capturing by reference works because callAndWait
    // returns only when the lambda is done.
    decltype(call()) result{};
    gui::MainThreadCaller::callAndWait([&result, &call] { result = call(); });
    return result;
}

// The bytes of a host handle, which is then disposed.
std::vector<char> takeHandle(const HandleProcs* procs, Handle handle) {
    // Takes over the handle: it is disposed even when locking gives null or the size is not
    // positive, in which case the result is empty. The caller must not use the handle afterwards.
    std::vector<char> bytes;
    const int32 size = procs->getSizeProc(handle);
    const char* data = procs->lockProc(handle, false);
    if (data != nullptr && size > 0) {
        // The copy has to come before the unlock and dispose below, since the data pointer is the
        // host's own memory.
        bytes.assign(data, data + size);
    }
    procs->unlockProc(handle);
    procs->disposeProc(handle);
    return bytes;
}

}  // namespace

// Bytes of one sample in one channel, not of a whole pixel. Mode 13 gives 2 here and 4 from
// channelCountOfMode, so its pixel takes 8 bytes. A mode not listed gives 0, which callers can use
// as "not supported"; a new mode has to be added to both switches.
int bytesPerSampleOfMode(int mode) {
    switch (mode) {
        case 1:
        case 3:
        case 4:
        case 9:
            return 1;
        case 10:
        case 11:
        case 12:
        case 13:
            return 2;
        case 16:
        case 17:
            return 4;
        default:
            return 0;
    }
}

// Counts colour channels only; transparency and masks are reported apart, by hasTransparency and
// haveMask. Unlisted modes give 0, as in bytesPerSampleOfMode.
int channelCountOfMode(int mode) {
    switch (mode) {
        case 1:
        case 10:
        case 17:
            return 1;
        case 3:
        case 9:
        case 11:
        case 12:
        case 16:
            return 3;
        case 4:
        case 13:
            return 4;
        default:
            return 0;
    }
}

// Asks the host for the "smartObject" property of the current target layer through the action
// suites. Every failure on the way, from a missing suite to a layer without the property, ends as
// false. PhotoshopFilterRecord::isSmartObject keeps the answer so that this exchange is not
// repeated.
bool hostLayerIsSmartObject(SPBasicSuite* basic) {
    if (basic == nullptr) {
        return false;
    }
    const PSActionDescriptorProcs* descriptors = nullptr;
    const PSActionReferenceProcs* references = nullptr;
    const PSActionControlProcs1* control = nullptr;
    // The chain stops at the first suite that cannot be had, so some pointers may be set and
    // others still null. That is why the releases at the end test each pointer by itself and not
    // this flag.
    const bool acquired = basic->AcquireSuite(kPSActionDescriptorSuite, 2,
                                              reinterpret_cast<const void**>(&descriptors)) == 0 &&
                          basic->AcquireSuite(kPSActionReferenceSuite, 2,
                                              reinterpret_cast<const void**>(&references)) == 0 &&
                          basic->AcquireSuite(kPSActionControlSuite1, 1,
                                              reinterpret_cast<const void**>(&control)) == 0;
    Boolean smart = false;
    if (acquired) {
        PIActionReference reference = nullptr;
        PIActionDescriptor answer = nullptr;
        DescriptorKeyID key = 0;
        // Each step needs the one before it: the reference must name the layer before Get can fill
        // the answer, and the key's number is looked up from its string at run time before
        // GetBoolean can use it.
        const bool asked = references->Make(&reference) == 0 &&
                           references->PutEnumerated(reference, ORVANE_FOUR_CC('L', 'y', 'r', ' '),
                                                     ORVANE_FOUR_CC('O', 'r', 'd', 'n'),
                                                     ORVANE_FOUR_CC('T', 'r', 'g', 't')) == 0 &&
                           control->Get(&answer, reference) == 0 &&
                           control->StringIDToTypeID("smartObject", &key) == 0 &&
                           descriptors->GetBoolean(answer, key, &smart) == 0;
        // Drops whatever a failed call may have left in the flag, so only a fully successful chain
        // can give true.
        if (!asked) {
            smart = false;
        }
        // Both objects are freed whether or not the chain succeeded, and before the suites that
        // provide Free are released.
        if (answer != nullptr) {
            descriptors->Free(answer);
        }
        if (reference != nullptr) {
            references->Free(reference);
        }
    }
    if (descriptors != nullptr) {
        basic->ReleaseSuite(kPSActionDescriptorSuite, 2);
    }
    if (references != nullptr) {
        basic->ReleaseSuite(kPSActionReferenceSuite, 2);
    }
    if (control != nullptr) {
        basic->ReleaseSuite(kPSActionControlSuite1, 1);
    }
    return smart != 0;
}

// Keeps the host's pointer without taking ownership. The record must outlive this object, because
// even the destructor reads the basic suite from it.
PhotoshopFilterRecord::PhotoshopFilterRecord(FilterRecord* record) : _filterRecord(record) {}

// Gives back the suites that acquireProgressSuites obtained. Each is tested separately, since one
// may have been acquired without the other.
PhotoshopFilterRecord::~PhotoshopFilterRecord() {
    SPBasicSuite* basic = basicSuite();
    if (basic != nullptr && _progressSuite != nullptr) {
        basic->ReleaseSuite(kPSProgressSuite, 1);
    }
    if (basic != nullptr && _zStringSuite != nullptr) {
        basic->ReleaseSuite(kASZStringSuite, 1);
    }
}

// Decides which set of rectangle fields is in force for the in, out and mask rectangles. Without
// the 32-bit structure it is the 16-bit set. With the structure, the plug-in is expected to have
// called setUses32BitCoordinates(true) first; a flag still at 0 is reported as a failure.
bool PhotoshopFilterRecord::bigRects() const {
    const BigDocumentStruct* big = _filterRecord->bigDocumentData;
    if (big == nullptr) {
        return false;
    }
    if (big->PluginUsing32BitCoordinates == 0) {
        LUMO_FAIL("bigDocData->PluginUsing32BitCoordinates != 0");
        if (big->PluginUsing32BitCoordinates == 0) {
            LUMO_LOGF(WARNING,
                      "Photoshop Plug-In: Probably unintended use of small fileds where big "
                      "documents are supported.");
            return false;
        }
    }
    return true;
}

// Needs only the presence of the 32-bit structure, not the flag that bigRects tests, so it can be
// called before setUses32BitCoordinates. The host's points are read as h then v to give x and y.
// wholeSize, floatCoord and filterRect choose in the same way.
PhotoshopFilterRecord::Size PhotoshopFilterRecord::imageSize() const {
    const BigDocumentStruct* big = _filterRecord->bigDocumentData;
    return big ? Size(big->imageSize32.h, big->imageSize32.v)
               : Size(_filterRecord->imageSize.h, _filterRecord->imageSize.v);
}

PhotoshopFilterRecord::Size PhotoshopFilterRecord::wholeSize() const {
    const BigDocumentStruct* big = _filterRecord->bigDocumentData;
    return big ? Size(big->wholeSize32.h, big->wholeSize32.v)
               : Size(_filterRecord->wholeSize.h, _filterRecord->wholeSize.v);
}

PhotoshopFilterRecord::Size PhotoshopFilterRecord::floatCoord() const {
    const BigDocumentStruct* big = _filterRecord->bigDocumentData;
    return big ? Size(big->floatCoord32.h, big->floatCoord32.v)
               : Size(_filterRecord->floatCoord.h, _filterRecord->floatCoord.v);
}

Rect PhotoshopFilterRecord::filterRect() const {
    const BigDocumentStruct* big = _filterRecord->bigDocumentData;
    return big ? fromBig(big->filterRect32) : fromSmall(_filterRecord->filterRect);
}

// Unlike filterRect, this rectangle is one the plug-in writes itself, so it must be read from the
// same fields that setInRect wrote; both ask bigRects. The out and mask pairs follow the same
// rule.
Rect PhotoshopFilterRecord::inRect() const {
    return bigRects() ? fromBig(_filterRecord->bigDocumentData->inRect32)
                      : fromSmall(_filterRecord->inRect);
}

Rect PhotoshopFilterRecord::outRect() const {
    return bigRects() ? fromBig(_filterRecord->bigDocumentData->outRect32)
                      : fromSmall(_filterRecord->outRect);
}

Rect PhotoshopFilterRecord::maskRect() const {
    return bigRects() ? fromBig(_filterRecord->bigDocumentData->maskRect32)
                      : fromSmall(_filterRecord->maskRect);
}

// Only records the request. The host does nothing with it until advanceState is called.
void PhotoshopFilterRecord::setInRect(const Rect& rect) {
    if (bigRects()) {
        _filterRecord->bigDocumentData->inRect32 = toBig(rect);
    } else {
        _filterRecord->inRect = toSmall(rect);
    }
}

void PhotoshopFilterRecord::setOutRect(const Rect& rect) {
    if (bigRects()) {
        _filterRecord->bigDocumentData->outRect32 = toBig(rect);
    } else {
        _filterRecord->outRect = toSmall(rect);
    }
}

void PhotoshopFilterRecord::setMaskRect(const Rect& rect) {
    if (bigRects()) {
        _filterRecord->bigDocumentData->maskRect32 = toBig(rect);
    } else {
        _filterRecord->maskRect = toSmall(rect);
    }
}

// Both ends are included: 0 and 2 ask for three planes, as readPreview does.
void PhotoshopFilterRecord::setInPlanes(int16_t first, int16_t last) {
    _filterRecord->inLoPlane = first;
    _filterRecord->inHiPlane = last;
}

void PhotoshopFilterRecord::setOutPlanes(int16_t first, int16_t last) {
    _filterRecord->outLoPlane = first;
    _filterRecord->outHiPlane = last;
}

// Goes through the setters, so the fields cleared are those that the getters read, whether 16-bit
// or 32-bit.
void PhotoshopFilterRecord::clearRects() {
    setInRect(Rect());
    setOutRect(Rect());
    setMaskRect(Rect());
}

// Does nothing when the host gives no 32-bit structure; the 16-bit fields are then used. Call it
// before the in, out or mask rectangles are read or set, as bigRects treats a zero flag in a
// present structure as a failure.
void PhotoshopFilterRecord::setUses32BitCoordinates(bool uses) {
    if (_filterRecord->bigDocumentData != nullptr) {
        _filterRecord->bigDocumentData->PluginUsing32BitCoordinates = uses ? 1 : 0;
    }
}

// Returns the host's input buffer and its strides as the record holds them now. A null argument
// skips that stride. Read them after advanceState, as readPreview does, and again after each
// further call, because they describe the latest request only. outData and maskData work alike for
// their buffers.
void* PhotoshopFilterRecord::inData(int32_t* columnBytes, int32_t* rowBytes,
                                    int32_t* planeBytes) const {
    if (columnBytes) {
        *columnBytes = _filterRecord->inColumnBytes;
    }
    if (rowBytes) {
        *rowBytes = _filterRecord->inRowBytes;
    }
    if (planeBytes) {
        *planeBytes = _filterRecord->inPlaneBytes;
    }
    return _filterRecord->inData;
}

void* PhotoshopFilterRecord::outData(int32_t* columnBytes, int32_t* rowBytes,
                                     int32_t* planeBytes) const {
    if (columnBytes) {
        *columnBytes = _filterRecord->outColumnBytes;
    }
    if (rowBytes) {
        *rowBytes = _filterRecord->outRowBytes;
    }
    if (planeBytes) {
        *planeBytes = _filterRecord->outPlaneBytes;
    }
    return _filterRecord->outData;
}

void* PhotoshopFilterRecord::maskData(int32_t* rowBytes) const {
    if (rowBytes) {
        *rowBytes = _filterRecord->maskRowBytes;
    }
    return _filterRecord->maskData;
}

// Has the host carry out the current request for rectangles, planes and rates, so these must be
// set beforehand. The call is made on the main thread and the caller waits for it. Zero means
// success; readPreview gives up on anything else.
int16_t PhotoshopFilterRecord::advanceState() {
    FilterRecord* record = _filterRecord;
    return onMainThread([record]() -> int16_t { return record->advanceState(); });
}

void PhotoshopFilterRecord::setInputRate(double rate) {
    _filterRecord->inputRate = fixedRate(rate);
}

void PhotoshopFilterRecord::setMaskRate(double rate) {
    _filterRecord->maskRate = fixedRate(rate);
}

// Returns the layout actually in force for the request: the given one, or 0 when the host has no
// alternate layouts, in which case the record is left alone. Callers should go by the return value
// and not by what they asked for.
int16_t PhotoshopFilterRecord::setWantLayout(int16_t layout) {
    if (!_filterRecord->supportsAlternateLayouts) {
        return 0;
    }
    _filterRecord->wantLayout = layout;
    return layout;
}

int16_t PhotoshopFilterRecord::imageMode() const {
    return _filterRecord->imageMode;
}

int PhotoshopFilterRecord::bytesPerSample() const {
    return bytesPerSampleOfMode(_filterRecord->imageMode);
}

int PhotoshopFilterRecord::channelCount() const {
    return channelCountOfMode(_filterRecord->imageMode);
}

bool PhotoshopFilterRecord::hasTransparency() const {
    return _filterRecord->inTransparencyMask == 1;
}

bool PhotoshopFilterRecord::haveMask() const {
    return _filterRecord->haveMask != 0;
}

// Reads the first three planes of the document, scaled down by the host, into an interleaved 8-bit
// image. An empty pointer comes back when a limit or the document size is not positive, or when
// the host delivers no data. The in rectangle and planes stay changed afterwards, so a later read
// has to set its own.
util::SharedPtr<imaging::ImageData<uint8_t, 3>> PhotoshopFilterRecord::readPreview(
    int32_t maxWidth, int32_t maxHeight) {
    const Size size = imageSize();
    if (maxWidth <= 0 || maxHeight <= 0 || size.x <= 0 || size.y <= 0) {
        return {};
    }
    // A document smaller than the preview is read at full size.
    const int32_t factor = std::max({size.x / maxWidth, size.y / maxHeight, 1});
    // One whole-number factor serves both axes, which keeps the proportions. For 6000 x 4000 with
    // limits of 1000 x 1000 the factor is max(6, 4, 1) = 6 and the preview is 1000 x 666.
    const int32_t width = size.x / factor;
    const int32_t height = size.y / factor;
    auto preview = imaging::ImageData<uint8_t, 3>::create(width, height);
    // The factor goes in as 16.16 fixed point, so 6 is stored as 393216. The in rectangle below is
    // given in the scaled-down coordinates that belong to this rate, so the two must change
    // together.
    _filterRecord->inputRate = static_cast<Fixed>(factor) << 16;
    setInPlanes(0, 2);
    setInRect(Rect(math::Vec2i(0, 0), math::Vec2i(width, height)));
    const int16_t result = advanceState();
    // Put back to 1.0 before the result is looked at, so that the early return below cannot leave
    // later reads scaled down.
    _filterRecord->inputRate = 1 << 16;
    int32_t columnBytes = 0;
    int32_t rowBytes = 0;
    int32_t planeBytes = 0;
    const auto* in = static_cast<const uint8_t*>(inData(&columnBytes, &rowBytes, &planeBytes));
    if (result != 0 || in == nullptr) {
        return {};
    }
    const int mode = imageMode();
    const bool eightBit = mode == 1 || mode == 3 || mode == 4 || mode == 9;
    const bool sixteenBit = mode >= 10 && mode <= 13;
    // With three interleaved planes, 8-bit samples lie 1 byte apart and pixels 3; for 16-bit
    // samples both distances double. Another layout means the host did not answer the request as
    // it was made.
    if (eightBit && !(columnBytes == 3 && planeBytes == 1)) {
        LUMO_FAIL("(inColBytes == 3) && (inPlaneBytes == 1)");
    }
    if (sixteenBit && !(columnBytes == 6 && planeBytes == 2)) {
        LUMO_FAIL("(inColBytes == 6) && (inPlaneBytes == 2)");
    }
    for (int32_t y = 0; y < height && (eightBit || sixteenBit); ++y) {
        uint8_t* to = preview->line(y);
        // Rows are found by the host's stride, which may be wider than width * columnBytes. The
        // product is taken in 64 bits so that a large offset does not overflow.
        const uint8_t* row = in + static_cast<int64_t>(y) * rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = row + static_cast<int64_t>(x) * columnBytes;
            for (int c = 0; c < 3; ++c) {
                const uint8_t* sample = pixel + static_cast<int64_t>(c) * planeBytes;
                // The host's 16-bit samples run from 0 to 32768, not 65535, and the factor is 255
                // / 32768. So 32768 becomes 255 and 16384 becomes 127, the fraction being cut off.
                to[3 * x + c] =
                    eightBit ? *sample
                             : static_cast<uint8_t>(*reinterpret_cast<const uint16_t*>(sample) *
                                                    0.0077819824f);
            }
        }
    }
    return preview;
}

int64_t PhotoshopFilterRecord::maxSpace() const {
    return _filterRecord->maxSpace;
}

int32_t PhotoshopFilterRecord::bufferSpace() const {
    return _filterRecord->bufferSpace;
}

void PhotoshopFilterRecord::setBufferSpace(int32_t space) {
    _filterRecord->bufferSpace = space;
}

// All three conditions are needed: the host passes descriptor parameters, it is Photoshop itself
// and not another program that loads its plug-ins, and it offers alternate layouts.
bool PhotoshopFilterRecord::hostSupportsSeparateLayer() const {
    return _filterRecord->descriptorParameters != nullptr &&
           _filterRecord->hostSig == kPhotoshopSignature && _filterRecord->supportsAlternateLayouts;
}

// A host without descriptor parameters cannot ask for a silent run, so the dialog is wanted.
// Otherwise only plugInDialogDisplay gives true; every other play setting counts as no.
bool PhotoshopFilterRecord::wantsDialog() const {
    const PIDescriptorParameters* params = _filterRecord->descriptorParameters;
    return params == nullptr || params->playInfo == plugInDialogDisplay;
}

// A host without an abort callback can never cancel through this road; the answer is then false.
bool PhotoshopFilterRecord::testAbort() const {
    return _filterRecord->abortProc != nullptr && _filterRecord->abortProc() == 1;
}

SPBasicSuite* PhotoshopFilterRecord::basicSuite() const {
    return _filterRecord->sSPBasic;
}

// For properties whose value is a plain number; the slot for a handle is passed as null. Zero is
// returned on failure too, so a caller cannot tell a missing property from one whose value is 0.
intptr_t PhotoshopFilterRecord::simpleProperty(uint32_t key, int32_t index) const {
    const PropertyProcs* procs = _filterRecord->propertyProcs;
    intptr_t value = 0;
    if (procs == nullptr || procs->getPropertyProc == nullptr ||
        procs->getPropertyProc(kPhotoshopSignature, key, index, &value, nullptr) != noErr) {
        return 0;
    }
    return value;
}

void PhotoshopFilterRecord::suspendWatchCursor() {
    const PropertyProcs* procs = _filterRecord->propertyProcs;
    if (procs != nullptr && procs->setPropertyProc != nullptr) {
        procs->setPropertyProc(kPhotoshopSignature, propWatchSuspension, 0, 1, nullptr);
    }
}

// Checks versions and counts as well as pointers, since the callback tables are only laid out as
// expected when these match. The handle callbacks are part of the test because documentName and
// loadMetaData receive handles, which takeHandle must read and dispose.
bool PhotoshopFilterRecord::propertiesUsable() const {
    const PropertyProcs* properties = _filterRecord->propertyProcs;
    const HandleProcs* handles = _filterRecord->handleProcs;
    return properties != nullptr && properties->propertyProcsVersion == 1 &&
           properties->numPropertyProcs == 2 && properties->getPropertyProc != nullptr &&
           handles != nullptr && handles->handleProcsVersion == 1 && handles->numHandleProcs == 8;
}

// Gives the document's name as UTF-8, or an empty text when the callbacks do not fit or the host
// has no such property.
PhotoshopFilterRecord::Text PhotoshopFilterRecord::documentName() const {
    if (!propertiesUsable()) {
        return Text();
    }
    Handle handle = nullptr;
    if (_filterRecord->propertyProcs->getPropertyProc(kPhotoshopSignature, propUnicodeName, 0,
                                                      nullptr, &handle) != noErr ||
        handle == nullptr) {
        return Text();
    }
    const std::vector<char> bytes = takeHandle(_filterRecord->handleProcs, handle);
    // The handle holds 16-bit units, so the byte count is halved; an odd last byte is dropped, 7
    // bytes giving 3 units. They are copied into their own array so that they are properly aligned
    // for the conversion.
    std::vector<unsigned short> units(bytes.size() / 2);
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    std::string name(text::utf8_len(units.data(), units.size()), '\0');
    // The string was first made as long as utf8_len said; it is now cut to the length the
    // conversion really wrote.
    name.resize(text::utf16_to_utf8(&name[0], units.data(), units.size()));
    return Text(name);
}

bool PhotoshopFilterRecord::isSmartObject() {
    if (basicSuite() == nullptr) {
        return false;
    }
    // A state of -1 means not asked yet. The first answer, including a false that came from a
    // failed query, is kept for the life of this object. Without a basic suite the method returns
    // earlier and stores nothing.
    if (_smartObjectState == -1) {
        _smartObjectState = hostLayerIsSmartObject(basicSuite()) ? 1 : 0;
    }
    return _smartObjectState == 1;
}

// Reads the document's ICC profile on the main thread. The result is empty when the host does not
// allow profiles, has none, or its handle is shorter than the stated size. The handle stays the
// host's: it is unlocked here but, unlike those given to takeHandle, not disposed.
icc::ColorProfile::Ptr PhotoshopFilterRecord::colorProfile() {
    FilterRecord* record = _filterRecord;
    return onMainThread([record]() -> icc::ColorProfile::Ptr {
        if (!record->canUseICCProfiles || record->iCCprofileData == nullptr ||
            record->iCCprofileSize <= 0 || record->handleProcs == nullptr) {
            return icc::ColorProfile::Ptr();
        }
        const HandleProcs* procs = record->handleProcs;
        const int32 size = procs->getSizeProc(record->iCCprofileData);
        const char* bytes = procs->lockProc(record->iCCprofileData, false);
        icc::ColorProfile::Ptr profile;
        // Never past the handle, whatever the size field says.
        if (bytes != nullptr && size >= record->iCCprofileSize) {
            profile =
                icc::ColorProfile::fromMemory(bytes, static_cast<uint64_t>(record->iCCprofileSize));
        }
        procs->unlockProc(record->iCCprofileData);
        return profile;
    });
}

// Fills _metaData from the document's XMP and EXIF. Called by metaData on the main thread, as it
// talks to the host directly throughout.
void PhotoshopFilterRecord::loadMetaData() {
    if (!propertiesUsable()) {
        return;
    }
    SPBasicSuite* basic = basicSuite();
    std::string xmp;
    const PSPropertySuite1* properties = nullptr;
    const PSHandleSuite1* handles = nullptr;
    if (basic != nullptr &&
        basic->AcquireSuite(kPSPropertySuite, 1, reinterpret_cast<const void**>(&properties)) ==
            0 &&
        basic->AcquireSuite(kPSHandleSuite, 1, reinterpret_cast<const void**>(&handles)) == 0) {
        Handle handle = nullptr;
        if (properties->getPropertyProc(kPhotoshopSignature, propXMP, 0, nullptr, &handle) ==
                noErr &&
            handle != nullptr) {
            const std::vector<char> bytes = takeHandle(_filterRecord->handleProcs, handle);
            xmp.assign(bytes.begin(), bytes.end());
        }
    }
    // Tested one by one because the second suite may have failed after the first was acquired. A
    // non-null pointer here also means that basic was not null.
    if (properties != nullptr) {
        basic->ReleaseSuite(kPSPropertySuite, 1);
    }
    if (handles != nullptr) {
        basic->ReleaseSuite(kPSHandleSuite, 1);
    }
    Handle exif = nullptr;
    // Missing XMP is passed on as an empty text, but without EXIF the method ends here and sets
    // none of the properties below.
    if (_filterRecord->propertyProcs->getPropertyProc(kPhotoshopSignature, propEXIFData, 0, nullptr,
                                                      &exif) != noErr ||
        exif == nullptr) {
        return;
    }
    const std::vector<char> bytes = takeHandle(_filterRecord->handleProcs, exif);
    try {
        // Damaged metadata must not stop the filter: an exception is logged and the properties
        // below are still set.
        _metaData.loadFromBytes(binary_parse::ByteCursor(bytes.data(), bytes.size()), Text(xmp));
    } catch (const std::exception& error) {
        LUMO_LOGF(WARNING, "The document's colour profile in its metadata cannot be read: %*") %
            Text(error.what(), text::MrmCopy);
    }
    // Set after the load so that the figures from the filter record are the last ones written,
    // whatever the stored blocks said.
    const Size size = imageSize();
    _metaData.setProperty(Text("tiff:ImageWidth"), Text(std::to_string(size.x)));
    _metaData.setProperty(Text("exif:PixelXDimension"), Text(std::to_string(size.x)));
    _metaData.setProperty(Text("tiff:ImageLength"), Text(std::to_string(size.y)));
    _metaData.setProperty(Text("exif:PixelYDimension"), Text(std::to_string(size.y)));
    _metaData.setProperty(Text("tiff:SamplesPerPixel"),
                          Text(hasTransparency() || haveMask() ? "4" : "3"));
    // The property counts bits, so a mode with 2 bytes per sample gives 16.
    _metaData.setProperty(Text("tiff:BitsPerSample"), Text(std::to_string(8 * bytesPerSample())));
}

// Loads on the first call only. The flag is set even if the load ended early, so a document
// without usable metadata is not asked again. Each call returns a new object built from the kept
// one.
util::SharedPtr<imgio::ImageMetaData> PhotoshopFilterRecord::metaData() {
    if (!_metaDataLoaded) {
        gui::MainThreadCaller::callAndWait([this] { loadMetaData(); });
        _metaDataLoaded = true;
    }
    return util::SharedPtr<imgio::ImageMetaData>(new imgio::ImageMetaData(_metaData));
}

// Drops reports that do not move forward, sparing a wait for the main thread. After 30 of 100, a
// report of 30 or 20 of 100 is ignored while 31 goes through. A done of 0 or a different total is
// always passed on, which lets a new stage start from the beginning.
void PhotoshopFilterRecord::setProgress(int32_t done, int32_t total) {
    if (total == _lastProgressTotal && done != 0 && done <= _lastProgressDone) {
        return;
    }
    LUMO_LOGF(DEBUG, "PFR: progress %*") % done;
    FilterRecord* record = _filterRecord;
    gui::MainThreadCaller::callAndWait([record, done, total] {
        if (record->progressProc != nullptr) {
            record->progressProc(done, total);
        }
    });
    _lastProgressDone = done;
    _lastProgressTotal = total;
}

// Acquires whichever of the two suites is still missing and returns true only when both are there.
// A failed pointer is set back to null, so the next call tries again and the destructor does not
// release what was never acquired.
bool PhotoshopFilterRecord::acquireProgressSuites() {
    SPBasicSuite* basic = basicSuite();
    if (basic == nullptr) {
        return false;
    }
    if (_progressSuite == nullptr &&
        basic->AcquireSuite(kPSProgressSuite, 1, reinterpret_cast<const void**>(&_progressSuite)) !=
            0) {
        _progressSuite = nullptr;
    }
    if (_zStringSuite == nullptr &&
        basic->AcquireSuite(kASZStringSuite, 1, reinterpret_cast<const void**>(&_zStringSuite)) !=
            0) {
        _zStringSuite = nullptr;
    }
    return _progressSuite != nullptr && _zStringSuite != nullptr;
}

void PhotoshopFilterRecord::setProgressText(const Text& text) {
    if (text == _progressText) {
        return;
    }
    // Remembered before the suites are tried, so repeating the same text costs nothing even on a
    // host that lacks them.
    _progressText = text;
    if (!acquireProgressSuites()) {
        return;
    }
    // The host takes its own string type, which is made from the UTF-8 text and released again
    // after the call. If none could be made, the progress text stays as it was and only the code
    // is logged.
    ASZString string = nullptr;
    const ASErr made = _zStringSuite->MakeFromUTF8(text.data(), text.length(), &string);
    if (string != nullptr) {
        _progressSuite->ChangeProgressText(string);
        _zStringSuite->Release(string);
    }
    LUMO_LOGF(INFO, "Progress info set to %* (%*)") % text % static_cast<int>(made);
}

// Null when the host has no handle callbacks. This class keeps no track of the new handle, so its
// owner is the caller.
Handle PhotoshopFilterRecord::newHandle(int32_t size) {
    const HandleProcs* procs = _filterRecord->handleProcs;
    return procs != nullptr ? procs->newProc(size) : nullptr;
}

// Returns null for a null handle or without handle callbacks. Each successful lock needs its
// unlockHandle, after which the pointer must not be used, since the host may move the block.
char* PhotoshopFilterRecord::lockHandle(Handle handle) {
    const HandleProcs* procs = _filterRecord->handleProcs;
    return handle != nullptr && procs != nullptr ? procs->lockProc(handle, true) : nullptr;
}

void PhotoshopFilterRecord::unlockHandle(Handle handle) {
    const HandleProcs* procs = _filterRecord->handleProcs;
    if (handle != nullptr && procs != nullptr) {
        procs->unlockProc(handle);
    }
}

// Null when the host passes no descriptor parameters or no handle callbacks, so callers must test
// the result. createDescriptorWriter has the same condition.
std::unique_ptr<PhotoshopDescriptorReader> PhotoshopFilterRecord::createDescriptorReader() const {
    if (_filterRecord->descriptorParameters == nullptr || _filterRecord->handleProcs == nullptr) {
        return nullptr;
    }
    return std::make_unique<PhotoshopDescriptorReader>(_filterRecord->descriptorParameters,
                                                       _filterRecord->handleProcs);
}

std::unique_ptr<PhotoshopDescriptorWriter> PhotoshopFilterRecord::createDescriptorWriter() const {
    if (_filterRecord->descriptorParameters == nullptr || _filterRecord->handleProcs == nullptr) {
        return nullptr;
    }
    return std::make_unique<PhotoshopDescriptorWriter>(_filterRecord->descriptorParameters,
                                                       _filterRecord->handleProcs);
}

void PhotoshopFilterRecord::disposeInputDescriptor() {
    PIDescriptorParameters* params = _filterRecord->descriptorParameters;
    if (params != nullptr && params->descriptor != nullptr &&
        _filterRecord->handleProcs != nullptr) {
        _filterRecord->handleProcs->disposeProc(params->descriptor);
        // Cleared so that neither a second call nor the host finds a handle that has already been
        // disposed.
        params->descriptor = nullptr;
    }
}

}  // namespace lumo::photoshop
