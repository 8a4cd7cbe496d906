/*
 * Stores a rectangle of image samples at a reduced scale and hands out pointers and steps into it.
 * The constructor fixes the geometry and mode, the allocation helpers add memory, and Load has the
 * derived class fill it and raises the revision. GetData loads when needed, refreshes the
 * compatible copy if its revision is behind, and then addresses the pixels as GetPtr does. The RGB
 * display copy follows no revision and changes only when LoadRGBBuffer runs. Links are told of
 * events through Notify, separately from the reference count.
 */
#include "classic/preview/PreviewBuffer.h"

#include <wx/thread.h>
#include <wx/listimpl.cpp>

#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "classic/preview/HostCopy.h"

// These macros need wx/listimpl.cpp included first and the complete element classes, because the
// code they generate can delete an element.
WX_DEFINE_LIST(PreviewBufferLinkList);
WX_DEFINE_LIST(BufferList);

wxIMPLEMENT_ABSTRACT_CLASS(PreviewBufferLink, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(PreviewBuffer, wxObject);

namespace {

// Rounds up to a multiple of 16: 17 gives 32, while 0 and 32 stay as they are.
unsigned long Round16(unsigned long n) {
    return (n + 15) / 16 * 16;
}

template <typename T>
void Put(T* out, T value) {
    if (out != nullptr) {
        *out = value;
    }
}

// Allocates a block of the layout for `size` and points `data` at its first
// 16-byte boundary; nothing for a depth other than 1 or 2, an unsupported
// layout or a failed allocation.
void AllocateBlock(const wxSize& size, int channels, int depth, int layout, unsigned long* colBytes,
                   unsigned long* rowBytes, unsigned long* planeBytes, unsigned long* bufferSize,
                   std::unique_ptr<unsigned char[]>* raw, unsigned char** data) {
    unsigned long blockSize = 0;
    // An unsupported image mode has 0 channels and depth 0, which the layout table accepts with
    // steps of 0; the depth test is what keeps such a buffer without a block. The steps are
    // written before that test, so only the data pointer tells whether memory exists.
    if (!PreviewBuffer::CalcColRowPlaneBytes(size, channels, depth, layout, colBytes, rowBytes,
                                             planeBytes, &blockSize) ||
        (depth != 1 && depth != 2)) {
        return;
    }
    Put(bufferSize, blockSize);
    raw->reset(new (std::nothrow) unsigned char[blockSize]);
    if (*raw == nullptr) {
        return;
    }
    // The 15 spare bytes in the block size make room for this shift: a block at address 0x1008
    // starts its samples at 0x1010, 8 bytes in. The unique pointer keeps the unshifted address,
    // which is the one that must be freed.
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw->get());
    *data = raw->get() + (Round16(start) - start);
}

}  // namespace

PreviewBuffer::PreviewBuffer() = default;

PreviewBuffer::PreviewBuffer(const wxRect& rect, int scaleDenominator, int layout, int imageMode)
    : rect(rect),
      scaleDenominator(scaleDenominator < 1 ? 1 : scaleDenominator),
      imageMode(imageMode),
      layout(layout) {
    const int d = this->scaleDenominator;
    // Rounds up in 64 bits, so that adding d - 1 cannot overflow. With a width of 101 and d = 4
    // this gives 26 columns; the last pixel offset, 100, divides to column 25 and so still has a
    // sample.
    const auto up = [d](int n) { return static_cast<int>((int64_t{n} + d - 1) / d); };
    scaledRect = wxRect(rect.x / d, rect.y / d, up(rect.width), up(rect.height));
    // An unsupported mode leaves channels and depth at 0, which InitRGBBuffer and AllocateBlock
    // both turn away.
    SetVariablesFromImageMode(imageMode, &colourMode, &channels, &depth);
}

PreviewBuffer::~PreviewBuffer() {
    // Empties the list without sending an event; by wxList's default the link objects themselves
    // are not deleted.
    links.Clear();
}

