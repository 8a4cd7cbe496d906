/*
 * Renders the opened images through the selected filter's object, adapting grey images to a module
 * that works in colour. For an image, the parameters are reset and loaded, the analysis feeds the
 * module's prefilter from the host record, and the tiles are then rendered with what was set up.
 * Grey samples are spread over three aligned planes on the way in and averaged into one on the way
 * out; colour tiles take the base class's path.
 */
#include "plugin/pellow/src/app/PellowFinalProcessing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "classic/host/PSDim.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"

namespace pellow {

namespace {

// Samples of a grey plane copied into three planes of their own.
struct ThreePlanes {
    // `rowBytes` apart, `height` rows of `width` samples of `depth` bytes.
    void Fill(const unsigned char* grey, int greyRowBytes, int width, int height, int depth) {
        // Rounds a row up to a multiple of 16 bytes: 5 samples of 2 bytes are 10 bytes, and (10 +
        // 15) / 16 * 16 gives 16.
        rowBytes = (size_t(width) * depth + 15) / 16 * 16;
        planeBytes = rowBytes * size_t(height);
        // The 15 spare bytes leave room to move the start up to a 16-byte boundary with all three
        // planes still fitting.
        block.assign(planeBytes * 3 + 15, 0);
        // Moves the start up to the next multiple of 16: an address ending in 0x09 becomes one
        // ending in 0x10.
        data = reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(block.data()) + 15) &
                                                ~uintptr_t(15));
        // Rows are copied one by one because the source's row distance differs from the padded one
        // here.
        for (int c = 0; c < 3; ++c) {
            for (int y = 0; y < height; ++y) {
                std::memcpy(data + planeBytes * c + rowBytes * y, grey + size_t(greyRowBytes) * y,
                            size_t(width) * depth);
            }
        }
    }

    // Owns the memory that `data` points into; another Fill may move it, so pointers from an
    // earlier one must not be kept.
    std::vector<unsigned char> block;
    unsigned char* data = nullptr;
    size_t rowBytes = 0;
    size_t planeBytes = 0;
};

}  // namespace

ZUZFilterObject::HostSource RecordPixels(FilterRecord* record) {
    // The returned function shares ownership of this buffer, which so outlives the call. For a
    // grey image the pixels handed out point into it and hold until the next request refills it.
    auto planes = std::make_shared<ThreePlanes>();
    return [record, planes](const wxRect& area, ZUZFilterObject::HostPixels* pixels) {
        PSDimSetOutRect(record, area);
        PSDimSetInRect(record, area);
        record->inLoPlane = 0;
        record->inHiPlane = 2;
        // The rectangles and planes must be set before this call, which brings the samples they
        // describe into `inData`.
        if (record->advanceState() != 0 || !record->inData) {
            return false;
        }
        if (record->inLayerPlanes == 1) {
            const int depth = std::max<int>(record->inColumnBytes, 1);
            planes->Fill(static_cast<const unsigned char*>(record->inData), record->inRowBytes,
                         area.width, area.height, depth);
            *pixels = {planes->data, depth, int(planes->rowBytes), int(planes->planeBytes)};
            return true;
        }
        *pixels = {record->inData, record->inColumnBytes, record->inRowBytes, record->inPlaneBytes};
        return true;
    };
}

std::unique_ptr<FinalProcessing> FinalProcessing::Create(
    DialogCallbacks* callbacks, StandaloneFilterRecord* record, VUZUzazDLLHandler* handler,
    ParameterStore* store, ImageParametersList* images, int imageCount) {
    if (!handler || !store) {
        return nullptr;
    }
    const wxString selected = store->GetStringParam("SelectedFilter");
    ZUZFilterObject* object = selected.empty() ? nullptr : handler->GetFilterObject(selected);
    if (!object) {
        return nullptr;
    }
    return std::unique_ptr<FinalProcessing>(
        new FinalProcessing(callbacks, record, object, store, images, imageCount));
}

