/*
 * Builds pyramids, free lists and single images as one immutable list of levels and picks a level
 * from it. Bad input is reported rather than refused: the object is made all the same, so level()
 * has to cope with an empty list or a null first entry.
 */
#include "imaging/ImagePyramid.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace imaging {

namespace {

// Reports an empty list and null entries; true when every entry is an image.
bool checkEntries(const std::vector<Image::Ptr>& images) {
    if (images.empty()) {
        LUMO_FAIL("images.size() >= 1");
        return false;
    }
    bool complete = true;
    for (const Image::Ptr& image : images) {
        if (!image) {
            LUMO_FAIL("images[i]");
            complete = false;
        }
    }
    return complete;
}

}  // namespace

ImagePyramid::Ptr ImagePyramid::create(const std::vector<Image::Ptr>& images) {
    // The size checks dereference each image, so they run only when no entry is missing.
    if (checkEntries(images)) {
        // The expected size follows the computed chain, not the actual size of each level.
        Vec2i expected = images[0]->size();
        for (size_t i = 1; i < images.size(); ++i) {
            // A 5x3 picture must go on with 3x2, 2x1 and 1x1.
            expected = Vec2i((expected.x + 1) / 2, (expected.y + 1) / 2);
            if (!(images[i]->size() == expected)) {
                LUMO_FAIL("images[i]->size() == size");
            }
        }
        if (!(images.back()->size() == Vec2i(1, 1))) {
            LUMO_FAIL("images.back()->size() == Vec2i(1, 1)");
        }
        if (images.size() >= 2 && images[images.size() - 2]->size() == Vec2i(1, 1)) {
            LUMO_FAIL("images[images.size() - 2]->size() != Vec2i(1, 1)");
        }
    }
    return Ptr(new ImagePyramid(images, Pyramid));
}

ImagePyramid::Ptr ImagePyramid::createList(const std::vector<Image::Ptr>& images) {
    checkEntries(images);
    return Ptr(new ImagePyramid(images, List));
}

ImagePyramid::Ptr ImagePyramid::createSingle(const Image::Ptr& image) {
    if (!image) {
        LUMO_FAIL("image");
    }
    return Ptr(new ImagePyramid(std::vector<Image::Ptr>{image}, Single));
}

Image::Ptr ImagePyramid::level(int i) const {
    if (_levels.empty() || !_levels.front()) {
        return Image::Ptr();
    }
    if (i < 0) {
        LUMO_FAIL("i >= 0");
    }
    // As unsigned, a negative i turns into a huge value (-1 into 4294967295) and so, like an i
    // past the end, gets the last level.
    if (unsigned(i) < _levels.size()) {
        return _levels[i];
    }
    return _levels.back();
}

}  // namespace imaging
}  // namespace lumo
