/*
 * Adapts the host's filter record to the engine: memory, colour conversion, image facts and pixel
 * blocks all come from the record set by Init. SwitchToBlock asks the host for a region and
 * remembers its rectangle and rate; the block getters then wrap the buffers the record points to,
 * using that remembered geometry. Colour requests go through one converter, which tries a cached
 * table before it calls the host.
 */
#include "plugin/rinmoor/src/brush/PhotoshopPluginHost.h"

#include "plugin/rinmoor/src/kernel/PixelBlock.h"

// Shared by every adapter and converter; Init must point it at the record of the current call
// before they are used.
FilterRecord* cPhotoshopPluginHost::filterParameters = nullptr;

namespace {

short hostSpace(unsigned int code) {
    return static_cast<short>(
        KERNEL::cColorTable::Entry(KERNEL::cColorTable::colorSpaceArray, static_cast<int>(code)));
}

}  // namespace

// The factory may be null; conversions then go straight to the host.
cPhotoshopColorConversion::cPhotoshopColorConversion(unsigned int source, unsigned int destination,
                                                     KERNEL::cColorTableFactory* f,
                                                     cPhotoshopPluginHost* h)
    : sourceSpace(source), destinationSpace(destination), host(h), factory(f) {
    Set(source, destination);
}

// Points the converter at another pair of spaces. The colour components are left alone, and the
// table is given their address, so caller, cache and host all work on the same four values.
void cPhotoshopColorConversion::Set(unsigned int source, unsigned int destination) {
    info.infoSize = sizeof(ColorServicesInfo);
    info.selector = 1;
    info.sourceSpace = hostSpace(source);
    info.resultSpace = hostSpace(destination);
    info.reservedSourceSpaceInfo = nullptr;
    info.reservedResultSpaceInfo = nullptr;
    info.reserved = nullptr;
    table = factory ? factory->GetNewTable(source, destination, Data()) : nullptr;
}

void cPhotoshopColorConversion::Convert() {
    // True means the table supplied the colour and the host need not be asked.
    if (table && table->Convert()) {
        return;
    }
    FilterRecord* record = cPhotoshopPluginHost::filterParameters;
    // The components are converted in place; what a failed call left there is thrown away
    // and the colour is neither changed nor cached.
    short before[4];
    for (int k = 0; k < 4; ++k) {
        before[k] = info.colorComponents[k];
    }
    // A missing record or service counts as a refusal, like an error from the host.
    OSErr error = record && record->colorServices ? record->colorServices(&info)
                                                  : errColorServicesUnavailable;
    if (error != noErr) {
        for (int k = 0; k < 4; ++k) {
            info.colorComponents[k] = before[k];
        }
        ++refused;
        return;
    }
    if (table) {
        table->Insert();
    }
}

KERNEL::cHostHandle* cPhotoshopPluginHost::Alloc(unsigned long size) {
    BufferProcs* procs = filterParameters ? filterParameters->bufferProcs : nullptr;
    // The host takes a signed 32-bit size, so anything above 0x7FFFFFFF would turn negative in the
    // cast.
    if (!procs || size > 0x7FFFFFFFul) {
        return nullptr;
    }
    BufferID id = nullptr;
    if (procs->allocateProc(static_cast<int32>(size), &id) != noErr || !id) {
        return nullptr;
    }
    auto* handle = new KERNEL::cHostHandle;
    // The host's buffer id travels as a plain integer, and the other memory calls cast it back.
    handle->id = reinterpret_cast<std::uintptr_t>(id);
    return handle;
}

// The wrapper object is deleted even when there are no buffer procedures to return the memory to.
void cPhotoshopPluginHost::Free(KERNEL::cHostHandle* handle) {
    if (filterParameters && filterParameters->bufferProcs) {
        filterParameters->bufferProcs->freeProc(reinterpret_cast<BufferID>(handle->id));
    }
    delete handle;
}

// Unlike Alloc and Free, locking and unlocking require a record with buffer procedures to be set.
void* cPhotoshopPluginHost::Lock(KERNEL::cHostHandle* handle) {
    return filterParameters->bufferProcs->lockProc(reinterpret_cast<BufferID>(handle->id), true);
}

void cPhotoshopPluginHost::Unlock(KERNEL::cHostHandle* handle) {
    filterParameters->bufferProcs->unlockProc(reinterpret_cast<BufferID>(handle->id));
}

