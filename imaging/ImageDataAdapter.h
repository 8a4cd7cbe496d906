#pragma once

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"

namespace lumo {
namespace imaging {

// The handle a storage keeps for one pixel format; getData hands out the pixel
// data. `readContents` is true for read access and false for access that
// writes pixels.
template <typename T, int N>
class ImageDataAdapter {
public:
    explicit ImageDataAdapter(const lumo::util::SharedPtr<ImageData<T, N>>& unmanaged)
        : _unmanaged(unmanaged) {
        LUMO_ASSERT(_unmanaged);
    }

    lumo::util::SharedPtr<ImageData<T, N>> getData(bool readContents) const { return _unmanaged; }

private:
    lumo::util::SharedPtr<ImageData<T, N>> _unmanaged;
};

}  // namespace imaging
}  // namespace lumo
