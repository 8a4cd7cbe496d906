/*
 * Feeds a named texture into a filter alongside the sources the caller supplies. setTexture stores
 * the name and refreshes results that already exist, while createResultImagePyramid fetches the
 * texture and slots it in among the other sources. Both go through loadTexture and hold no filter
 * lock of their own while it runs.
 */
#include "filtermodule/TextureFilterModel.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/UpdateableTextureFilter.h"
#include "imaging/ImagingException.h"

namespace lumo::filtermodule {

using lumo::filtering::UpdateableTextureFilter;

namespace {

const char* const kTextureSource = "texture";

}  // namespace

TextureFilterModel::TextureFilterModel(const lumo::filtering::SharedFilter& filter,
                                       bool copySourceNames)
    : FilterModel(filter, false) {
    // A model may exist without a filter; setTexture then only stores the name, and
    // createResultImagePyramid throws.
    if (!filter) {
        return;
    }
    auto locked = filter->writeLock();
    if (!dynamic_cast<UpdateableTextureFilter*>(&*locked)) {
        LUMO_FAIL("_filter->writeLock().dynamic_cast_to<UpdateableTextureFilter>()");
    }
    // For filter sources "a", "texture", "b" the model gets "a" and "b". Their order matters,
    // because createResultImagePyramid matches them by position.
    if (copySourceNames) {
        for (uint32_t i = 0; i < locked->sourceCount(); ++i) {
            if (!(locked->sourceName(i) == String(kTextureSource))) {
                addSourceName(locked->sourceName(i));
            }
        }
    }
}

TextureFilterModel::~TextureFilterModel() = default;

FilterModel::ImagePyramidPtr TextureFilterModel::loadTexture() {
    // Absent parameters fall back to no thumbnail, no conversion and type 0. Conversion needs
    // exactly 1, whereas any nonzero value asks for the thumbnail.
    const bool useThumbnail = hasParam(String("TextureUseThumbnail")) &&
                              getValue<float>(String("TextureUseThumbnail"))->get() != 0.0f;
    const bool convert = hasParam(String("TextureConvertToWorkingColorSpace")) &&
                         getValue<int>(String("TextureConvertToWorkingColorSpace"))->get() == 1;
    const int type =
        hasParam(String("TextureType")) ? getValue<int>(String("TextureType"))->get() : 0;
    const lumo::util::SharedPtr<DynamicTextureMap> map = textureMap();
    if (!map) {
        LUMO_FAIL("textureMap()");
        return lumo::imaging::ImagePyramid::createSingle(DynamicTextureMap::fallbackImage());
    }
    bool ok = false;
    return map->getTexture(_textureName, type, useThumbnail, convert, ok);
}

// _textureName is set before anything else because loadTexture reads it, and it stays stored even
// when an early return skips the update.
void TextureFilterModel::setTexture(const String& name) {
    _textureName = name;
    const lumo::filtering::SharedFilter filter = getFilter();
    if (!filter) {
        return;
    }
    {
        // This lock ends with its block, so that it is gone before loadTexture runs. Without
        // results there is nothing to refresh and the load is skipped.
        auto locked = filter->writeLock();
        auto* textured = dynamic_cast<UpdateableTextureFilter*>(&*locked);
        if (!textured || textured->resultCount() == 0) {
            return;
        }
    }
    const ImagePyramidPtr texture = loadTexture();
    // The filter was unlocked during the load, so the cast is repeated on the newly locked object.
    auto locked = filter->writeLock();
    if (auto* textured = dynamic_cast<UpdateableTextureFilter*>(&*locked)) {
        textured->updateTexture(texture);
    }
}

FilterModel::ImagePyramidPtr TextureFilterModel::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    const lumo::filtering::SharedFilter filter = getFilter();
    if (!filter) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "texture model without a filter",
                                              "TextureFilterModel");
    }
    if (!hasParam(String("TextureUseThumbnail")) || !hasParam(String("TextureType")) ||
        !hasParam(String("TextureConvertToWorkingColorSpace"))) {
        LUMO_FAIL(
            "hasParam(\"TextureUseThumbnail\") && hasParam(\"TextureType\") && "
            "hasParam(\"TextureConvertToWorkingColorSpace\")");
    }
    // Loaded before the read lock is taken: the load may write this filter.
    const ImagePyramidPtr texture = loadTexture();
    auto locked = filter->readLock();
    std::vector<ImagePyramidPtr> filterSources;
    // j walks the filter's sources and i the caller's. For filter sources "a", "texture", "b" and
    // the pyramids p and q, the list becomes p, texture, q. Surplus pyramids are ignored.
    size_t i = 0;
    for (uint32_t j = 0; j < locked->sourceCount(); ++j) {
        if (locked->sourceName(j) == String(kTextureSource)) {
            if (j == 0) {
                LUMO_FAIL("i != 0");
            }
            filterSources.push_back(texture);
            continue;
        }
        if (i >= sources.size()) {
            throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                                  "too few sources for the texture filter",
                                                  "TextureFilterModel");
        }
        // Names are compared only where the model has a name for position i.
        if (i < sourceCount() && !(getSourceName(i) == locked->sourceName(j))) {
            LUMO_FAIL("getSourceName(j) == lock->getSourceName(i)");
        }
        filterSources.push_back(sources[i++]);
    }
    return locked->createResultImagePyramid(filterSources);
}

}  // namespace lumo::filtermodule
