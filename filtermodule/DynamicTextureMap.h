#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Md5.h"
#include "filtermodule/TextureCache.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtermodule {

// Hands texture images to the texture filters as pyramids, shaped by the texture type, with
// the four used last kept at full resolution and a thumbnail of every texture read kept in
// memory and on disk (a JPEG and its ".size" file, named by the MD5 of the texture name). A
// texture that cannot be read is replaced by a red fallback texture.
//
// Texture names come from presets, so they are outside input: a name resolves only to a
// regular file of bounded size inside the resource folder's "textures" or the base folder's
// "textures", and decoded images larger than kMaxTextureSide are refused. Thumbnails are
// written under temporary names and renamed, checked against each other when read, and rebuilt
// when they do not hold together.
//
// Reading image files, writing JPEG files, colour conversion and the working gamma are left to
// a subclass. Full-resolution loads run through the process's load runner (`setLoadRunner`):
// the GUI layer installs one that runs them on a worker while the GUI thread shows their
// progress. Off the GUI thread, and while no runner is installed, textures load on the calling
// thread.
class DynamicTextureMap {
public:
    using String = lumo::text::FastString<char>;
    using ImagePtr = lumo::imaging::Image::Ptr;
    using PyramidPtr = lumo::imaging::ImagePyramid::Ptr;
    using ProfilePtr = lumo::icc::ColorProfile::Ptr;
    using Progress = lumo::util::Function1<void, double>;
    using Load = lumo::util::Function1<void, Progress>;

    // How full-resolution loads run: `onGuiThread` tells whether the caller is on the GUI
    // thread, and there `run` runs the load (handing it a progress callback of fractions from
    // 0 to 1) and returns once it has run, throwing what it threw.
    struct LoadRunner {
        lumo::util::Function0<bool> onGuiThread;
        lumo::util::Function2<void, const Load&, const String&> run;
    };
    // An empty runner loads every texture on the calling thread.
    static void setLoadRunner(const LoadRunner& runner);

    static constexpr int kThumbnailSide = 128;
    static constexpr int kMaxTextureSide = 32768;
    static constexpr uint64_t kMaxTextureFileBytes = uint64_t(1) << 30;

    // `baseFolder` holds the user's thumbnails and textures, `resourceFolder` the shipped ones.
    DynamicTextureMap(const String& baseFolder, const String& resourceFolder);
    virtual ~DynamicTextureMap();
    DynamicTextureMap(const DynamicTextureMap&) = delete;
    DynamicTextureMap& operator=(const DynamicTextureMap&) = delete;

    // The texture `name` shaped by `type` (1 to 6), from its thumbnail or at full resolution,
    // converted to the working colour space with `convert`. `ok` turns false when the fallback
    // texture stands in for it.
    PyramidPtr getTexture(const String& name, int32_t type, bool useThumbnail, bool convert,
                          bool& ok);

    // The first size is that of the image being edited.
    void setTargetSize(const std::vector<lumo::math::Vec2i>& sizes);
    std::vector<lumo::math::Vec2i> targetSize() const;
    bool hasCacheFolder() const;
    // The user's texture folder, the one place besides the shipped textures a name may lie.
    String userTextureFolder() const { return _userTextures; }

    // The thumbnail of a texture of `size`: itself up to 127 pixels, else 128 on the longer side.
    static lumo::math::Vec2i thumbnailSize(const lumo::math::Vec2i& size);
    static ImagePtr fallbackImage();

protected:
    // Leaves `image` empty when the file cannot be read.
    virtual void readImage(const Progress& progress, const String& path,
                           lumo::util::SharedPtr<lumo::imaging::ImageSource>& image,
                           ProfilePtr& profile) = 0;
    virtual void writeJpeg(const String& path, const ImagePtr& image) = 0;
    virtual ImagePtr toWorkingColorSpace(const ImagePtr& image, const ProfilePtr& profile) = 0;
    virtual float workingGamma() = 0;

private:
    struct Thumbnail {
        ImagePtr image;
        lumo::math::Vec2i fullSize;
    };

    // The file of a texture name, or empty when it lies outside the texture folders or is no
    // regular file of bounded size.
    String resolve(const String& name) const;
    PyramidPtr loadTexture(const String& name, int32_t type, bool convert, bool thumbnailOnly,
                           bool& ok);
    PyramidPtr buildTexture(const String& name, int32_t type, bool convert, bool thumbnailOnly,
                            bool& ok, const Progress& progress);
    ImagePtr readTextureImage(const String& path, const String& name, bool convert,
                              bool thumbnailOnly, bool& ok);
    void storeThumbnail(const lumo::util::Md5Digest& key, const ImagePtr& image);
    bool containsThumbnail(const lumo::util::Md5Digest& key);
    // Empty, with the broken files of the user folder removed, when the thumbnail cannot be read.
    bool findThumbnail(const lumo::util::Md5Digest& key, Thumbnail& thumbnail);
    PyramidPtr thumbnailTexture(const lumo::util::Md5Digest& key, int32_t type);
    PyramidPtr fallbackTexture(int32_t type) const;
    lumo::math::Vec2i target(const lumo::math::Vec2i& own) const;
    String userThumbnailPath(const lumo::util::Md5Digest& key, const char* suffix) const;
    String resourceThumbnailPath(const lumo::util::Md5Digest& key, const char* suffix) const;

    String _resourceTextures;
    String _userTextures;
    String _cacheFolder;
    mutable lumo::thread::Mutex _thumbnailMutex;
    std::map<lumo::util::Md5Digest, Thumbnail> _thumbnails;
    std::vector<lumo::math::Vec2i> _targetSizes;
    TextureCache _textures;
};

}  // namespace filtermodule
}  // namespace lumo
