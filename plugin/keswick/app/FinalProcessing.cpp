/*
 * Renders the listed images at full resolution, one at a time, and writes each result back over
 * its source path. PrepareImage loads the image and its parameters, sets up the filter and the
 * tile grid, and reads the working copy into _output with a fresh sample buffer; FilterNextTile
 * fills that buffer tile by tile, and FinishImage encodes it. The calls must come in that order,
 * as in ProcessImage. They share _failed: once it is set, no further tile is filtered and
 * FinishImage writes nothing. Subclasses can replace the parameter, analysis and rendering steps
 * through the virtual methods.
 */
#include "plugin/keswick/app/FinalProcessing.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "classic/host/PSDim.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "platform/imagefile/PendingFile.h"
#include "plugin/keswick/app/ColourHelpers.h"
#include "plugin/keswick/app/KSW3Product.h"
#include "plugin/keswick/engine/ksw3LocalContrast.h"
#include "plugin/keswick/filter/HostAnalysis.h"

namespace {

// Rounds up for a non-negative value and a positive divisor: 3000 by 1024 gives 4023 / 1024 = 3.
int CeilDiv(int value, int by) {
    return (value + by - 1) / by;
}

// StoreImageAnalysis picks these names by position, so the order must stay tile information,
// transfer tables, histogram.
const char* const kBinaryParams[] = {"KSW_3_0.CreativeSharpening.LSC_tileInfo",
                                     "KSW_3_0.CreativeSharpening.LSC_transfers",
                                     "KSW_3_0.OutputSharpening.Histogram"};

// AfterLast returns the whole string when the separator is absent, so chaining the two calls copes
// with either kind of path and with a bare name.
wxString WithFileName(const char* key, const wxString& path) {
    wxString text = Translation::GetString(key);
    text.Replace("%f", path.AfterLast('/').AfterLast('\\'));
    return text;
}

}  // namespace

// The image count is held at 1 or more because every progress value is divided by it. The pointers
// are kept as given and not owned; _filter must outlive this object, since the destructor may
// still reset it.
FinalProcessing::FinalProcessing(DialogCallbacks* callbacks, StandaloneFilterRecord* record,
                                 FilterObjectPreview* filter, DynamicParametersHostZUZ* params,
                                 ImageParametersList* images, int imageCount)
    : _callbacks(callbacks),
      _record(record),
      _filter(filter),
      _params(params),
      _images(images),
      _imageCount(std::max(1, imageCount)) {
    // Read once and kept, because ResetParameters empties the store for each image and still needs
    // this name to build a key.
    _selectedFilter = _params->GetStringParam("SelectedFilter");
    // From here each image is read into a block of its own.
    _callbacks->getCommonBufForOutput();
}

FinalProcessing::~FinalProcessing() {
    Release();
}

// Counts are fixed first, then the size is spread over them. For 3000 by 2000: 3 across and 2
// down, height 1000, width 1000 rounded up to 1008, so the last column starts at 2016 and is 984
// wide once clipped. The rounded width cannot pass 1024, itself a multiple of 16, so the last
// column is never empty.
void FinalProcessing::TileGrid(int width, int height, int* across, int* down, int* tileWidth,
                               int* tileHeight) {
    if (width <= 0 || height <= 0) {
        *across = *down = *tileWidth = *tileHeight = 0;
        return;
    }
    *down = CeilDiv(height, 1024);
    *across = CeilDiv(width, 1024);
    *tileHeight = CeilDiv(height, *down);
    *tileWidth = (CeilDiv(width, *across) + 15) / 16 * 16;
}

// The image's block is loaded last, over the emptied store; clearing after it would discard what
// it brought.
void FinalProcessing::ResetParameters(ImageParameters* image) {
    _params->DeleteParams("");
    _params->SetIntParam(_selectedFilter + "." + "HandleCount", 0, false);
    for (const char* name : kBinaryParams) {
        _params->SetBinaryParam(name, nullptr, 0);
    }
    _params->LoadParams(&image->parameters, false);
}

void FinalProcessing::InitNewParameters() {
    KSW3CurrentProduct().initParameters(_record, _params);
}

