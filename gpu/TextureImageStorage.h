#pragma once

#include <cstdint>
#include <list>

#include "common/libs/stdlib/thread/Mutex.h"
#include "gpu/TextureTarget.h"
#include "imaging/DrawParameters.h"
#include "imaging/ImageStorage.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace gpu {

// The GPU kind of a tile's storage: the pixels live in the texture of a
// texture render target, so GPU filters read a tile as a texture and render
// results straight into it. Its bytes count in the storage manager's GPU area.
class TextureImageStorage : public imaging::ImageStorage {
public:
    using Tile = util::WeakSharedPtr<imaging::ImageTile>;

    // A texture of the source's size holding the source's image.
    TextureImageStorage(const util::SharedPtr<imaging::RawImageStorage>& source,
                        imaging::RawPixelFormat pixelFormat, const Tile& tile,
                        const imaging::DrawParameters& drawParameters);
    // A texture of `size` whose texels are undefined.
    TextureImageStorage(const math::Vec2i& size, imaging::RawPixelFormat pixelFormat,
                        const Tile& tile, const imaging::DrawParameters& drawParameters);
    ~TextureImageStorage() override;

    imaging::RawPixelFormat getCurrentPixelFormat() const override { return _pixelFormat; }
    int32_t width() const override;
    int32_t height() const override;
    // Reads the texture back into `target` (or a new CPU storage); off the
    // OpenGL thread the work runs there and the caller waits.
    util::SharedPtr<imaging::RawImageStorage> readBack(imaging::RawPixelFormat format,
                                                       imaging::RawImageStorage* target) override;
    void setDrawParameters(const imaging::DrawParameters& parameters) override;
    void generateMipmaps() override;
    // GPU copy from a texture storage or region upload from a CPU storage;
    // false for other kinds and off the OpenGL thread.
    bool copyRegion(const util::SharedPtr<imaging::ImageStorage>& src, const math::Recti& srcrect,
                    const math::Vec2i& dstoffset, imaging::RegionCopyMode mode) override;
    uint64_t memorySize() const override;

    void setTarget(const util::SharedPtr<TextureTarget>& target);
    util::SharedPtr<TextureTarget> target() const { return _target; }
    util::SharedPtr<Texture> texture() const;

    static uint64_t textureMemory(const util::SharedPtr<TextureTarget>& target);

private:
    void createTarget(const math::Vec2i& size, const imaging::DrawParameters& params);
    util::SharedPtr<imaging::RawImageStorage> readBackHere(imaging::RawImageStorage* target);
    bool copyFromTexture(const TextureImageStorage& src, const math::Recti& srcrect,
                         const math::Vec2i& dstoffset, imaging::RegionCopyMode mode);
    bool uploadRegion(imaging::RawImageStorage& src, const math::Recti& srcrect,
                      const math::Vec2i& dstoffset, imaging::RegionCopyMode mode);
    void reregister(imaging::RawPixelFormat oldFormat, uint64_t bytes);

    imaging::RawPixelFormat _pixelFormat;
    util::SharedPtr<TextureTarget> _target;
};

// Registers the texture storage kind with the tile machinery and the storage
// manager, its native accessors and its conversion to and from CPU storage.
void registerTextureImageFormat();

// Keeps the GL objects of texture storages released off the OpenGL thread
// until that thread collects them, so that no texture is deleted elsewhere.
class TextureStorageCollector {
public:
    static TextureStorageCollector* instance() { return _instance; }
    static void create();
    // Releases the entries nobody else holds; on the OpenGL thread only.
    static void collect();
    static void destroy();
    // Takes the last reference to a released storage's target.
    static void release(const util::SharedPtr<TextureTarget>& target);

    int32_t pendingEntries();

private:
    TextureStorageCollector() = default;
    void collectHere();
    static thread::Mutex& lifeMutex();

    static TextureStorageCollector* _instance;
    std::list<util::SharedPtr<TextureTarget>> _entries;
    int32_t _nb_entries = 0;
    thread::Mutex _mutex;
};

}  // namespace gpu
}  // namespace lumo