bool PreviewBuffer::CalcColRowPlaneBytes(const wxSize& extent, int channels, int depth, int layout,
                                         unsigned long* colBytes, unsigned long* rowBytes,
                                         unsigned long* planeBytes, unsigned long* size) {
    // Negative values must go before the casts below, which would turn them into huge unsigned
    // ones.
    if (extent.GetWidth() < 0 || extent.GetHeight() < 0 || channels < 0 || depth < 0) {
        return false;
    }
    const unsigned long width = static_cast<unsigned long>(extent.GetWidth());
    const unsigned long height = static_cast<unsigned long>(extent.GetHeight());
    const unsigned long c = static_cast<unsigned long>(channels);
    const unsigned long b = static_cast<unsigned long>(depth);
    unsigned long col = 0;
    unsigned long row = 0;
    unsigned long plane = 0;
    unsigned long block = 0;
    // In each layout, channel k of pixel (x, y) lies at y * row + x * col + k * plane. For 10 by 4
    // pixels with 3 one-byte channels, the interleaved codes give col 3, row 32, plane 1;
    // interleaved lines give col 1, row 32, plane 10; planar gives col 1, row 16, plane 64.
    switch (layout) {
        case 0:
        case 1:
            col = c * b;
            row = Round16(width * c * b);
            plane = b;
            break;
        case LayoutInterleavedLines:
            col = b;
            row = Round16(width * c * b);
            plane = width * b;
            break;
        case LayoutPlanar:
            col = b;
            row = Round16(width * b);
            plane = height * row;
            break;
        default:
            return false;
    }
    // Planar rows hold a single channel, so the example above needs 12 rows of 16 bytes, 192 in
    // all, against 4 rows of 32 for the other layouts.
    const unsigned long rows = layout == LayoutPlanar ? c * height : height;
    // Callers step through the block with int steps: a block whose steps do not
    // fit, or whose size does not, gets none.
    if (row > INT_MAX || plane > INT_MAX || __builtin_mul_overflow(rows, row, &block) ||
        block > ULONG_MAX - 15) {
        return false;
    }
    Put(colBytes, col);
    Put(rowBytes, row);
    Put(planeBytes, plane);
    Put(size, block + 15);
    return true;
}

bool PreviewBuffer::SetColRowPlaneBytes(unsigned long* colBytes, unsigned long* rowBytes,
                                        unsigned long* planeBytes, unsigned long* size,
                                        bool compatible) const {
    return CalcColRowPlaneBytes(scaledRect.GetSize(), GetNrOfChannels(compatible),
                                GetDepth(compatible), layout, colBytes, rowBytes, planeBytes, size);
}

// Asking for the compatible values before that block exists yields the buffer's own. The three
// getters below follow the same rule, so mode, channels, depth and pointer always describe the
// same block.
int PreviewBuffer::GetImageMode(bool compatible) const {
    return UsesCompatible(compatible) ? compatImageMode : imageMode;
}

ColourMode PreviewBuffer::GetColourMode(bool compatible) const {
    return UsesCompatible(compatible) ? compatColourMode : colourMode;
}

int PreviewBuffer::GetNrOfChannels(bool compatible) const {
    return UsesCompatible(compatible) ? compatChannels : channels;
}

int PreviewBuffer::GetDepth(bool compatible) const {
    return UsesCompatible(compatible) ? compatDepth : depth;
}

void PreviewBuffer::allocateBuffer() {
    AllocateBlock(scaledRect.GetSize(), channels, depth, layout, &colBytes, &rowBytes, &planeBytes,
                  &bufferSize, &rawData, &data);
}

void PreviewBuffer::allocateCompatibleBuffer() {
    AllocateBlock(scaledRect.GetSize(), compatChannels, compatDepth, layout, &compatColBytes,
                  &compatRowBytes, &compatPlaneBytes, nullptr, &compatRawData, &compatData);
}

void PreviewBuffer::InitCompatibleBuf(int mode, ColourConverter* converter) {
    compatImageMode = mode;
    // With equal modes no second block is made, and compatible requests are answered from the
    // samples themselves.
    if (mode == imageMode) {
        return;
    }
    SetVariablesFromImageMode(mode, &compatColourMode, &compatChannels, &compatDepth);
    allocateCompatibleBuffer();
    // The revision also starts at 0, so nothing is converted before the first successful load; if
    // the buffer is already loaded, the numbers differ and the next update converts.
    compatRevision = 0;
    compatConverter = converter;
}

