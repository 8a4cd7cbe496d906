/*
 * Puts proxies between an inner texture filter and its users, so that results can change their
 * texture in place. The constructor copies the inner filter's parameters and sources, and later
 * changes are passed on by name under its write lock. Each wrapped result adds one entry to the
 * list of sources and one to the list of proxies; equal positions belong together. updateTexture
 * walks both lists, rebuilds the results still in use and swaps them in behind their proxies.
 */
#include "filters/TextureSamplerWrapper.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

using lumo::imaging::ImageProxy;
using lumo::imaging::ImagePyramid;

TextureSamplerWrapperPyramid::TextureSamplerWrapperPyramid(uint64_t maxHandleCount,
                                                           const SharedFilter& inner)
    : UpdateableTextureFilter(maxHandleCount, false), _filter(inner) {
    const auto locked = _filter->readLock();
    for (int32_t i = 0; i < locked->parameterCount(); ++i) {
        const ParameterInfo* p = locked->parameterInfo(i);
        // Starts from the inner filter's current values, not its defaults, so wrapping a
        // configured filter keeps its settings.
        addParameter(p->name, p->components, locked->parameterValues(i), p->minValue, p->maxValue,
                     p->discrete);
    }
    for (int32_t i = 0; i < locked->handleParameterCount(); ++i) {
        const ParameterInfo* p = locked->handleParameterInfo(i);
        addHandleParameter(p->name, p->components, p->values, p->minValue, p->maxValue);
    }
    // Count and order both matter: updateTexture replaces the source at index 1 as the texture.
    if (locked->sourceCount() != 2) {
        LUMO_FAIL("dst->sourceCount() == 2");
    }
    if (locked->sourceName(0) != String("inputImage")) {
        LUMO_FAIL("dst->getSourceName(0) == \"inputImage\"");
    }
    if (locked->sourceName(1) != String("texture")) {
        LUMO_FAIL("dst->getSourceName(1) == \"texture\"");
    }
    for (uint32_t i = 0; i < locked->sourceCount(); ++i) {
        addSource(locked->sourceName(i));
    }
}

TextureSamplerWrapperPyramid::~TextureSamplerWrapperPyramid() {
    _savedSources.clear();
    _resultProxies.clear();
    _filter = SharedFilter();
}

ImagePtr TextureSamplerWrapperPyramid::createResultImage(const std::vector<ImagePtr>&) {
    throw lumo::imaging::ImagingException(
        lumo::imaging::ImagingException::RenderingError,
        "The texture wrapper makes image pyramids only, no single image", "TextureSamplerWrapper");
}

ImagePyramidPtr TextureSamplerWrapperPyramid::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    // Only the image is checked, as its level count is needed below; a missing texture is left to
    // the inner filter.
    if (sources.empty() || !sources[0]) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::RenderingError,
                                              "The texture wrapper has no input image",
                                              "TextureSamplerWrapper");
    }
    // The read lock is a temporary that ends with this statement, so the proxies are built without
    // holding it.
    const ImagePyramidPtr result = _filter->readLock()->createResultImagePyramid(sources);
    const int levels = sources[0]->levelCount();
    // Such a result goes out unwrapped and unrecorded, so updateTexture cannot reach it later.
    if (!result || result->levelCount() != levels) {
        LUMO_FAIL("result->numLevels() == sources[0]->numLevels()");
        return result;
    }
    SourceList saved;
    for (const ImagePyramidPtr& source : sources) {
        saved.push_back(source);
    }
    ProxyList proxies;
    std::vector<ImagePtr> images;
    for (int i = 0; i < levels; ++i) {
        // One proxy per level in level order; updateTexture relies on the position to find the
        // matching new level.
        const lumo::util::SharedPtr<ImageProxy> proxy = ImageProxy::create(result->level(i), false);
        proxies.push_back(proxy);
        images.push_back(lumo::imaging::Image::create(proxy));
    }
    // Both lists must grow together, or updateTexture would pair proxies with the wrong sources.
    _savedSources.push_back(saved);
    _resultProxies.push_back(proxies);
    return result->isPyramid() ? ImagePyramid::create(images) : ImagePyramid::createList(images);
}

