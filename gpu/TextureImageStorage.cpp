/*
 * Holds a tile's pixels in a GPU texture and moves them between textures and CPU storages.
 * Construction, read-back and region copies share one pattern: try, and on std::bad_alloc free GPU
 * memory through the storage manager and try again, up to a fixed number of attempts. The GL work
 * belongs to the render thread; read-back sends itself there as a job, region copies return false
 * elsewhere, and destruction elsewhere hands the target to the collector. The pixel format and
 * byte count are also recorded in the storage manager, so changes to them here are followed by a
 * new registration.
 */
#include "gpu/TextureImageStorage.h"

#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "common/libs/stdlib/util/SharedPtrRegistry.h"
#include "gpu/Drawer.h"
#include "gpu/Renderer.h"
#include "gpu/TextureUploads.h"
#include "imaging/ImageDataOps.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace gpu {

using imaging::DrawParameters;
using imaging::ImageStorageManager;
using imaging::RawImageStorage;
using imaging::RawPixelFormat;
using math::Recti;
using math::Vec2i;

namespace {

// Bounds the tries of each allocating operation below; after the last one std::bad_alloc goes to
// the caller.
const int kAttempts = 10;

// Gives GPU memory back after a failed allocation before the next attempt. The GPU held all it
// could: its current limit becomes what it holds, and the bytes asked for are freed below that.
void releaseGpuMemory(uint64_t bytes) {
    ImageStorageManager& manager = ImageStorageManager::instance();
    manager.clampMemoryLimit(ImageStorageManager::Gpu);
    manager.freeMemory(ImageStorageManager::Gpu, bytes);
    // Runs after the manager has freed its storages and is skipped when there is no renderer.
    if (util::SharedPtr<Renderer> current = renderer()) {
        current->flushTextureCache();
    }
}

}  // namespace

// Computes the size from the target's logical size, format and mipmap setting instead of asking
// the GPU. Gives 0 for a null target, a target without a texture, or when no renderer exists.
uint64_t TextureImageStorage::textureMemory(const util::SharedPtr<TextureTarget>& target) {
    if (!target || !target->texture()) {
        return 0;
    }
    util::SharedPtr<Renderer> ren = renderer();
    LUMO_ASSERT(ren);
    if (!ren) {
        return 0;
    }
    const util::SharedPtr<Texture> texture = target->texture();
    return ren->textureMemorySize(texture->size(), texture->pixelFormat(),
                                  target->getDrawParameters().isMipmapped());
}

// Uses _pixelFormat, so the constructors must settle the format first. It may throw
// std::bad_alloc, which callers catch to retry.
void TextureImageStorage::createTarget(const Vec2i& size, const DrawParameters& params) {
    _target = renderer()->createTextureTarget(size, _pixelFormat, params);
}

TextureImageStorage::TextureImageStorage(const util::SharedPtr<RawImageStorage>& source,
                                         RawPixelFormat pixelFormat, const Tile& tile,
                                         const DrawParameters& drawParameters)
    : ImageStorage(tile), _pixelFormat(pixelFormat) {
    util::SharedPtr<Renderer> ren = renderer();
    LUMO_ASSERT(ren->isValidRenderThread());
    DrawParameters params;
    // The renderer chooses the real format and fills `params` with the draw parameters to use.
    // Both results replace the requested values from here on, including in the memory estimate.
    _pixelFormat = ren->textureFormat(pixelFormat, drawParameters, params);
    const Vec2i size(source->width(), source->height());
    const uint64_t bytes = ren->textureMemorySize(size, _pixelFormat, params.isMipmapped());
    // The transfer format depends on both ends: what the source holds now and what the texture
    // stores.
    const RawPixelFormat upload = ren->uploadFormat(source->getCurrentPixelFormat(), _pixelFormat);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            createTarget(size, params);
            uploadWholeStorage(*_target->texture(), *source, upload);
            if (params.isMipmapped()) {
                // Must follow the upload, because the levels are computed from the image just
                // written.
                _target->texture()->generateMipmaps();
            }
            return;
        } catch (const std::bad_alloc& e) {
            LUMO_LOGF(ERROR, "std::bad_alloc(%*) while creating texture.") % e.what();
            // The upload can fail after the target was made, so the target is dropped first;
            // otherwise it would keep its own memory while room is being made for the next one.
            _target = util::SharedPtr<TextureTarget>();
            releaseGpuMemory(bytes);
        }
    }
    LUMO_FAIL("0");
    LUMO_LOGF(ERROR, "std::bad_alloc(): Could not allocate texture!");
    // Thrown from a constructor, so no storage object exists for the caller to clean up.
    throw std::bad_alloc();
}