void PreviewBuffer::InitRGBBuffer(ColourConverter* converter) {
    if (colourMode == ColourModeRGB || channels == 0) {
        return;
    }
    // Rows of the display copy are not padded, unlike those of the sample block: 10 by 4 pixels
    // take 120 bytes. GetRGBPtr relies on the same row length.
    const size_t bytes = static_cast<size_t>(scaledRect.width) * scaledRect.height * 3;
    rgbBuffer.reset(new (std::nothrow) unsigned char[bytes]);
    rgbConverter = converter;
}

bool PreviewBuffer::Covers(const wxRect& r, int d) const {
    // The bottom right corner is inclusive, hence the size test first: an empty request has its
    // corner before its origin. In a buffer covering x 0 to 99, a request at 90 may be 10 wide but
    // not 11.
    return r.width > 0 && r.height > 0 && d == scaleDenominator && rect.Contains(r.GetTopLeft()) &&
           rect.Contains(r.GetBottomRight());
}

bool PreviewBuffer::GetPtr(const wxRect& r, int d, void** out, int* colOut, int* rowOut,
                           int* planeOut, bool compatible) {
    if (!Covers(r, d)) {
        return false;
    }
    unsigned char* base = data;
    unsigned long col = colBytes;
    unsigned long row = rowBytes;
    unsigned long plane = planeBytes;
    if (UsesCompatible(compatible)) {
        base = compatData;
        col = compatColBytes;
        row = compatRowBytes;
        plane = compatPlaneBytes;
    }
    if (base == nullptr) {
        return false;
    }
    // These casts fit because CalcColRowPlaneBytes refuses row and plane steps above INT_MAX.
    Put(colOut, static_cast<int>(col));
    Put(rowOut, static_cast<int>(row));
    Put(planeOut, static_cast<int>(plane));
    // Offsets are taken from the buffer's origin and then scaled down: with rect.x = 100, d = 4
    // and col = 3, a request at x = 108 starts 8 / 4 = 2 pixels, or 6 bytes, into the row.
    Put(out, static_cast<void*>(base + static_cast<size_t>((r.y - rect.y) / d) * row +
                                static_cast<size_t>((r.x - rect.x) / d) * col));
    return true;
}

bool PreviewBuffer::GetData(const wxRect& r, int d, void** out, int* colOut, int* rowOut,
                            int* planeOut, bool compatible) {
    if (!Covers(r, d)) {
        return false;
    }
    if (!valid && (!wxThread::IsMain() || !ParamsAndLoad())) {
        return false;
    }
    // Comes after the load, because the copy is converted from the samples and judged by the
    // revision that the load raises.
    if (UsesCompatible(compatible)) {
        UpdateCompatibleBuf();
    }
    return GetPtr(r, d, out, colOut, rowOut, planeOut, compatible);
}

bool PreviewBuffer::GetRGBPtr(const wxRect& r, int d, void** out, int* colOut, int* rowOut,
                              int* planeOut) {
    if (rgbBuffer == nullptr || !Covers(r, d)) {
        return false;
    }
    const size_t row = static_cast<size_t>(scaledRect.width) * 3;
    Put(colOut, 3);
    Put(rowOut, static_cast<int>(row));
    Put(planeOut, 1);
    Put(out, static_cast<void*>(rgbBuffer.get() + static_cast<size_t>((r.y - rect.y) / d) * row +
                                static_cast<size_t>((r.x - rect.x) / d) * 3));
    return true;
}

void PreviewBuffer::UpdateCompatibleBuf() {
    // Equal revisions mean the copy already matches the samples, so repeated requests convert at
    // most once per successful load.
    if (compatData == nullptr || compatRevision == revision) {
        return;
    }
    if (compatColourMode == ColourModeRGB && compatConverter != nullptr) {
        compatConverter->ToRGB(scaledRect.GetSize(), colourMode, depth, static_cast<int>(colBytes),
                               static_cast<int>(rowBytes), static_cast<int>(planeBytes), data,
                               compatDepth, static_cast<int>(compatColBytes),
                               static_cast<int>(compatRowBytes), static_cast<int>(compatPlaneBytes),
                               compatData);
    }
    compatRevision = revision;
}

