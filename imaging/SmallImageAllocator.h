#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"

namespace lumo {
namespace imaging {

// Packs many small RGBA8 images into a few large pages, each small image a sub-image of a page.
// A page is filled in horizontal shelves (rows), first fit; releasing a small image frees its
// block. Every small image keeps its page alive, so images may outlive the allocator.
class SmallImageAllocator {
public:
    struct Location {
        Recti rect;
        // 1-based index of the page in images().
        uint64_t page = 0;
    };

    explicit SmallImageAllocator(const Vec2i& pageSize);
    ~SmallImageAllocator();
    SmallImageAllocator(const SmallImageAllocator&) = delete;
    SmallImageAllocator& operator=(const SmallImageAllocator&) = delete;

    // The data copied into a block of a page; null when it is larger than a page.
    Image::Ptr allocate(const lumo::util::SharedPtr<ImageData<uint8_t, 4>>& data,
                        Location* location = nullptr);
    // The page images in page order; read without the lock, while no allocation runs.
    std::vector<Image::Ptr> images() const;
    // Logs every block of page `page` (1-based).
    void dump(uint64_t page) const;

    class Page;

private:
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    lumo::thread::Mutex _mutex;
    Vec2i _imageSize;
    std::list<lumo::util::SharedPtr<Page>> _images;
};

}  // namespace imaging
}  // namespace lumo
