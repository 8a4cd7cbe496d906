#include "imaging/SmallImageAllocator.h"

#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/SharedPtrRegistry.h"
#include "imaging/ImageLogText.h"

namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;

namespace {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

// A shelf of a page. Blocks are in row coordinates, ordered by x.
struct Row {
    int32_t y;
    int32_t height;
    int32_t maxHeight;
    int32_t width;
    std::list<Recti> blocks;

    std::list<Recti>::iterator invalidBlock() { return blocks.end(); }

    // First fit after an existing block; the space before the first block is not reused.
    std::list<Recti>::iterator allocate(int32_t w, int32_t h) {
        if (maxHeight < h) {
            return invalidBlock();
        }
        if (blocks.empty()) {
            if (width < w) {
                return invalidBlock();
            }
            height = h;
            return blocks.insert(blocks.end(), Recti(Vec2i(0, 0), Vec2i(w, h)));
        }
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            auto next = std::next(it);
            const int32_t x1 = it->maxs.x;
            const int32_t end = next == blocks.end() ? width : next->mins.x;
            if (end - x1 >= w) {
                height = std::max(height, h);
                return blocks.insert(next, Recti(Vec2i(x1, 0), Vec2i(x1 + w, h)));
            }
        }
        return invalidBlock();
    }
};

}  // namespace

// One page: a tile wrapped in a simple source and an image, and its rows. Shared by the
// allocator and by the release action of every block image made from it.
class SmallImageAllocator::Page {
public:
    explicit Page(const Vec2i& size)
        : _size(size),
          _tile(ImageTile::create(size, PfRGBA8, DrawParameters(0, 0, 0))),
          _image(Image::create(SharedPtr<const ImageTile>(_tile))) {
        // Transparent where no block is, so that blocks drawn with filtering meet no garbage.
        const SharedPtr<ImageData<uint8_t, 4>> pixels = _tile->getDataTargetRGBA8();
        for (int32_t y = 0; y < size.y; ++y) {
            std::memset(pixels->line(y), 0, size_t(size.x) * 4);
        }
    }

    ~Page() {
        Lock lock(_mutex);
        if (!_rows.empty()) {
            LUMO_FAIL("empty()");
        }
    }

    const Image::Ptr& image() const { return _image; }

    bool empty() {
        Lock lock(_mutex);
        return _rows.empty();
    }

    // The data in a new block, or null when the page has no room.
    Image::Ptr tryAllocate(const SharedPtr<Page>& self,
                           const SharedPtr<ImageData<uint8_t, 4>>& data, Recti* rect) {
        Lock lock(_mutex);
        const int32_t w = data->width();
        const int32_t h = data->height();
        Row* row = nullptr;
        std::list<Recti>::iterator block;
        if (_rows.empty()) {
            row = &*_rows.insert(_rows.end(), Row{0, 0, _size.y, _size.x, {}});
            block = row->allocate(w, h);
            if (block == row->invalidBlock()) {
                LUMO_FAIL("b != row->invalidBlock()");
                _rows.clear();
                return Image::Ptr();
            }
        } else {
            for (Row& candidate : _rows) {
                block = candidate.allocate(w, h);
                if (block != candidate.invalidBlock()) {
                    row = &candidate;
                    break;
                }
            }
            if (!row) {
                Row& last = _rows.back();
                const int32_t below = last.y + last.height;
                if (_size.y - below < h) {
                    return Image::Ptr();
                }
                last.maxHeight = last.height;
                row = &*_rows.insert(_rows.end(), Row{below, 0, _size.y - below, _size.x, {}});
                block = row->allocate(w, h);
                if (block == row->invalidBlock()) {
                    LUMO_FAIL("b != last_row->invalidBlock()");
                    _rows.pop_back();
                    return Image::Ptr();
                }
            }
        }
        LUMO_ASSERT(data->width() == block->width());
        LUMO_ASSERT(data->height() == block->height());
        *rect = *block + Vec2i(0, row->y);
        _tile->getDataTargetRGBA8()->copyFrom(rect->mins, data, Recti(Vec2i(w, h)));
        // Regions of the page are cached under the page's version: a block that reuses the place
        // of a freed one must not be read from a region cached with the old pixels.
        _image->source()->invalidate();
        return _image->subImage(
            *rect, lumo::util::Function0<void>([self, row, block] { self->release(row, block); }));
    }

    void dump() {
        Lock lock(_mutex);
        for (const Row& row : _rows) {
            for (const Recti& block : row.blocks) {
                const Image::Ptr image = _image->subImage(block + Vec2i(0, row.y));
                if (image) {
                    LUMO_LOGF(INFO, "block (%*x%*): %*") % block.width() % block.height() % image;
                    lumo::util::print_shared_pointer(image.get());
                }
            }
        }
    }

private:
    // Frees the block; trailing rows left empty are removed, empty rows above one in use stay.
    void release(Row* row, std::list<Recti>::iterator block) {
        Lock lock(_mutex);
        row->blocks.erase(block);
        if (row != &_rows.back()) {
            return;
        }
        while (!_rows.empty() && _rows.back().blocks.empty()) {
            _rows.pop_back();
        }
    }

    lumo::thread::Mutex _mutex;
    Vec2i _size;
    SharedPtr<ImageTile> _tile;
    Image::Ptr _image;
    std::list<Row> _rows;
};

SmallImageAllocator::SmallImageAllocator(const Vec2i& pageSize) : _imageSize(pageSize) {}

SmallImageAllocator::~SmallImageAllocator() {
    Lock lock(_mutex);
    _images.remove_if([](const SharedPtr<Page>& page) { return page->empty(); });
    if (!_images.empty()) {
        // The pages live on in the block images that still hold them.
        LUMO_FAIL("_images.empty()");
    }
    _images.clear();
}

Image::Ptr SmallImageAllocator::allocate(const SharedPtr<ImageData<uint8_t, 4>>& data,
                                         Location* location) {
    Lock lock(_mutex);
    if (data->width() > _imageSize.x || data->height() > _imageSize.y) {
        LUMO_FAIL("data->width() <= _imageSize.x && data->height() <= _imageSize.y");
        return Image::Ptr();
    }
    Recti rect;
    uint64_t number = 1;
    for (auto it = _images.begin(); it != _images.end(); ++it, ++number) {
        const Image::Ptr image = (*it)->tryAllocate(*it, data, &rect);
        if (!image) {
            continue;
        }
        for (auto later = std::next(it); later != _images.end();) {
            later = (*later)->empty() ? _images.erase(later) : std::next(later);
        }
        if (location) {
            *location = Location{rect, number};
        }
        return image;
    }
    const SharedPtr<Page> page(new Page(_imageSize));
    _images.push_back(page);
    const Image::Ptr ret = page->tryAllocate(page, data, &rect);
    if (!ret) {
        LUMO_FAIL("ret");
        return Image::Ptr();
    }
    if (location) {
        *location = Location{rect, uint64_t(_images.size())};
    }
    return ret;
}

std::vector<Image::Ptr> SmallImageAllocator::images() const {
    std::vector<Image::Ptr> result;
    for (const SharedPtr<Page>& page : _images) {
        result.push_back(page->image());
    }
    return result;
}

void SmallImageAllocator::dump(uint64_t page) const {
    uint64_t number = 1;
    for (const SharedPtr<Page>& candidate : _images) {
        if (number++ == page) {
            candidate->dump();
            return;
        }
    }
}

}  // namespace imaging
}  // namespace lumo