TextureImageStorage::TextureImageStorage(const Vec2i& size, RawPixelFormat pixelFormat,
                                         const Tile& tile, const DrawParameters& drawParameters)
    : ImageStorage(tile), _pixelFormat(pixelFormat) {
    util::SharedPtr<Renderer> ren = renderer();
    LUMO_ASSERT(ren->isValidRenderThread());
    DrawParameters params;
    _pixelFormat = ren->textureFormat(pixelFormat, drawParameters, params);
    const uint64_t bytes = ren->textureMemorySize(size, _pixelFormat, params.isMipmapped());
    // No upload or mipmap step follows the allocation here, so the target is complete as soon as
    // it is created.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            createTarget(size, params);
            return;
        } catch (const std::bad_alloc& e) {
            LUMO_LOGF(ERROR, "std::bad_alloc(%*) while creating texture.") % e.what();
            _target = util::SharedPtr<TextureTarget>();
            // Asks for twice as much after each failure: for a 1 MB texture the requests are 1, 2,
            // 4 MB and so on, up to 512 MB after the tenth.
            releaseGpuMemory(bytes << attempt);
        }
    }
    LUMO_FAIL("0");
    LUMO_LOGF(ERROR, "std::bad_alloc(): Could not allocate texture!");
    throw std::bad_alloc();
}

TextureImageStorage::~TextureImageStorage() {
    if (!_target) {
        return;
    }
    // Another holder keeps the texture alive beyond this storage; that is logged, and the release
    // goes on as usual.
    if (!_target.unique()) {
        LUMO_LOGF(WARNING, "TextureTarget not unique on ~TextureImageStorage!");
        util::print_shared_pointer(_target.get());
    }
    // The reference moves to a local, so on the render thread it is dropped when the destructor
    // returns.
    util::SharedPtr<TextureTarget> target = _target;
    _target = util::SharedPtr<TextureTarget>();
    util::SharedPtr<Renderer> ren = renderer();
    if (ren && ren->isValidRenderThread()) {
        return;
    }
    // Off the OpenGL thread the texture waits for that thread to delete it.
    TextureStorageCollector::release(target);
}

// The size comes from the target, so it reads as 0 while there is none. Code that drops the target
// must save the size beforehand.
int32_t TextureImageStorage::width() const {
    return _target ? _target->size().x : 0;
}

int32_t TextureImageStorage::height() const {
    return _target ? _target->size().y : 0;
}

util::SharedPtr<Texture> TextureImageStorage::texture() const {
    return _target ? _target->texture() : util::SharedPtr<Texture>();
}

uint64_t TextureImageStorage::memorySize() const {
    return textureMemory(_target);
}

util::SharedPtr<RawImageStorage> TextureImageStorage::readBack(RawPixelFormat format,
                                                               RawImageStorage* target) {
    util::SharedPtr<Renderer> ren = renderer();
    // This test also ends the recursion: the job below calls readBack again on the OpenGL thread
    // and then takes this branch.
    if (ren && ren->isValidRenderThread()) {
        return readBackHere(target);
    }
    util::SharedPtr<RawImageStorage> result;
    TextureImageStorage* self = this;
    util::SharedPtr<thread::JobDispatcher> dispatcher = thread::JobDispatcher::getDefault();
    // The job captures the local `result` by reference and `this` as a plain pointer. Both stay
    // valid only because waitForJob holds this call until the job has finished.
    const int job = dispatcher->addJob(util::Function0<void>([self, format, target, &result] {
                                           result = self->readBack(format, target);
                                       }),
                                       thread::JobDispatcher::OpenGLJob, util::Function0<void>());
    dispatcher->waitForJob(job);
    LUMO_ASSERT(result);
    return result;
}

// Runs on the render thread and needs a target with a texture. It fills `given` when there is one,
// and otherwise a new CPU storage of the texture's logical size with the same parent tile.
util::SharedPtr<RawImageStorage> TextureImageStorage::readBackHere(RawImageStorage* given) {
    const uint64_t bytes = textureMemory(_target);
    util::SharedPtr<RawImageStorage> created;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            // `created` lives outside the loop, so a retry after a failed read-back reuses the
            // storage already made.
            if (!given && !created) {
                created = (new RawImageStorage(width(), height(), parent()))
                              ->selfRef()
                              .static_cast_to<RawImageStorage>();
            }
            RawImageStorage& destination = given ? *given : *created;
            // The format follows from the texture, so the destination receives what the renderer
            // picks for reading that texture.
            const RawPixelFormat format =
                renderer()->readbackFormat(_target->texture()->pixelFormat());
            readBackWholeTarget(*_target, destination, format);
            // A given destination's own owning pointer; it now holds only `format`.
            return given ? given->readBack(given->getCurrentPixelFormat(), nullptr) : created;
        } catch (const std::bad_alloc&) {
            LUMO_LOGF(ERROR, "std::bad_alloc caught!");
            releaseGpuMemory(bytes);
        }
    }
    LUMO_LOGF(ERROR, "std::bad_alloc(): Can't get passed std::bad_alloc! crash is iminent.");
    throw std::bad_alloc();
}