// The adapter owns the converter and returns the same object each time, so a new request also
// retargets a pointer obtained earlier.
KERNEL::cColorConversion* cPhotoshopPluginHost::GetColorConversion(unsigned int source,
                                                                   unsigned int destination) {
    if (!conversion) {
        conversion =
            std::make_unique<cPhotoshopColorConversion>(source, destination, factory, this);
    }
    conversion->Set(source, destination);
    return conversion.get();
}

void cPhotoshopPluginHost::GetFilterRect(LUMO_STD::cRect& rect) {
    LUMO_STD::translateRect(rect, filterParameters->filterRect);
}

void cPhotoshopPluginHost::ImageSize(int& width, int& height) {
    width = filterParameters->imageSize.h;
    height = filterParameters->imageSize.v;
}

void cPhotoshopPluginHost::ImageRes(float& horizontal, float& vertical) {
    // The resolution is 16.16 fixed point: 19660800 / 65536 is 300.
    horizontal = static_cast<float>(filterParameters->imageHRes) / 65536.0f;
    vertical = static_cast<float>(filterParameters->imageVRes) / 65536.0f;
}

int cPhotoshopPluginHost::PlaneBytes(int planeBytes, int mode) {
    return planeBytes ? planeBytes
                      : KERNEL::cColorTable::Entry(KERNEL::cColorTable::colorSpaceBytesPlane, mode);
}

int cPhotoshopPluginHost::PixelBytes(int planeBytes, int hiPlane, int mode) {
    // hiPlane is the last plane's index, hence the 1: two-byte samples with hiPlane 2 give 2 * 3 =
    // 6 bytes.
    int product = planeBytes * (hiPlane + 1);
    return product ? product
                   : KERNEL::cColorTable::Entry(KERNEL::cColorTable::colorSpaceBytesPix, mode);
}

// Needs the rectangle and rate from SwitchToBlock. The rectangle is in reduced coordinates, so its
// size is multiplied back: 100 wide at rate 2 makes a block 200 wide.
KERNEL::cPixelBlock* cPhotoshopPluginHost::Wrap(void* data, int planeBytes, int pixelBytes,
                                                short space, int rowBytes) {
    return KERNEL::cPixelBlock::Native(
        static_cast<unsigned char*>(data), (block.right - block.left) * rate,
        (block.bottom - block.top) * rate, planeBytes, pixelBytes, 0, rate, space, rowBytes, 0, 0);
}

KERNEL::cPixelBlock* cPhotoshopPluginHost::GetInPixelBlock(KERNEL::cPixelBlock** out) {
    FilterRecord* r = filterParameters;
    int plane = PlaneBytes(r->inPlaneBytes, r->imageMode);
    return *out = Wrap(r->inData, plane, PixelBytes(plane, r->inHiPlane, r->imageMode),
                       r->imageMode, r->inRowBytes);
}

KERNEL::cPixelBlock* cPhotoshopPluginHost::GetOutPixelBlock(KERNEL::cPixelBlock** out) {
    FilterRecord* r = filterParameters;
    int plane = PlaneBytes(r->outPlaneBytes, r->imageMode);
    return *out = Wrap(r->outData, plane, PixelBytes(plane, r->outHiPlane, r->imageMode),
                       r->imageMode, r->outRowBytes);
}

// The mask is a single plane of one-byte samples, wrapped as mode 0 whatever the image's mode.
KERNEL::cPixelBlock* cPhotoshopPluginHost::GetMaskBlock(KERNEL::cPixelBlock** out) {
    FilterRecord* r = filterParameters;
    return *out = Wrap(r->maskData, 1,
                       KERNEL::cColorTable::Entry(KERNEL::cColorTable::colorSpaceBytesPix, 0), 0,
                       r->maskRowBytes);
}

// Call this before the block getters: the host may change the record's data pointers and row sizes
// when it advances. The result is the host's error code, or noErr when it offers no advance call.
int cPhotoshopPluginHost::SwitchToBlock(LUMO_STD::cRect& rect, int r) {
    FilterRecord* record = filterParameters;
    rate = r;
    LUMO_STD::translateRect(block, rect);
    record->outRect = record->maskRect = record->inRect = block;
    // The rates are 16.16 fixed point, so rate 2 is stored as 131072.
    record->inputRate = record->maskRate = r * 65536;
    record->inLoPlane = record->outLoPlane = 0;
    // Plane indices are inclusive: three planes are 0 to 2.
    record->inHiPlane = record->outHiPlane = static_cast<int16>(record->planes - 1);
    record->inputPadding = record->outputPadding = record->maskPadding = 0;
    return record->advanceState ? record->advanceState() : noErr;
}