// The parameters are touched only after the analysis has succeeded. The cleanup has to follow the
// SetBinaryParam calls, which are given pointers held by lsc.
bool StoreImageAnalysis(FilterRecord* record, DynamicParametersHostZUZ* params) {
    keswick::ksw3_CSLSCParams lsc = {};
    keswick::ksw3_OSHistogram histogram = {};
    if (findLSCParamsAndOSHistogram(&lsc, &histogram, record) != 0) {
        return false;
    }
    params->SetBinaryParam(kBinaryParams[0], lsc.tileInfo, lsc.tileInfoSize);
    params->SetBinaryParam(kBinaryParams[1], lsc.transferFunctions, lsc.transferFunctionsSize);
    params->SetBinaryParam(kBinaryParams[2], &histogram, sizeof histogram);
    keswick::ksw3_csCleanupLSCParams(&lsc);
    return true;
}

// An image the analysis cannot measure is sharpened without its measurements.
bool FinalProcessing::Analyse() {
    if (KSW3CurrentProduct().analysesImages) {
        StoreImageAnalysis(_record, _params);
    }
    return true;
}

// The order matters: the previous image is released first, loadImage resets the record, and
// preLoad makes it serve the new image. Only then are the mode and size valid for the default
// parameters, the filter set-up and the grid. Failures are not returned but left in _failed for
// FinishImage to report.
void FinalProcessing::PrepareImage(int index) {
    Release();
    _current = index;
    _failed = false;
    _message.clear();
    ImageParameters* image = (*_images)[size_t(index)].get();
    ResetParameters(image);
    _callbacks->loadImage(index, 0);
    _callbacks->preLoad();
    // A set never opened in the window takes the defaults for the image's own mode.
    if (image->needsInit) {
        InitNewParameters();
    }
    // Loading counts for the first fifth of an image's share: for index 1 of 4 this gives 1.2 / 4
    // = 0.3.
    _progress = (index + 0.2) / _imageCount;

    _imageRect = wxRect(wxPoint(0, 0), PSDimGetImageSize(_record));
    _filter->Reset();
    _filter->SetImageSize(_imageRect.GetSize());
    _filter->SetFilterRect(_imageRect);
    _filter->SetBestSupportedMode(_record->imageMode);
    TileGrid(_imageRect.width, _imageRect.height, &_tilesAcross, &_tilesDown, &_tileWidth,
             &_tileHeight);
    if (TileCount() == 0) {
        // A file with pixels that the record could not present failed to read.
        int storedWidth = 0, storedHeight = 0;
        _callbacks->getImageInfo(nullptr, nullptr, nullptr, &storedWidth, &storedHeight);
        // When the stored size is zero as well, _failed stays false and FinishImage answers
        // NoPixels instead of Failed.
        _failed = storedWidth > 0 && storedHeight > 0;
        return;
    }
    if (!Analyse()) {
        _failed = true;
        return;
    }
    // 0x10000 is 1.0 in 16.16 fixed point, so input and mask are requested at full scale.
    _record->inputRate = _record->maskRate = 0x10000;
    ColourMode mode;
    DepthChannelsMode(_record->imageMode, &_depth, &_channels, &mode);
    // This flag decides both whether FilterTile asks for plane 3 and whether the output pixels
    // have room for alpha.
    _hasAlpha = _record->inTransparencyMask >= 1 && _record->filterCase == 4;
    // Owned here and deleted by Release. It is calculated after the filter has its mode, size and
    // rectangle, and then shared by all tiles of the image.
    _filterData = _filter->CreateFilterData(1);
    _filter->CalculateFilterData(_filterData);
    _nextTile = _tilesDone = 0;

    // The working copy gives the file's type, properties and stored size.
    try {
        auto source = std::make_unique<orvane::imagefile::ImageFile>(
            orvane::imagefile::readImageFile(_callbacks->getTmpPath().utf8_string()));
        const ImageFacts facts = FactsOf(*source);
        // Tile coordinates come from the record but address samples in this file, so both must
        // agree on the upright size before StoredPosition can be used for writing.
        if (facts.width != _imageRect.width || facts.height != _imageRect.height) {
            throw orvane::imagefile::FileError("the working copy changed");
        }
        _orientation = facts.orientation;
        _output = std::move(source);
        orvane::imagefile::ImageFile& out = *_output;
        // The test needs the file's original mode, so it has to come before out.mode is
        // overwritten below.
        if (out.mode != orvane::imagefile::ColorMode::Grey &&
            out.mode != orvane::imagefile::ColorMode::RGB) {
            // Shown as sRGB: written as RGB without the old space's profile.
            out.metadata.icc.clear();
            out.tiff.cieLab = false;
        }
        out.mode =
            _channels == 1 ? orvane::imagefile::ColorMode::Grey : orvane::imagefile::ColorMode::RGB;
        out.colorChannels = _channels;
        out.alpha = _hasAlpha;
        // _depth is in bytes per sample: 2 gives 16 bits.
        out.bitsPerSample = 8 * _depth;
        // Emptying and shrinking first lets the source samples go before the new buffer is
        // allocated, so the two need not be held together. rowBytes() is asked for only now that
        // mode, channels, alpha and depth describe the output.
        out.samples.clear();
        out.samples.shrink_to_fit();
        out.samples.resize(out.rowBytes() * size_t(out.height));
    } catch (const std::exception&) {
        _failed = true;
    }
}