bool TextureImageStorage::copyRegion(const util::SharedPtr<imaging::ImageStorage>& src,
                                     const Recti& srcrect, const Vec2i& dstoffset,
                                     imaging::RegionCopyMode mode) {
    if (!src) {
        return false;
    }
    if (!((srcrect & Recti(0, 0, src->width(), src->height())) == srcrect)) {
        LUMO_FAIL("(srcrect & math::Recti(0, 0, src->width(), src->height())) == srcrect");
    }
    LUMO_ASSERT(dstoffset.x >= 0 && dstoffset.y >= 0);
    LUMO_ASSERT(dstoffset.x + srcrect.width() <= width());
    LUMO_ASSERT(dstoffset.y + srcrect.height() <= height());
    const uint64_t bytes = textureMemory(_target);
    // Size and parameters are saved before the loop because the handler drops the target, after
    // which width() and height() would give 0 and a new target could not be made to match.
    const Vec2i size(width(), height());
    const DrawParameters params = _target ? _target->getDrawParameters() : DrawParameters();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            if (!_target) {
                LUMO_FAIL("false");
                createTarget(size, params);
            }
            // The kind of the source decides the path: a texture is drawn into this one on the
            // GPU, a CPU storage is uploaded, and another kind is refused. A refusal returns at
            // once; only std::bad_alloc leads to another attempt.
            if (const auto* texture = dynamic_cast<const TextureImageStorage*>(src.get())) {
                return copyFromTexture(*texture, srcrect, dstoffset, mode);
            }
            if (auto* raw = dynamic_cast<RawImageStorage*>(src.get())) {
                return uploadRegion(*raw, srcrect, dstoffset, mode);
            }
            return false;
        } catch (const std::bad_alloc&) {
            LUMO_LOGF(ERROR, "std::bad_alloc caught!");
            _target = util::SharedPtr<TextureTarget>();
            releaseGpuMemory(bytes);
        }
    }
    LUMO_LOGF(ERROR, "Can't get passed std::bad_alloc! crash is iminent.");
    throw std::bad_alloc();
}

// Copies by drawing the source texture into this target, so mirroring and flipping need no pass
// over the pixels on the CPU. The size does not change: the destination rectangle has the width
// and height of `srcrect`.
bool TextureImageStorage::copyFromTexture(const TextureImageStorage& src, const Recti& srcrect,
                                          const Vec2i& dstoffset, imaging::RegionCopyMode mode) {
    if (!renderer()->isValidRenderThread() || !src._target) {
        return false;
    }
    const int32_t w = srcrect.width();
    const int32_t h = srcrect.height();
    const Recti rect(dstoffset, dstoffset + Vec2i(w, h));
    LUMO_ASSERT((Recti(Vec2i(src.width(), src.height())) & srcrect) == srcrect);
    LUMO_ASSERT((Recti(Vec2i(width(), height())) & rect) == rect);
    util::SharedPtr<Drawer> drawer = _target->beginRender();
    // Viewport and scissor limit the drawing to the destination. A 64x32 region at offset (16, 8)
    // covers (16, 8) to (80, 40), and texels outside it stay as they were.
    drawer->setViewport(rect);
    drawer->setScissor(rect);
    // Swapping the projection's edges turns the image while the quad stays the same. With w = 64
    // and MirrorRows, left is 64 and right is 0, so x = 0 lands on the right edge; FlipRows does
    // the same between bottom and top.
    const float left = (mode & imaging::MirrorRows) ? static_cast<float>(w) : 0.0f;
    const float right = (mode & imaging::MirrorRows) ? 0.0f : static_cast<float>(w);
    const float bottom = (mode & imaging::FlipRows) ? static_cast<float>(h) : 0.0f;
    const float top = (mode & imaging::FlipRows) ? 0.0f : static_cast<float>(h);
    drawer->setOrtho(left, right, bottom, top, -10.0f, 10.0f);
    // The quad starts at (0, 0) because the viewport already applies the offset; `srcrect` only
    // selects the texels to read.
    drawer->drawTexture(math::GuiRect(0.0, 0.0, w, h), src._target->texture(),
                        ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f),
                        math::GuiRect(srcrect.mins.x, srcrect.mins.y, w, h), 1);
    _target->endRender();
    return true;
}