FinalProcessing::FinalProcessing(DialogCallbacks* callbacks, StandaloneFilterRecord* record,
                                 ZUZFilterObject* object, ParameterStore* store,
                                 ImageParametersList* images, int imageCount)
    : ::FinalProcessing(callbacks, record, object, store, images, imageCount),
      _object(object),
      _store(store) {}

void FinalProcessing::ResetParameters(ImageParameters* image) {
    // Held over the whole reset, so no other thread that takes the lock finds the parameters
    // dropped but not yet reloaded. initParameters locks again, which the recursive mutex allows.
    const auto lock = _store->Lock();
    // The filter's parameters are the image's own; the others (the selected filter) stay.
    _store->DeleteParams(SelectedFilter() + ".");
    initParameters(_store);
    // initParameters writes under the fixed prefix "lumo::Velm"; this sets the count under the
    // selected filter's own name.
    _store->SetIntParam(FullName(SelectedFilter(), NAME_CONTROLPOINT_COUNT), 0L, false);
    // Comes last so that the image's stored values replace the defaults.
    _store->LoadParams(&image->parameters, false);
}

bool FinalProcessing::Analyse() {
    if (ZUZFilterObject::GetBestSupportedMode(_record->imageMode) < 0) {
        return false;
    }
    // 0x10000 is 1.0 in 16.16 fixed point, so the samples come unscaled.
    _record->inputRate = _record->maskRate = 0x10000;
    return _object->PreFilterImage(RecordPixels(_record)) == 0;
}

bool FinalProcessing::RenderTile(const wxRect& inRect, const wxRect& outRect, FilterData* data) {
    if (_record->inLayerPlanes != 1) {
        return ::FinalProcessing::RenderTile(inRect, outRect, data);
    }
    // Bits to bytes: 16 bits give 2, 8 bits give 1.
    const int depth = _record->depth / 8;
    ThreePlanes input;
    input.Fill(static_cast<const unsigned char*>(_record->inData), _record->inRowBytes,
               inRect.width, inRect.height, depth);
    const size_t rowBytes = (size_t(outRect.width) * depth + 15) / 16 * 16;
    const size_t planeBytes = rowBytes * size_t(outRect.height);
    std::vector<unsigned char> block(planeBytes * 3 + 15);
    auto* colour = reinterpret_cast<unsigned char*>(
        (reinterpret_cast<uintptr_t>(block.data()) + 15) & ~uintptr_t(15));
    if (_object->ApplyFilter(1, inRect, depth, int(input.rowBytes), int(input.planeBytes),
                             input.data, outRect, depth, int(rowBytes), int(planeBytes), colour,
                             data) != 0) {
        return false;
    }
    auto* grey = static_cast<unsigned char*>(_record->outData);
    for (int y = 0; y < outRect.height; ++y) {
        const unsigned char* from = colour + rowBytes * size_t(y);
        unsigned char* to = grey + size_t(_record->outRowBytes) * y;
        for (int x = 0; x < outRect.width; ++x) {
            if (depth == 2) {
                uint16_t r, g, b;
                std::memcpy(&r, from + 2 * x, 2);
                std::memcpy(&g, from + planeBytes + 2 * x, 2);
                std::memcpy(&b, from + 2 * planeBytes + 2 * x, 2);
                // The sum is formed in unsigned int, as three 16-bit samples can reach 196605. The
                // division drops the remainder: 10, 11 and 11 give 10. Going through memcpy avoids
                // any demand on the alignment of the host's buffer.
                const uint16_t mean = uint16_t((unsigned(r) + g + b) / 3);
                std::memcpy(to + 2 * x, &mean, 2);
            } else {
                to[x] = uint8_t(
                    (unsigned(from[x]) + from[planeBytes + x] + from[2 * planeBytes + x]) / 3);
            }
        }
    }
    return true;
}

}  // namespace pellow