bool PreviewBuffer::GetPixelNative(const wxPoint& point, unsigned short* values, bool compatible) {
    void* at = nullptr;
    int plane = 0;
    // GetPtr does not load, so this reads whatever the block holds at the moment, valid or not.
    if (!GetPtr(wxRect(point.x, point.y, 1, 1), scaleDenominator, &at, nullptr, nullptr, &plane,
                compatible)) {
        return false;
    }
    const int count = GetNrOfChannels(compatible);
    const bool wide = GetDepth(compatible) == 2;
    const unsigned char* sample = static_cast<const unsigned char*>(at);
    for (int i = 0; i < 4; ++i) {
        if (i >= count) {
            values[i] = 0;
        } else if (wide) {
            uint16_t v;
            // Copying the bytes reads the sample without assuming alignment or breaking aliasing
            // rules.
            std::memcpy(&v, sample, sizeof v);
            // In the host's range 32768 gives 255 and 16384 gives 127, the fraction of 127.5 being
            // cut off.
            values[i] = GetSixteenBitRange() == SixteenBitRange::Full
                            ? Reduce16to8(v)
                            : static_cast<unsigned short>(v * 255.0 / 32768.0);
        } else {
            values[i] = *sample;
        }
        // The plane step leads to the same pixel's next channel in every layout.
        sample += plane;
    }
    return true;
}

void PreviewBuffer::Update(bool load) {
    // Marks the parameters as outdated but leaves the valid flag alone: without a load, GetData
    // goes on serving the old samples.
    paramsPending = true;
    EstimateUpdateTime();
    if (load) {
        ParamsAndLoad();
    }
}

void PreviewBuffer::SetupParams() {
    DoParams();
    // Cleared only after DoParams returns, so IsCurrent does not answer true while parameters are
    // still being applied.
    paramsPending = false;
}

bool PreviewBuffer::Load() {
    // Cleared before the samples change, so that IsReady and GetData do not accept a half-written
    // block. A failed load leaves it false and the revision unchanged.
    valid = false;
    if (!DoLoad()) {
        return false;
    }
    // Raised before valid is set: a thread that sees the buffer valid again also sees the new
    // revision.
    ++revision;
    valid = true;
    return true;
}

bool PreviewBuffer::ParamsAndLoad() {
    SetupParams();
    return Load();
}

void PreviewBuffer::LoadRGBBuffer() {
    if (rgbConverter == nullptr || rgbBuffer == nullptr) {
        return;
    }
    // Converts the whole buffer at each call, without comparing revisions; new samples reach the
    // display copy only through another call.
    rgbConverter->ToRGBImage(scaledRect.GetSize(), colourMode, depth, static_cast<int>(colBytes),
                             static_cast<int>(rowBytes), static_cast<int>(planeBytes), data,
                             rgbBuffer.get());
}

void PreviewBuffer::LoadFromCompatibleBuf() {
    if (compatData == nullptr || compatColourMode != ColourModeRGB || compatConverter == nullptr) {
        return;
    }
    // The reverse of UpdateCompatibleBuf: RGB results go back into the buffer's own mode. Neither
    // revision changes here.
    compatConverter->FromRGB(
        scaledRect.GetSize(), colourMode, compatDepth, static_cast<int>(compatColBytes),
        static_cast<int>(compatRowBytes), static_cast<int>(compatPlaneBytes), compatData, depth,
        static_cast<int>(colBytes), static_cast<int>(rowBytes), static_cast<int>(planeBytes), data);
}

void PreviewBuffer::Reference(PreviewBufferLink* link) {
    if (link != nullptr) {
        links.Append(link);
    }
    // Counts holders without a link too, so each Reference needs a Release with the same argument,
    // null included.
    ++references;
}

void PreviewBuffer::Release(PreviewBufferLink* link) {
    if (link != nullptr) {
        links.DeleteObject(link);
    }
    // Reaching 0 deletes nothing here; IsReferenced merely reports it.
    --references;
}

void PreviewBuffer::Notify(PreviewBufferLink::BufferUpdateEvent event) {
    // Each link is told once, whether or not it releases the buffer, and only
    // while it is still linked: a link may release itself or another one.
    const std::vector<PreviewBufferLink*> linked(links.begin(), links.end());
    for (PreviewBufferLink* link : linked) {
        // Find compares pointers only, so a link that released itself and is gone is not touched.
        // If the first of three links releases the second, the third is still told. The buffer
        // must outlive the loop, as its list is read again after each call.
        if (links.Find(link) != nullptr) {
            link->BufferUpdated(this, event);
        }
    }
}
