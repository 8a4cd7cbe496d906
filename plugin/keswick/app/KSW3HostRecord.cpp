// The emulated host's answer to the filter record's requests.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "plugin/keswick/app/FileHelper.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/builds/ColourSpaceSlot.h"

namespace {

// Rounds a byte count up to whole 16-byte groups, the row step of each block built below. For
// example, a row of 3 RGB pixels at 2 bytes a sample takes 18 bytes and is stepped by 32.
size_t Round16(size_t bytes) {
    return (bytes + 15) / 16 * 16;
}

// Moves a pointer up by at most 15 bytes to a 16-byte boundary. The result is for reading and
// writing; free() needs the pointer that malloc returned, so block and data pointers are kept
// apart.
unsigned char* Aligned16(unsigned char* block) {
    return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(block) + 15) &
                                            ~uintptr_t(15));
}

bool Empty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Negative origins become 0 first, and only then are the far edges raised to the near ones. A
// reversed rectangle thus becomes an empty one, and widths and heights taken from it are not
// negative.
void Normalise(Rect* r) {
    r->top = std::max<int16>(r->top, 0);
    r->left = std::max<int16>(r->left, 0);
    r->bottom = std::max(r->bottom, r->top);
    r->right = std::max(r->right, r->left);
}

// Converts to 16.16 fixed point: 300 dpi becomes 300 * 65536 = 19660800. A zero or negative
// resolution is answered as 72 dpi.
Fixed Resolution(double dpi) {
    return dpi > 0 ? static_cast<Fixed>(dpi * 65536.0) : Fixed(72 << 16);
}

}  // namespace

// Brings the image into memory if the request needs it, then lets AnswerRequest point the record
// at it. The lock is held through copying and decoding, so another thread that wants m_state waits
// for both. The result is 0 whether or not an image could be read.
int KSW3Host::advanceState() {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    StandaloneFilterRecord& r = m_filterRecord;
    // A right edge below 0 with left at 0 asks for a fresh read even if the image is already held.
    // It must be noted before Normalise, which turns that edge into 0.
    const bool forced = r.inRect.left == 0 && r.inRect.right < 0;
    Normalise(&r.inRect);
    Normalise(&r.outRect);
    Normalise(&r.maskRect);

    const int requested[4] = {r.inRect.left, r.inRect.top, r.inRect.right - r.inRect.left,
                              r.inRect.bottom - r.inRect.top};
    bool read = m_imagesEnabled && !m_currentPath.empty() && !m_currentTmpPath.empty() &&
                m_current && !m_copyInProgress;
    if (read) {
        // With the whole image in memory, a new rectangle needs no new read. With only a part
        // held, a rectangle other than the last one does. The initial m_servedRect starts at -1,
        // which no normalised request can equal.
        read = (!m_wholeImage && !std::equal(requested, requested + 4, m_servedRect)) ||
               !m_served || forced;
    }
    if (read) {
        bool copiedNow = false;
        bool ready = m_current->copied;
        // The working copy is made on the first read of an image; later reads decode the copy that
        // exists.
        if (!ready) {
            m_copyInProgress = true;
            ready = copiedNow =
                FileHelper::CopyFile(m_currentPath, m_currentTmpPath, &m_copyProgress);
        }
        // ReadCurrent sets m_wholeImage, so the flag tested just below describes this read and not
        // the previous one.
        if (ready && ReadCurrent(r.inRect)) {
            m_served = true;
            if (m_wholeImage) {
                m_servedRect[0] = m_servedRect[1] = 0;
                m_servedRect[2] = m_facts.width;
                m_servedRect[3] = m_facts.height;
            } else {
                std::copy(requested, requested + 4, m_servedRect);
            }
            // Point holds the vertical value first, so height precedes width; the rectangle after
            // it runs top, left, bottom, right.
            const Point size{int16(m_facts.height), int16(m_facts.width)};
            r.imageSize = r.wholeSize = size;
            r.filterRect = Rect{0, 0, size.v, size.h};
            r.imageHRes = Resolution(m_facts.xResolution);
            r.imageVRes = Resolution(m_facts.yResolution);
        }
        // Depends on the copy alone: if decoding failed after a good copy, the next attempt does
        // not copy the file again.
        if (copiedNow) {
            m_current->copied = true;
        }
    }
    m_copyInProgress = false;
    if (m_current && m_served && m_wholeImage) {
        m_readProgress = 1.0;
        if (m_current->copied) {
            m_copyPending = false;
            m_copyPendingShown = false;
        }
    }
    AnswerRequest();
    return 0;
}

