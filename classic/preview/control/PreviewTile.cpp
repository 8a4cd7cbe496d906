/*
 * Turns buffer pixels into drawable bitmaps in two stages. Preparation, run by the constructor, by
 * buffer updates and by the preview, compares revisions, copies pixels and mask into an image and
 * sets a stop index. CopyImgPart then advances the conversion by one step per call, the original
 * ahead of the filtered picture, and puts the stop back to -1 at the end. A change during a
 * conversion moves the stop, so the steps go round once more. The buffers are referenced by the
 * constructor and released by the destructor, so they must outlive the tile.
 */
#include "classic/preview/control/PreviewTile.h"

#include <algorithm>
#include <cstring>

#include "classic/controls/BitmapHelper.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/filtering/Thumbnail.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewTile, PreviewBufferLink);

namespace {

// Rounds up, for an a of zero or more and a positive b: 68 by 256 gives 1, 600 by 256 gives 3, and
// 0 stays 0.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

// Needed by the wxWidgets dynamic class macro, which creates objects without arguments. Such a
// tile has no buffers and no blocks, so preparations and conversion steps return false at once.
PreviewTile::PreviewTile() = default;

PreviewTile::PreviewTile(Preview* preview, const wxRect& rect, int scaleNum, int scaleDen,
                         double extraScale, PreviewBuffer* original, PreviewBuffer* filtered,
                         PreviewBuffer* alpha, Thumbnail* thumbnail, BitmapHelper* helper,
                         ChannelMode mode, const PreviewTileForm& form)
    : scaleNum(scaleNum),
      scaleDen(scaleDen),
      extraScale(extraScale),
      original(original),
      filtered(filtered),
      alpha(alpha),
      rect(rect),
      channelMode(mode),
      preview(preview),
      bitmapHelper(helper),
      form(form) {
    // A thumbnail buffer is looked up only beside a buffer of the tile's own, so a set
    // thumbOriginal implies a set original, and likewise for the filtered and alpha pairs. The
    // preparations rely on this.
    if (original != nullptr) {
        original->Reference(this);
        if (thumbnail != nullptr && (thumbOriginal = thumbnail->GetOrigBuffer()) != nullptr) {
            thumbOriginal->Reference(this);
        }
    }
    if (filtered != nullptr) {
        filtered->Reference(this);
        if (thumbnail != nullptr && (thumbFiltered = thumbnail->GetFilteredBuffer()) != nullptr) {
            // What the thumbnail holds now counts as seen, so an image that already exists takes
            // its pixels only after a further revision. A new image ignores this number.
            thumbFilteredRevision = thumbFiltered->GetRevision();
            thumbFiltered->Reference(this);
        }
    }
    if (alpha != nullptr) {
        alpha->Reference(this);
        hasAlpha = true;
        // Counted but not listened to: the tile reacts to its own mask only.
        if (thumbnail != nullptr && (thumbAlpha = thumbnail->GetAlphaBuffer()) != nullptr) {
            thumbAlpha->Reference(nullptr);
        }
    }
    // The size is rounded up to whole steps of the denominator before it is multiplied: a width of
    // 100 at 2/3 gives 2 * 34 = 68 pixels. With a denominator of zero or less the size stays 0 and
    // nothing is prepared.
    if (scaleDen > 0) {
        scaledWidth = scaleNum * ceilDiv(rect.width, scaleDen);
        scaledHeight = scaleNum * ceilDiv(rect.height, scaleDen);
    }
    const int block = std::max(1, form.blockSize);
    blocksAcross = ceilDiv(scaledWidth, block);
    blocksDown = ceilDiv(scaledHeight, block);
    // These come last because they use the references, the scaled size and the stored revision set
    // above.
    PrepareTileBitmap();
    PrepareFilteredBitmap();
}

PreviewTile::~PreviewTile() {
    for (PreviewBuffer* buffer : {original, filtered, alpha}) {
        if (buffer != nullptr) {
            buffer->Release(this);
        }
    }
    ReleaseThumbnail();
}

void PreviewTile::ReleaseThumbnail() {
    if (thumbOriginal != nullptr) {
        // The argument repeats the one given to Reference, which is why the alpha buffer below is
        // released with null.
        thumbOriginal->Release(this);
    }
    if (thumbFiltered != nullptr) {
        thumbFiltered->Release(this);
    }
    if (thumbAlpha != nullptr) {
        thumbAlpha->Release(nullptr);
    }
    thumbOriginal = thumbFiltered = thumbAlpha = nullptr;
}

// For an existing image, a wait of 50 keeps the old picture in ChannelModeAll but takes the
// thumbnail in another mode; 9 keeps it in both, and 81 replaces it in both.
bool PreviewTile::TakesThumbnail(bool created, int wait, ChannelMode mode) {
    const bool skip = !created && wait < 81 && (wait < 10 || mode == ChannelModeAll);
    return !skip;
}

void PreviewTile::CopyBuffer(PreviewBuffer* buffer, wxImage* image) {
    buffer->CopyToImage(image, rect, scaleNum, scaleDen, channelMode);
}

void PreviewTile::CopyMask(PreviewBuffer* buffer, wxImage* image) {
    // Writes one byte per pixel in rows of the image's width. The image must already have an alpha
    // plane, which EnsureImage adds when hasAlpha is set.
    buffer->CopyChannelToBuffer(image->GetAlpha(), 1, image->GetWidth(), rect, 0, scaleNum,
                                scaleDen);
}

void PreviewTile::Copy(PreviewBuffer* buffer, wxImage* image, int32_t& lastRevision, bool mask) {
    if (mask) {
        CopyMask(buffer, image);
    } else {
        CopyBuffer(buffer, image);
    }
    lastRevision = buffer->GetRevision();
}

bool PreviewTile::CopyIfReady(PreviewBuffer* buffer, wxImage* image, int32_t& lastRevision,
                              bool created, bool mask) {
    // Revisions are compared for difference, not order. A new image needs the copy even at an
    // unchanged revision, since its pixels start out cleared.
    if ((buffer->GetRevision() != lastRevision || created) && buffer->IsReady()) {
        Copy(buffer, image, lastRevision, mask);
        return true;
    }
    return false;
}

bool PreviewTile::CopyIfChanged(PreviewBuffer* buffer, wxImage* image, int32_t& lastRevision,
                                bool created, bool mask) {
    // An outdated buffer is copied again even at the same revision, because without a thumbnail
    // its present content is the best there is to show.
    if (!buffer->IsLocked() &&
        (buffer->GetRevision() != lastRevision || !buffer->IsCurrent() || created)) {
        Copy(buffer, image, lastRevision, mask);
        return true;
    }
    return false;
}

bool PreviewTile::EnsureImage(std::unique_ptr<wxImage>& image) {
    if (image != nullptr) {
        return false;
    }
    // Cleared, so that a tile none of whose buffers is ready yet shows black
    // rather than whatever the memory held.
    image = std::make_unique<wxImage>(scaledWidth, scaledHeight, true);
    if (hasAlpha) {
        // InitAlpha makes the plane opaque, so it is zeroed to keep the image transparent until a
        // mask has been copied.
        image->InitAlpha();
        std::memset(image->GetAlpha(), 0, size_t(scaledWidth) * size_t(scaledHeight));
    }
    return true;
}

// Serves both images, each with its own remembered revision, because they take the same mask at
// different times.
bool PreviewTile::PrepareAlpha(wxImage* image, int32_t& lastRevision, bool created) {
    bool changed = false;
    if (thumbAlpha != nullptr) {
        changed = CopyIfReady(alpha, image, lastRevision, created, true);
        if (!alpha->IsCurrent()) {
            if (preview != nullptr) {
                preview->LoadBuffer(alpha);
            }
            // The result need not report this copy: both callers already count a new image as
            // changed.
            if (created && thumbAlpha->IsReady()) {
                CopyMask(thumbAlpha, image);
            }
        }
    } else {
        changed = CopyIfChanged(alpha, image, lastRevision, created, true);
    }
    return changed;
}

bool PreviewTile::PrepareTileBitmap() {
    if (original == nullptr || scaledWidth < 1 || scaledHeight < 1) {
        return false;
    }
    const bool created = EnsureImage(originalImage);
    bool changed = created;
    if (thumbOriginal != nullptr) {
        // Both states are read before the copy and before LoadBuffer, so the choice below rests on
        // the buffer as it was on entry.
        const bool current = original->IsCurrent();
        const bool ready = original->IsReady();
        // The copy stands left of the || so that it runs even when changed is already true. The
        // same order is used for the other copies.
        changed =
            CopyIfReady(original, originalImage.get(), originalRevision, created, false) || changed;
        if (!current) {
            if (preview != nullptr) {
                preview->LoadBuffer(original);
            }
            // The thumbnail fills a new image only; an existing one keeps its earlier pixels until
            // the original is ready.
            if (created && thumbOriginal->IsReady()) {
                CopyBuffer(thumbOriginal, originalImage.get());
                changed = true;
            }
        } else if (!ready && created && thumbOriginal->IsReady()) {
            CopyBuffer(thumbOriginal, originalImage.get());
            changed = true;
        }
    } else {
        changed = CopyIfChanged(original, originalImage.get(), originalRevision, created, false) ||
                  changed;
    }
    if (hasAlpha && PrepareAlpha(originalImage.get(), alphaOriginalRevision, created)) {
        changed = true;
    }
    if (!changed) {
        return false;
    }
    StartConversion(originalBitmap, originalIndex, originalStop, scaledOriginalBitmap);
    return true;
}

bool PreviewTile::PrepareFilteredBitmap() {
    if (filtered == nullptr || scaledWidth < 1 || scaledHeight < 1) {
        return false;
    }
    const bool created = EnsureImage(filteredImage);
    bool changed = created;
    if (thumbFiltered != nullptr) {
        const bool current = filtered->IsCurrent();
        const bool ready = filtered->IsReady();
        changed =
            CopyIfReady(filtered, filteredImage.get(), filteredRevision, created, false) || changed;
        if (!current || !ready) {
            // The wait decides whether an existing image changes to the thumbnail. Without a
            // preview it is 0, so such an image keeps what it shows.
            const int wait = preview != nullptr ? preview->LoadBuffer(filtered) : 0;
            if (TakesThumbnail(created, wait, channelMode) &&
                (thumbFiltered->GetRevision() != thumbFilteredRevision || created) &&
                thumbFiltered->IsReady()) {
                CopyBuffer(thumbFiltered, filteredImage.get());
                thumbFilteredRevision = thumbFiltered->GetRevision();
                changed = true;
            }
        }
    } else {
        changed = CopyIfChanged(filtered, filteredImage.get(), filteredRevision, created, false) ||
                  changed;
    }
    if (hasAlpha && PrepareAlpha(filteredImage.get(), alphaFilteredRevision, created)) {
        changed = true;
    }
    if (!changed) {
        return false;
    }
    StartConversion(filteredBitmap, filteredIndex, filteredStop, scaledFilteredBitmap);
    return true;
}

void PreviewTile::StartConversion(std::unique_ptr<wxBitmap>& bitmap, int conversionIndex,
                                  int& stopIndex, std::unique_ptr<wxBitmap>& scaled) {
    // The bitmap is made once and reused, as the scaled size is fixed by the constructor. It can
    // be fetched before any block has been converted, so it is initialised here.
    if (bitmap == nullptr) {
        bitmap = std::make_unique<wxBitmap>();
        if (_blankMaker == nullptr || !_blankMaker(*bitmap, scaledWidth, scaledHeight, 32)) {
            *bitmap = wxBitmap(scaledWidth, scaledHeight, 32);
        }
        BitmapHelper::InitBmpTransparent(bitmap.get());
        if (form.scaleEveryStep && scaled == nullptr) {
            scaled = std::make_unique<wxBitmap>(
                std::max(1, static_cast<int>(scaledWidth * extraScale + 0.5)),
                std::max(1, static_cast<int>(scaledHeight * extraScale + 0.5)), 32);
            BitmapHelper::InitBmpTransparent(scaled.get());
        }
    }
    // Stopping at the current index asks for one full round from wherever the conversion stands.
    // With four blocks and index 2, the original converts blocks 3, 0, 1 and 2.
    stopIndex = conversionIndex;
    PostContinuation();
}

// AddPendingEvent queues the event instead of calling the handler, so other events can run between
// steps. A surplus event does no harm to the state: with both stops at -1, CopyImgPart just
// returns false.
void PreviewTile::PostContinuation() {
    if (preview == nullptr) {
        return;
    }
    wxCommandEvent event(wxEVT_COMMAND_ENTER, kCopyEventId);
    event.SetEventObject(this);
    preview->GetEventHandler()->AddPendingEvent(event);
}

// Blocks share the size evenly: 600 pixels in 3 columns give 200 each, not 256, 256 and 88. 257
// pixels give two of 129, the second clipped to 128. The block counts must not be zero, which
// CopyImgPart checks first.
wxRect PreviewTile::Block(int index) const {
    const int width = ceilDiv(scaledWidth, blocksAcross);
    const int height = ceilDiv(scaledHeight, blocksDown);
    const wxRect block((index % blocksAcross) * width, (index / blocksAcross) * height, width,
                       height);
    return block.Intersect(wxRect(0, 0, scaledWidth, scaledHeight));
}

std::unique_ptr<wxBitmap> PreviewTile::Scaled(const wxBitmap& bitmap, const wxImage& source) const {
    wxImage image = _imageMaker != nullptr ? source.Copy() : bitmap.ConvertToImage();
    // Rounds to the nearest pixel and keeps at least one: 101 * 1.5 + 0.5 gives 152.
    const int width = std::max(1, static_cast<int>(bitmap.GetWidth() * extraScale + 0.5));
    const int height = std::max(1, static_cast<int>(bitmap.GetHeight() * extraScale + 0.5));
    image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    auto scaled = std::make_unique<wxBitmap>();
    if (_imageMaker == nullptr || !_imageMaker(*scaled, image, 32)) {
        *scaled = wxBitmap(image, 32);
    }
    return scaled;
}

bool PreviewTile::CopyImgPart() {
    const int total = blocksAcross * blocksDown;
    if (total < 1) {
        return false;
    }
    if (originalStop >= 0) {
        // The index moves before the conversion, so the block equal to originalStop is the last of
        // the round.
        originalIndex = (originalIndex + 1) % total;
        if (bitmapHelper != nullptr) {
            bitmapHelper->ImgToBmp(originalBitmap.get(), originalImage.get(), Block(originalIndex));
        }
        if (form.scaleEveryStep && extraScale > 0) {
            scaledOriginalBitmap = Scaled(*originalBitmap, *originalImage);
        }
        if (originalIndex == originalStop) {
            if (!form.scaleEveryStep && extraScale > 0) {
                scaledOriginalBitmap = Scaled(*originalBitmap, *originalImage);
            }
            originalStop = -1;
            if (preview != nullptr) {
                preview->RefreshTile(rect);
            }
            // The original is finished; a further event is posted only if the filtered picture
            // still waits for its turn.
            if (filteredStop < 0) {
                return false;
            }
        }
        PostContinuation();
        return true;
    }
    if (filteredStop >= 0) {
        // Here a step covers the whole picture and the index merely counts steps.
        if (bitmapHelper != nullptr) {
            bitmapHelper->ImgToBmp(filteredBitmap.get(), filteredImage.get(),
                                   wxRect(0, 0, scaledWidth, scaledHeight));
        }
        // The index advances after this test, so without scaleEveryStep the rescaled copy is made
        // on the first step of a round.
        if ((form.scaleEveryStep || filteredIndex == filteredStop) && extraScale > 0) {
            scaledFilteredBitmap = Scaled(*filteredBitmap, *filteredImage);
        }
        filteredIndex = (filteredIndex + 1) % total;
        if (filteredIndex == filteredStop) {
            filteredStop = -1;
            if (preview != nullptr) {
                preview->RefreshTile(rect);
            }
            return false;
        }
        PostContinuation();
        return true;
    }
    return false;
}

void PreviewTile::SetChannelMode(ChannelMode mode) {
    if (mode == channelMode) {
        return;
    }
    // The bitmaps stay and nothing is prepared here, so the getters return the old picture until
    // the next preparation and its conversion.
    channelMode = mode;
    originalImage.reset();
    filteredImage.reset();
}

void PreviewTile::BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) {
    if (buffer == nullptr) {
        return;
    }
    if (event == BufferContentUpdated) {
        // A mask change touches both images, so it passes this test and the next one.
        if (buffer == thumbFiltered || buffer == filtered || buffer == thumbAlpha ||
            buffer == alpha) {
            PrepareFilteredBitmap();
        }
        if (buffer == thumbOriginal || buffer == original || buffer == thumbAlpha ||
            buffer == alpha) {
            PrepareTileBitmap();
        }
    } else if (event == BufferDeleted && (buffer == thumbFiltered || buffer == thumbOriginal)) {
        // Drops all three references together, after which the preparations read the tile's own
        // buffers directly.
        ReleaseThumbnail();
    }
}