bool TextureImageStorage::uploadRegion(RawImageStorage& src, const Recti& srcrect,
                                       const Vec2i& dstoffset, imaging::RegionCopyMode mode) {
    if (!renderer()->isValidRenderThread()) {
        return false;
    }
    // Chosen again for each call, since the source's current format can differ from one upload to
    // the next.
    const RawPixelFormat format =
        renderer()->uploadFormat(src.getCurrentPixelFormat(), _pixelFormat);
    uploadStorageRegion(*_target->texture(), src, format, srcrect, dstoffset, mode);
    return true;
}

// Applies the parameters in place when the texture allows it, and otherwise moves the image to a
// new texture. It must run on the render thread; elsewhere it reports a failure and changes
// nothing.
void TextureImageStorage::setDrawParameters(const DrawParameters& requested) {
    util::SharedPtr<Renderer> ren = renderer();
    if (!ren->isValidRenderThread()) {
        LUMO_FAIL("renderer()->isValidRenderThread()");
        return;
    }
    if (!_target) {
        return;
    }
    util::SharedPtr<Texture> texture = _target->texture();
    DrawParameters params;
    // Called for the adjusted `params` it fills in; the format it returns is not needed, as the
    // texture keeps its own.
    ren->textureFormat(texture->pixelFormat(), requested, params);
    if (texture->compatibleDrawParameters(params)) {
        _target->setDrawParameters(params);
        if (params.isMipmapped()) {
            texture->generateMipmaps();
        }
        return;
    }
    // Mipmaps on a texture made without levels need a new texture.
    util::SharedPtr<TextureTarget> replacement =
        ren->createTextureTarget(_target->size(), texture->pixelFormat(), params);
    // The old target is the source of this copy, so _target can be replaced only afterwards.
    // texSize() is used so that the whole allocated area moves, not just the logical image.
    ren->copyTexture(replacement, _target, Recti(texture->texSize()), Vec2i(0, 0));
    const RawPixelFormat oldFormat = _pixelFormat;
    _target = replacement;
    if (params.isMipmapped()) {
        _target->texture()->generateMipmaps();
    }
    _pixelFormat = _target->texture()->pixelFormat();
    // Mipmap levels change the byte count even when the format stays the same, so the storage is
    // registered again in either case.
    reregister(oldFormat, textureMemory(_target));
}

// Unlike setDrawParameters, this quietly does nothing off the render thread or without a target.
void TextureImageStorage::generateMipmaps() {
    util::SharedPtr<Renderer> ren = renderer();
    if (ren && ren->isValidRenderThread() && _target) {
        _target->texture()->generateMipmaps();
    }
}

// Moves the storage manager's entry to the current format and size. _pixelFormat must already hold
// the new format, with the previous one passed as `oldFormat`, because the entry is removed under
// the old format and added under the new.
void TextureImageStorage::reregister(RawPixelFormat oldFormat, uint64_t bytes) {
    ImageStorageManager& manager = ImageStorageManager::instance();
    manager.unregisterStorage(weakSelf(), oldFormat);
    manager.registerStorage(storageType(), weakSelf(), _pixelFormat, bytes);
}

// Replaces the render target and takes over its texture's format. A null target, or one without a
// texture, is accepted and leaves _pixelFormat unchanged.
void TextureImageStorage::setTarget(const util::SharedPtr<TextureTarget>& target) {
    if (target.get() == _target.get()) {
        return;
    }
    _target = target;
    if (!_target || !_target->texture()) {
        return;
    }
    const RawPixelFormat newFormat = _target->texture()->pixelFormat();
    if (_pixelFormat != newFormat) {
        LUMO_FAIL("_pixelFormat == _target->texture()->pixelFormat()");
        LUMO_ASSERT(_pixelFormat != imaging::PfInvalid);
        LUMO_ASSERT(newFormat != imaging::PfInvalid);
        // Saved before the assignment because the manager still lists this storage under the old
        // format.
        const RawPixelFormat oldFormat = _pixelFormat;
        _pixelFormat = newFormat;
        reregister(oldFormat, textureMemory(_target));
    }
    _pixelFormat = newFormat;
}

}  // namespace gpu
}  // namespace lumo