// Decodes the working copy and draws it upright into a colour block, followed by the alpha rows if
// there are any. It holds the whole image if memory allows, otherwise the part inside inRect. The
// caller must hold m_state.
bool KSW3Host::ReadCurrent(const Rect& inRect) {
    std::unique_ptr<orvane::imagefile::ImageFile> file;
    // Decoding comes before any change of state, so a file that throws here leaves the previous
    // layout and colour space in place.
    try {
        file = std::make_unique<orvane::imagefile::ImageFile>(
            orvane::imagefile::readImageFile(m_currentTmpPath.utf8_string()));
    } catch (const std::exception&) {
        return false;
    }
    const ImageFacts facts = FactsOf(*file);
    // The colour space slot is global. It is emptied for each image, so that one without a
    // profile, or not in RGB, does not take over the profile of the image before it.
    ReleaseGlobalColorSpace();
    if (file->mode == orvane::imagefile::ColorMode::RGB && !file->metadata.icc.empty()) {
        SetGlobalColorSpace(std::make_shared<const std::vector<uint8_t>>(file->metadata.icc.begin(),
                                                                         file->metadata.icc.end()));
    }
    ReleaseColourBlock();
    m_colourPlanes = facts.planes;
    m_bytesPerSample = facts.bytesPerSample;

    int left = 0, top = 0, width = facts.width, height = facts.height;
    const uint64_t whole = LayoutBytes(facts);
    // While the image memory is set aside for output, the layout needs a block of its own. If the
    // whole image does not fit, m_wholeImage stays false and the requested part is tried.
    if (m_commonBufForOutput) {
        m_colourBlock = static_cast<unsigned char*>(std::malloc(size_t(whole)));
        m_wholeImage = m_colourBlock != nullptr;
        if (!m_colourBlock) {
            // Only the requested rectangle, laid out at its offset.
            left = inRect.left;
            top = inRect.top;
            // The part is clipped to the image: left 3900 and right 5000 in an image 4000 wide
            // give a width of 100. A result of 0 or less means that the request lies outside the
            // image.
            width = std::min<int>(inRect.right, facts.width) - left;
            height = std::min<int>(inRect.bottom, facts.height) - top;
            if (width <= 0 || height <= 0) {
                return false;
            }
            ImageFacts part = facts;
            part.width = width;
            part.height = height;
            m_colourBlock = static_cast<unsigned char*>(std::malloc(size_t(LayoutBytes(part))));
            if (!m_colourBlock) {
                return false;
            }
        }
    } else {
        // The memory always holds the layout it is asked for.
        if (whole > m_imageMemorySize && !AllocImageMemory(whole)) {
            return false;
        }
        // m_imageMemorySize starts at 50000000 while the pointer is still null, so passing the
        // size test does not prove that a block exists.
        if (!m_imageMemory) {
            return false;
        }
        m_colourBlock = m_imageMemory;
        m_layoutInCommonBuf = true;
        m_wholeImage = true;
    }
    m_colourData = Aligned16(m_colourBlock);
    // For 1001 RGB pixels at 2 bytes a sample, colour rows step by 6016 bytes (6006 rounded up)
    // and alpha rows by 2016 (2002 rounded up). The alpha plane begins directly after the last
    // colour row.
    m_colourRowBytes = Round16(size_t(width) * facts.planes * facts.bytesPerSample);
    m_alphaRowBytes = facts.alpha ? Round16(size_t(width) * facts.bytesPerSample) : 0;
    m_alphaData = facts.alpha ? m_colourData + m_colourRowBytes * size_t(height) : nullptr;
    DrawUpright(*file, facts, left, top, width, height, m_colourData, m_colourRowBytes, m_alphaData,
                m_alphaRowBytes);
    if (m_planar && !SplitPlanes(width, height, facts)) {
        return false;
    }
    m_facts = facts;
    m_file = std::move(file);
    return true;
}

