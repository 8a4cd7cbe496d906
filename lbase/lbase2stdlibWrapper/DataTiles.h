#pragma once
// Framework buffers the caller holds as lbase view tiles, locked lbase tiles as framework
// buffers, and a whole framework image copied into one lbase tile.

#include <list>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbTile.h"
#include "lbase/lbase2stdlibWrapper/WrapFormats.h"

namespace lumo::lbwrap {

// The buffers behind data tiles; must outlive the tiles made over them.
struct TileDataHolder {
    BufferSlots<ConstPtr> readSlots;
    BufferSlots<MutablePtr> writeSlots;
};

namespace detail {

template <typename T>
constexpr lbSampleType sampleTypeOf() {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return LB_SAMPLE_UINT8;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return LB_SAMPLE_UINT16;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return LB_SAMPLE_UINT32;
    } else if constexpr (std::is_same_v<T, double>) {
        return LB_SAMPLE_FLOAT64;
    } else {
        static_assert(std::is_same_v<T, float>, "a buffer type the wrapper serves");
        return LB_SAMPLE_FLOAT32;
    }
}

template <typename T, int N>
void fillViewTile(const T* first, uint64_t stride, int32_t width, int32_t height, lbTile& tile,
                  int32_t x, int32_t y) {
    static_assert(N == 1 || N == 3 || N == 4, "one, three or four channels");
    lbResetTile(&tile);
    tile.rect = {x, y, width, height};
    tile.sampleType = sampleTypeOf<T>();
    tile.channelDetails = N == 1 ? LB_CHANNELS_GRAY : (N == 3 ? LB_CHANNELS_RGB : LB_CHANNELS_RGBA);
    tile.pixelStride = int32_t(sizeof(T) * N);
    tile.channelStride = N == 1 ? 0 : int32_t(sizeof(T));
    tile.rowStride = int32_t(stride * sizeof(T));
    tile.data = reinterpret_cast<uint8_t*>(const_cast<T*>(first));
    tile.userData = tile.data;
    lbInitViewCallbacks(&tile);
}

}  // namespace detail

// A view tile at (x, y) over a buffer the caller keeps alive.
template <typename T, int N>
void createTileForImageData(const util::SharedPtr<const imaging::ImageData<T, N>>& data,
                            lbTile& tile, int32_t x, int32_t y) {
    detail::fillViewTile<T, N>(data->data(), data->stride(), data->width(), data->height(), tile, x,
                               y);
}

template <typename T, int N>
void createTileForImageData(const util::SharedPtr<imaging::ImageData<T, N>>& data, lbTile& tile,
                            int32_t x, int32_t y) {
    detail::fillViewTile<T, N>(data->data(), data->stride(), data->width(), data->height(), tile, x,
                               y);
}

// The tile's buffer in the format (0: its own) fetched into the holder, and a view tile over
// it: read accessor for a const tile, write accessor for a mutable one. 33 for a format
// outside the table.
lbError createDataTile(const util::SharedPtr<const imaging::ImageTile>& tile,
                       TileDataHolder& holder, lbTile& out, int32_t x, int32_t y,
                       RawPixelFormat format);
lbError createDataTile(const util::SharedPtr<imaging::ImageTile>& tile, TileDataHolder& holder,
                       lbTile& out, int32_t x, int32_t y, RawPixelFormat format);

// A regular set of RGB float view tiles over the grid, placed from the rectangle's corner; one
// holder per tile is appended to the list.
lbError createDataTileSet(
    const lbRect& rect, const container::Array2D<util::SharedPtr<const imaging::ImageTile>>& tiles,
    std::list<TileDataHolder>& holders, lbTileSet** out);
lbError createDataTileSet(const lbRect& rect,
                          const container::Array2D<util::SharedPtr<imaging::ImageTile>>& tiles,
                          std::list<TileDataHolder>& holders, lbTileSet** out);

// The memory of a locked tile as a framework buffer that does not own it; left unchanged when
// the tile's channel count or sample type is not the buffer's.
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<float, 3>>& out);
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<float, 4>>& out);
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<uint8_t, 1>>& out);
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<uint8_t, 3>>& out);
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<uint8_t, 4>>& out);

// The image rendered into a new RGBA float tile at (0, 0); the fetched buffers are appended.
lbError copyImageToTile(const util::SharedPtr<imaging::Image>& image,
                        std::vector<util::SharedPtr<const imaging::ImageData<float, 4>>>& buffers,
                        lbTile** out);

// Format selectors of the framework's CPU filter templates.
template <RawPixelFormat PF>
struct ImageDataGetter {
    static constexpr RawPixelFormat format = PF;
    static util::SharedPtr<const DataOf<PF>> getSourceData(
        const util::SharedPtr<const imaging::ImageTile>& tile) {
        return tile->getStorage<imaging::RawImageStorage>()->template getData<PF>();
    }
    static util::SharedPtr<DataOf<PF>> getTargetData(
        const util::SharedPtr<imaging::ImageTile>& tile) {
        return tile->getTargetStorage<imaging::RawImageStorage>()
            ->template lockedGetDataTarget<PF>();
    }
};
using ImageDataGetter1f = ImageDataGetter<imaging::PfR32F>;
using ImageDataGetter3f = ImageDataGetter<imaging::PfRGB32F>;
using ImageDataGetter4f = ImageDataGetter<imaging::PfRGBA32F>;
using ImageDataGetter3us = ImageDataGetter<imaging::PfRGB16>;
using ImageDataGetter3ub = ImageDataGetter<imaging::PfRGB8>;

}  // namespace lumo::lbwrap