unsigned char* PreviewTile::GetAlpha(wxSize* size) const {
    if (!hasAlpha) {
        return nullptr;
    }
    // The plane belongs to the image, so the pointer is good only while that image exists. size is
    // written only when a plane is returned.
    wxImage* image = originalImage != nullptr ? originalImage.get() : filteredImage.get();
    if (image == nullptr) {
        return nullptr;
    }
    if (size != nullptr) {
        *size = image->GetSize();
    }
    return image->GetAlpha();
}

wxColour PreviewTile::GetPixel(const wxPoint& point) {
    if (original == nullptr || scaleNum < 1) {
        return wxColour(0, 0, 0);
    }
    // One source pixel at 3/2 fills 3 x 3 image pixels, of which the top left is read.
    // ChannelModeAll keeps the answer independent of the tile's own mode.
    wxImage image(scaleNum, scaleNum, true);
    original->CopyToImage(&image, wxRect(point.x, point.y, 1, 1), scaleNum, scaleDen,
                          ChannelModeAll);
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0), 255);
}

bool PreviewTile::GetPixelNative(const wxPoint& point, unsigned short* values) {
    return original != nullptr && original->GetPixelNative(point, values, false);
}

bool PreviewTile::GetPixelFiltered(const wxPoint& point, unsigned short* values) {
    return filtered != nullptr && filtered->GetPixelNative(point, values, false);
}
