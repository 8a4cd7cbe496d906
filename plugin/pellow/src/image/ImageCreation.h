#pragma once

#include <wx/gdicmn.h>

#include "classic/preview/ImageMode.h"
#include "plugin/pellow/src/image/LumoImage.h"

class PreviewBuffer;

// Images of the filter-module interface: created with a buffer of their own, or
// wrapped around buffers that stay with whoever wraps them (borrowed).

// A new image whose single tile, a fresh buffer owned by the image, covers `rect`.
// Rows are padded to 16 bytes; the samples are not initialised. Null for a mode
// without channels, a sample size other than 1, 2 or 4 bytes, a rectangle without
// pixels, or a buffer the allocator gives at an odd address.
_lumoImage* lumoImageCreate4Params(int width, int height, lumoColorMode mode, int bitsPerPixel,
                                   lumoRect* rect);
_lumoImage* lumoImageCreate4Image(_lumoImage* like, lumoRect* rect);
void lumoImageRelease(_lumoImage* image);
// No conversion between colour modes exists: returns 0 and leaves the image.
int32_t lumoImageConvert(_lumoImage* image, lumoColorMode mode);

// Tile i is data[i] covering rects[i] with the given strides. Null for a mode
// without channels or when a borrowed buffer does not start on a 16-byte
// boundary (its first samples could not be reached, and the rounded address
// would run past its end).
_lumoImage* LumoImageFromBuffers(int count, lumoSize size, lumoColorMode mode, int bytesPerSample,
                                 const lumoRect* rects, unsigned long* rowBytes,
                                 unsigned long* planeBytes, void** data, bool* borrowed);
_lumoImage* LumoImageFromBuffer(lumoSize size, lumoRect rect, lumoColorMode mode,
                                int bytesPerSample, unsigned long rowBytes,
                                unsigned long planeBytes, void* data, bool borrowed);
// The image is `imageRect`'s size with its origin at imageRect's top-left.
_lumoImage* LumoImageFromBuffer(lumoRect imageRect, lumoRect bufferRect, lumoColorMode mode,
                                int bytesPerSample, unsigned long rowBytes,
                                unsigned long planeBytes, void* data, bool borrowed);
// A preview buffer's compatible samples, borrowed, at its scale. `load` fetches
// them first (GetData), otherwise they are taken as they are (GetPtr). Null when
// the buffer cannot give its samples.
_lumoImage* LumoImageFromBuffer(const wxSize& size, PreviewBuffer* buffer, bool load);
_lumoImage* LumoImageFromBuffer(const wxRect& rect, PreviewBuffer* buffer, bool load);

// Frees the image, its tables and the buffers it owns; null is ignored.
void DestroyLumoImage(_lumoImage* image);

void InitColorMode(lumoColorMode* out, ColourMode mode);
void InitRect(lumoRect* out, const wxRect& in);