void* TextureSamplerWrapperPyramid::handleAdded(int64_t id) {
    void* data = UpdateableTextureFilter::handleAdded(id);
    const auto locked = _filter->writeLock();
    const int64_t inner = locked->addHandle();
    // The inner filter numbers its handles itself, so the ids are mapped. A negative id means it
    // gave none; our handle then exists alone, and later calls find no entry and skip the inner
    // filter.
    if (inner >= 0) {
        _innerHandles[id] = inner;
        // The new inner handle starts from our handle's values.
        for (int32_t i = 0; i < handleParameterCount(); ++i) {
            const ParameterInfo* p = handleParameterInfo(i);
            locked->setHandleParameter(inner, locked->handleParameterIndex(p->name, false),
                                       p->components, handleParameterValues(id, i));
        }
    }
    return data;
}

void TextureSamplerWrapperPyramid::handleRemoved(int64_t id, void* data) {
    UpdateableTextureFilter::handleRemoved(id, data);
    const auto found = _innerHandles.find(id);
    if (found != _innerHandles.end()) {
        _filter->writeLock()->removeHandle(found->second);
        _innerHandles.erase(found);
    }
}

void TextureSamplerWrapperPyramid::parameterChanged(int32_t pidx) {
    const ParameterInfo* p = parameterInfo(pidx);
    if (p) {
        // The lock ends with this block, so the inner filter has the new value and is unlocked
        // again before the base class reacts.
        const auto locked = _filter->writeLock();
        const int32_t inner = locked->parameterIndex(p->name, false);
        if (inner >= 0) {
            locked->setParameter(inner, p->components, parameterValues(pidx));
        }
    }
    UpdateableTextureFilter::parameterChanged(pidx);
}

void TextureSamplerWrapperPyramid::handleParameterChanged(int64_t id, int32_t pidx) {
    UpdateableTextureFilter::handleParameterChanged(id, pidx);
    const auto found = _innerHandles.find(id);
    const ParameterInfo* p = handleParameterInfo(pidx);
    // Also covers a handle still being added: until handleAdded has mapped it, changes are not
    // forwarded, and its values are copied afterwards.
    if (found == _innerHandles.end() || !p) {
        return;
    }
    const auto locked = _filter->writeLock();
    locked->setHandleParameter(found->second, locked->handleParameterIndex(p->name, false),
                               p->components, handleParameterValues(id, pidx));
}

void TextureSamplerWrapperPyramid::updateTexture(const ImagePyramidPtr& texture) {
    if (_savedSources.size() != _resultProxies.size()) {
        LUMO_FAIL("_savedSources.size() == _resultProxies.size()");
        return;
    }
    for (size_t i = 0; i < _resultProxies.size(); ++i) {
        std::vector<lumo::util::SharedPtr<ImageProxy>> alive;
        bool any = false;
        for (const auto& weak : _resultProxies[i]) {
            // Expired proxies stay in the list as null, so positions still equal level numbers.
            // The locked ones cannot vanish while the new result is made.
            alive.push_back(weak.lock());
            any = any || alive.back();
        }
        // With no proxy left nobody can see this result, so the inner filter is not run for it.
        if (!any) {
            continue;
        }
        // Replaced before the sources are locked, so an old texture that has already expired does
        // not make the set incomplete.
        _savedSources[i][1] = texture;
        std::vector<ImagePyramidPtr> sources;
        bool complete = true;
        for (const auto& weak : _savedSources[i]) {
            sources.push_back(weak.lock());
            complete = complete && sources.back();
        }
        // Here the input image itself may be gone; this result keeps showing its old pixels and
        // the loop goes on with the next.
        if (!complete) {
            LUMO_FAIL("!_savedSources[i][j].expired()");
            continue;
        }
        const ImagePyramidPtr result = _filter->readLock()->createResultImagePyramid(sources);
        for (size_t k = 0; k < alive.size(); ++k) {
            // Users keep their images and only the content behind the proxy changes. If just
            // levels 0 and 2 are still held, the whole pyramid is rebuilt but only those two are
            // re-pointed.
            if (alive[k]) {
                alive[k]->setEmbedded(result->level(int(k)));
            }
        }
    }
}

}  // namespace filtering
}  // namespace lumo
