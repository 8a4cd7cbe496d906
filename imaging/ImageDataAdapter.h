#pragma once

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ManagedImageData.h"

namespace lumo {
namespace imaging {

// The handle a storage keeps for one pixel format; getData hands out the pixel
// data. `readContents` is true for read access and false for access that
// writes pixels. Managed data is locked for as long as the returned image
// lives.
template <typename T, int N>
class ImageDataAdapter {
public:
    explicit ImageDataAdapter(const lumo::util::SharedPtr<ImageData<T, N>>& unmanaged)
        : _unmanaged(unmanaged) {
        LUMO_ASSERT(_unmanaged);
    }

    explicit ImageDataAdapter(const lumo::util::SharedPtr<ManagedImageData<T, N>>& managed)
        : _managed(managed) {
        LUMO_ASSERT(_managed);
    }

    // A fresh buffer of width x height: managed while useManagedImageMemory()
    // is on, plain otherwise.
    static lumo::util::SharedPtr<ImageDataAdapter> create(int32_t width, int32_t height) {
        return lumo::util::SharedPtr<ImageDataAdapter>(
            useManagedImageMemory()
                ? new ImageDataAdapter(ManagedImageData<T, N>::create(width, height))
                : new ImageDataAdapter(ImageData<T, N>::create(width, height)));
    }

    lumo::util::SharedPtr<ImageData<T, N>> getData(bool readContents) const {
        return _managed ? _managed->lock(readContents) : _unmanaged;
    }

private:
    lumo::util::SharedPtr<ImageData<T, N>> _unmanaged;
    lumo::util::SharedPtr<ManagedImageData<T, N>> _managed;
};

}  // namespace imaging
}  // namespace lumo