// Rearranges interleaved pixels into whole planes, one after another, leaving the interleaved
// block as it was. In 8-bit RGB, the pixel at x = 2 is read from bytes 6, 7 and 8 of its row and
// written to byte 2 of that row in planes 0, 1 and 2.
bool KSW3Host::SplitPlanes(int width, int height, const ImageFacts& facts) {
    const size_t sample = facts.bytesPerSample;
    m_planarRowBytes = Round16(size_t(width) * sample);
    m_planarPlaneBytes = m_planarRowBytes * size_t(height);
    try {
        // The 15 extra bytes leave room for aligning the start; the zero fill also clears the
        // padding at the row ends.
        m_planarBlock.assign(size_t(m_planarPlaneBytes) * facts.planes + 15, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_planarData = Aligned16(m_planarBlock.data());
    const size_t pixel = size_t(facts.planes) * sample;
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = m_colourData + m_colourRowBytes * size_t(y);
        for (int c = 0; c < facts.planes; ++c) {
            unsigned char* to =
                m_planarData + m_planarPlaneBytes * c + m_planarRowBytes * size_t(y);
            for (int x = 0; x < width; ++x) {
                std::memcpy(to + sample * x, from + pixel * x + sample * c, sample);
            }
        }
    }
    return true;
}

// Fills the record with pointers into blocks that the host keeps; the filter does not own them.
// Everything is cleared first, so an empty rectangle or a failed allocation leaves a null pointer
// and zero steps.
void KSW3Host::AnswerRequest() {
    StandaloneFilterRecord& r = m_filterRecord;
    r.inData = r.maskData = r.outData = nullptr;
    r.inRowBytes = r.maskRowBytes = r.outRowBytes = 0;
    r.inTransparencyMask = 0;
    r.inColumnBytes = r.inPlaneBytes = r.outColumnBytes = r.outPlaneBytes = 0;
    r.filterCase = 1;
    const bool alpha = m_served && m_alphaData;
    if (m_served) {
        if (alpha) {
            r.inTransparencyMask = 1;
            r.filterCase = 4;
        }
        if (!Empty(r.inRect)) {
            // A whole image is addressed from its own origin. A partial block already begins at
            // the requested corner, so its offset is 0.
            const int x = m_wholeImage ? r.inRect.left : 0;
            const int y = m_wholeImage ? r.inRect.top : 0;
            // Alpha is numbered directly after the colour planes: for RGB, a request for plane 3
            // alone gets it. A range such as 0 to 3 gets the colour data.
            if (alpha && r.inLoPlane == m_colourPlanes && r.inHiPlane == m_colourPlanes) {
                r.inData = m_alphaData + m_alphaRowBytes * size_t(y) + size_t(x) * m_bytesPerSample;
                r.inColumnBytes = m_bytesPerSample;
                r.inRowBytes = int32(m_alphaRowBytes);
                r.inPlaneBytes = m_bytesPerSample;
            } else if (m_planarData) {
                r.inColumnBytes = m_bytesPerSample;
                r.inData =
                    m_planarData + m_planarRowBytes * size_t(y) + size_t(x) * m_bytesPerSample;
                r.inRowBytes = int32(m_planarRowBytes);
                r.inPlaneBytes = int32(m_planarPlaneBytes);
            } else {
                r.inColumnBytes = m_colourPlanes * m_bytesPerSample;
                r.inData =
                    m_colourData + m_colourRowBytes * size_t(y) + size_t(x) * r.inColumnBytes;
                r.inRowBytes = int32(m_colourRowBytes);
                r.inPlaneBytes = m_bytesPerSample;
            }
        }
    } else {
        // Without an image, one zeroed 8-bit plane answers both the input and the mask. It is as
        // wide and as high as the larger of the two rectangles. The plane count and sample size
        // set here also shape the output block and the mode below.
        m_bytesPerSample = 1;
        m_colourPlanes = 1;
        const int width =
            std::max(r.inRect.right - r.inRect.left, r.maskRect.right - r.maskRect.left);
        const int height =
            std::max(r.inRect.bottom - r.inRect.top, r.maskRect.bottom - r.maskRect.top);
        if (width > 0 && height > 0) {
            ReleaseColourBlock();
            m_colourRowBytes = Round16(size_t(width));
            m_colourBlock =
                static_cast<unsigned char*>(std::calloc(m_colourRowBytes * size_t(height) + 15, 1));
            m_colourData = m_colourBlock ? Aligned16(m_colourBlock) : nullptr;
            if (m_colourData && !Empty(r.inRect)) {
                r.inData = m_colourData;
                r.inColumnBytes = r.inPlaneBytes = 1;
                r.inRowBytes = int32(m_colourRowBytes);
            }
            if (m_colourData && !Empty(r.maskRect)) {
                r.maskData = m_colourData;
                r.maskRowBytes = int32(m_colourRowBytes);
            }
        }
    }
    if (!Empty(r.outRect)) {
        const int width = r.outRect.right - r.outRect.left;
        const int height = r.outRect.bottom - r.outRect.top;
        const size_t pixel = size_t(m_colourPlanes) * m_bytesPerSample;
        // Planar: one plane of rows per colour; interleaved: pixels side by side.
        const size_t rowBytes = Round16(size_t(width) * (m_planar ? m_bytesPerSample : pixel));
        const size_t planes = m_planar ? size_t(m_colourPlanes) : 1;
        // The output block is kept while its size and steps stay the same, and its old contents
        // with it; a new block is not cleared. After a failed allocation the null block makes the
        // next request try again. Here m_outPlaneBytes is the size of all planes together.
        if (!m_outBlock || width != m_outWidth || height != m_outHeight ||
            rowBytes != m_outRowBytes || planes * rowBytes * size_t(height) != m_outPlaneBytes) {
            std::free(m_outBlock);
            m_outRowBytes = rowBytes;
            m_outPlaneBytes = planes * rowBytes * size_t(height);
            m_outBlock = static_cast<unsigned char*>(std::malloc(m_outPlaneBytes + 15));
            m_outData = m_outBlock ? Aligned16(m_outBlock) : nullptr;
            m_outWidth = width;
            m_outHeight = height;
        }
        r.outData = m_outData;
        r.outRowBytes = m_outData ? int32(m_outRowBytes) : 0;
        // For 100 RGB pixels at 2 bytes a sample, interleaved output has columns of 6 bytes, rows
        // of 608 and planes 2 bytes apart. Planar output has columns of 2, rows of 208 and planes
        // 208 * height apart.
        r.outColumnBytes = int32(m_planar ? m_bytesPerSample : pixel);
        r.outPlaneBytes = int32(m_planar ? m_outRowBytes * size_t(height) : m_bytesPerSample);
    }
    r.planes = int16(m_colourPlanes + (alpha ? 1 : 0));
    r.depth = 8 * m_bytesPerSample;
    r.inLayerPlanes = int16(m_colourPlanes);
    if (m_colourPlanes == 3) {
        r.imageMode = m_bytesPerSample == 2 ? 11 : 3;
    } else {
        r.imageMode = m_bytesPerSample == 2 ? 10 : 1;
    }
}