// Also returns false after filtering the last tile successfully, so the result alone does not tell
// success from failure; FinishImage looks at _failed and _tilesDone instead.
bool FinalProcessing::FilterNextTile() {
    if (_failed || _nextTile >= TileCount()) {
        return false;
    }
    const int tile = _nextTile++;
    // Tiles run row by row: with 3 across, tile 4 is column 1, row 1.
    if (!FilterTile(tile % _tilesAcross, tile / _tilesAcross)) {
        _failed = true;
        return false;
    }
    ++_tilesDone;
    // Tiles move the image's share from 0.2 to 0.9; the rest is added when FinishImage or
    // SkipImage ends it.
    _progress = (_current + 0.2 + 0.7 * _tilesDone / TileCount()) / _imageCount;
    return _nextTile < TileCount();
}

bool FinalProcessing::RenderTile(const wxRect& inRect, const wxRect& outRect, FilterData* data) {
    return _filter->ApplyFilter(1, inRect, _record->inColumnBytes, _record->inRowBytes,
                                _record->inPlaneBytes, _record->inData, outRect,
                                _record->outColumnBytes, _record->outRowBytes,
                                _record->outPlaneBytes, _record->outData, data) == 0;
}

// Makes up to two requests to the record: the colour planes with the margin the filter needs, then
// alpha for the bare output rectangle. The filtered colour and the unfiltered alpha are then
// merged pixel by pixel into _output.
bool FinalProcessing::FilterTile(int column, int row) {
    // The grid can reach past the right and bottom edges, so the last column and row are clipped
    // to the image.
    const wxRect outRect = wxRect(_tileWidth * column, _tileHeight * row, _tileWidth, _tileHeight)
                               .Intersect(_imageRect);
    wxRect inRect = _filter->GetRequiredInputRect(outRect, 1);
    // Moves the left edge to a multiple of 16 while the right edge stays put: x 1000 becomes 992
    // and the width grows by 8.
    const int shift = inRect.x % 16;
    inRect.x -= shift;
    inRect.width += shift;
    PSDimSetOutRect(_record, outRect);
    PSDimSetInRect(_record, inRect);
    // Three planes are requested whatever the mode; the copy below takes only the first _channels
    // of them.
    _record->inLoPlane = 0;
    _record->inHiPlane = 2;
    if (_record->advanceState() != 0 || !_record->inData || !_record->outData) {
        return false;
    }
    if (!RenderTile(inRect, outRect, _filterData)) {
        return false;
    }
    // Taken before the alpha request, because that calls advanceState again and reuses the same
    // record.
    const unsigned char* filtered = static_cast<const unsigned char*>(_record->outData);
    const int32 filteredRowBytes = _record->outRowBytes;
    // Interleaved or planar, as the record lays its output out.
    const size_t filteredColumnBytes = size_t(_record->outColumnBytes);
    const size_t filteredPlaneBytes = size_t(_record->outPlaneBytes);
    const unsigned char* alpha = nullptr;
    int32 alphaRowBytes = 0;
    if (_hasAlpha) {
        // Plane 3 is requested alone, so its samples are stepped by _depth in the copy below.
        _record->inLoPlane = _record->inHiPlane = 3;
        PSDimSetInRect(_record, outRect);
        _record->advanceState();
        alpha = static_cast<const unsigned char*>(_record->inData);
        alphaRowBytes = _record->inRowBytes;
        if (!alpha) {
            return false;
        }
    }
    orvane::imagefile::ImageFile& out = *_output;
    // For 16-bit RGB with alpha, colourBytes is 6 and pixelBytes is 8, with alpha at offset 6.
    const size_t colourBytes = size_t(_channels) * _depth;
    const size_t pixelBytes = colourBytes + (_hasAlpha ? _depth : 0);
    const size_t rowBytes = out.rowBytes();
    for (int y = 0; y < outRect.height; ++y) {
        const unsigned char* in = filtered + size_t(filteredRowBytes) * y;
        const unsigned char* inAlpha = alpha ? alpha + size_t(alphaRowBytes) * y : nullptr;
        for (int x = 0; x < outRect.width; ++x) {
            // The position is worked out for each pixel because the stored orientation may turn a
            // row of the tile into a column of the file.
            int storedRow = 0, storedColumn = 0;
            StoredPosition(_orientation, outRect.x + x, outRect.y + y, out.width, out.height,
                           &storedRow, &storedColumn);
            unsigned char* to =
                out.samples.data() + rowBytes * size_t(storedRow) + pixelBytes * storedColumn;
            for (int c = 0; c < _channels; ++c) {
                std::memcpy(to + size_t(c) * _depth,
                            in + filteredColumnBytes * x + filteredPlaneBytes * c, _depth);
            }
            if (inAlpha) {
                std::memcpy(to + colourBytes, inAlpha + size_t(_depth) * x, _depth);
            }
        }
    }
    return true;
}

