#pragma once

#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "classic/plugin/FilterObject.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/KSW3Host.h"

// The whole-image analysis of the record's image (local-contrast tile information and
// transfer tables, output-sharpening histogram) stored as the three byte-block parameters
// the sharpening reads. False, leaving the parameters as they were, when it fails.
bool StoreImageAnalysis(FilterRecord* record, DynamicParametersHostZUZ* params);

// The final processing of the stand-alone application: every listed image rendered at full
// resolution with its own parameter block, tile by tile through the emulated filter record
// and the filter object, and written back over its file in the file's own type, depth,
// profile and metadata, in the file's stored orientation. The file is written beside itself
// and renamed over the original only when whole, keeping its mode; a tile that cannot be
// read or filtered fails the image, which is then not written at all.
class FinalProcessing {
public:
    enum class Outcome {
        Written,         // the file holds the result
        NoPixels,        // nothing to write; the file is as it was
        WriteProtected,  // the file or its folder cannot be written: retry or skip
        Failed,          // reading, filtering or writing failed; the file is as it was
    };

    FinalProcessing(DialogCallbacks* callbacks, StandaloneFilterRecord* record,
                    FilterObjectPreview* filter, DynamicParametersHostZUZ* params,
                    ImageParametersList* images, int imageCount);
    virtual ~FinalProcessing();

    // Makes image `index` current with its parameters and prepares its tiles.
    void PrepareImage(int index);
    // Filters the next tile; false when none is left (or the image failed).
    bool FilterNextTile();
    // Writes the prepared image.
    Outcome FinishImage();
    // Releases the prepared image without writing it.
    void SkipImage();
    // Prepares, filters and writes one image.
    Outcome ProcessImage(int index);

    // Overall progress, 0 to 1.
    double Progress() const { return _progress; }
    int TileCount() const { return _tilesAcross * _tilesDown; }
    wxSize TileSize() const { return wxSize(_tileWidth, _tileHeight); }
    int TilesAcross() const { return _tilesAcross; }
    // The message for the user after a write that did not succeed (the file named by its
    // last path component), empty otherwise.
    const wxString& Message() const { return _message; }
    const wxString& SelectedFilter() const { return _selectedFilter; }

    // The tile grid of an image: at most 1024 by 1024, spread evenly, widths a multiple of 16.
    static void TileGrid(int width, int height, int* across, int* down, int* tileWidth,
                         int* tileHeight);

protected:
    // The store as the image's own block leaves it. Here: emptied, the engine's blocks
    // cleared, then the block; a set never opened in the window takes the table's defaults
    // for the image's mode once the image is read (`InitNewParameters`).
    virtual void ResetParameters(ImageParameters* image);
    virtual void InitNewParameters();
    // The whole-image pass before the tiles, with the image current in the record; false
    // fails the image. Here the sharpening engine's analysis, which the engine can go
    // without.
    virtual bool Analyse();
    // Filters one tile from the record's input into its output (both already requested);
    // false fails the image.
    virtual bool RenderTile(const wxRect& inRect, const wxRect& outRect, FilterData* data);

    DialogCallbacks* _callbacks;
    StandaloneFilterRecord* _record;
    FilterObjectPreview* _filter;
    DynamicParametersHostZUZ* _params;

private:
    bool FilterTile(int column, int row);
    void Release();

    ImageParametersList* _images;
    int _imageCount;
    wxString _selectedFilter;
    int _current = -1;
    FilterData* _filterData = nullptr;
    int _channels = 0, _depth = 0;
    bool _hasAlpha = false;
    wxRect _imageRect;
    int _tileWidth = 0, _tileHeight = 0, _tilesAcross = 0, _tilesDown = 0;
    int _nextTile = 0, _tilesDone = 0;
    bool _failed = false;
    int _orientation = 1;
    std::unique_ptr<orvane::imagefile::ImageFile> _output;  // in the stored orientation
    double _progress = 0;
    wxString _message;
};
