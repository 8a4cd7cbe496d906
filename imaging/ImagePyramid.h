#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"

namespace lumo {
namespace imaging {

// One picture at several resolutions: level 0 at full size, each further level halved (rounded
// up), the last one pixel. The same type also carries a single image (the same picture at every
// level) and a free list of images. Immutable; handed out through SharedPtr.
class ImagePyramid {
public:
    enum Kind : int32_t { Single = 0, Pyramid = 1, List = 2 };
    using Ptr = lumo::util::SharedPtr<ImagePyramid>;

    // The checks of the size chain are reported; the pyramid is made in any case.
    static Ptr create(const std::vector<Image::Ptr>& images);
    static Ptr createList(const std::vector<Image::Ptr>& images);
    static Ptr createSingle(const Image::Ptr& image);

    int levelCount() const { return int(_levels.size()); }
    Kind kind() const { return _kind; }
    bool isSingleImage() const { return _kind == Single; }
    bool isPyramid() const { return _kind == Pyramid; }
    bool isList() const { return _kind == List; }
    // Level i, or the smallest level for any i beyond the last.
    Image::Ptr level(int i) const;

private:
    ImagePyramid(const std::vector<Image::Ptr>& levels, Kind kind)
        : _levels(levels), _kind(kind) {}

    std::vector<Image::Ptr> _levels;
    Kind _kind;
};

}  // namespace imaging
}  // namespace lumo