// A WriteProtected result keeps _output and the progress as they are, so the caller may call this
// again once the file is writable, or give up with SkipImage. Every other outcome releases the
// image and counts it as done.
FinalProcessing::Outcome FinalProcessing::FinishImage() {
    const wxString path = _callbacks->getPath();
    Outcome outcome = Outcome::Written;
    // Every tile must have been filtered: anything less would write stale samples.
    if (_failed || (TileCount() > 0 && (!_output || _tilesDone < TileCount()))) {
        outcome = Outcome::Failed;
    } else if (TileCount() == 0) {
        outcome = Outcome::NoPixels;
    } else if (::access(path.utf8_str(), W_OK) != 0) {
        outcome = Outcome::WriteProtected;
    } else {
        try {
            // An exception from the encoder skips commit(), the step that puts the new file in
            // place.
            orvane::imagefile::PendingFile pending(path.utf8_string());
            orvane::imagefile::encodeImageFile(*_output, pending);
            pending.commit();
        } catch (const orvane::imagefile::FileError&) {
            // Access is tested again because permissions may have changed since the first check;
            // that separates a retryable refusal from any other file error.
            outcome =
                ::access(path.utf8_str(), W_OK) != 0 ? Outcome::WriteProtected : Outcome::Failed;
        } catch (const std::exception&) {
            outcome = Outcome::Failed;
        }
    }
    if (outcome == Outcome::WriteProtected) {
        // Kept for a retry.
        _message = WithFileName("@VUZUzaz.WarningsErrors.FileWriteProtected", path);
        return outcome;
    }
    _message = outcome == Outcome::Failed
                   ? WithFileName("@VUZUzaz.WarningsErrors.FileWriteFailed", path)
                   : wxString();
    Release();
    _progress = double(_current + 1) / _imageCount;
    return outcome;
}

// Progress still advances by a full image, so a skipped image does not hold the total back.
void FinalProcessing::SkipImage() {
    Release();
    _message.clear();
    _progress = double(_current + 1) / _imageCount;
}

// The loop has no body because a failed tile also ends it; FinishImage then finds _failed set.
FinalProcessing::Outcome FinalProcessing::ProcessImage(int index) {
    PrepareImage(index);
    while (FilterNextTile()) {
    }
    return FinishImage();
}

// May be called repeatedly: with nothing prepared it leaves the filter alone. The flag is taken
// before the pointers are cleared, or the filter would never be reset.
void FinalProcessing::Release() {
    const bool prepared = _filterData || _output;
    delete _filterData;
    _filterData = nullptr;
    _output.reset();
    if (prepared) {
        _filter->Reset();
        _filter->SetImageSize(wxSize(0, 0));
        _filter->SetFilterRect(wxRect(0, 0, 0, 0));
    }
}
