/*
 * Turns a texture name and a type into an image pyramid, by one of two routes chosen in
 * getTexture. The quick route looks for a small thumbnail in memory and then on disk, and scales
 * it to the wanted sizes; when there is none, a load is run just to create it. The other route
 * looks in the cache of full-resolution pyramids, and otherwise reads and shapes the image in
 * buildTexture, leaving a thumbnail behind on the way. _thumbnailMutex guards the thumbnails and
 * the target sizes, while the load runner, shared by the process, has its own mutex.
 */
#include "filtermodule/DynamicTextureMap.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtermodule/TextureTranspose.h"
#include "filters/ScalingOps.h"
#include "filters/SingleTileScalingFilter.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

namespace lumo {
namespace filtermodule {

namespace fs = std::filesystem;
using lumo::imaging::Image;
using lumo::imaging::ImagePyramid;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::Md5Digest;
using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;
using String = DynamicTextureMap::String;

namespace {

constexpr const char* kCacheFolderName = "texture_thumbnail_cache";

// A square has no orientation and so differs from nothing: 100 x 100 against 50 x 80 gives false.
bool orientationDiffers(const Vec2i& a, const Vec2i& b) {
    return (a.x > a.y && b.y > b.x) || (a.y > a.x && b.x > b.y);
}

bool withinCap(const Vec2i& size) {
    return size.x >= 1 && size.y >= 1 && size.x <= DynamicTextureMap::kMaxTextureSide &&
           size.y <= DynamicTextureMap::kMaxTextureSide;
}

// Whether `path` lies inside the folder `root` (both canonical).
bool isInside(const fs::path& path, const fs::path& root) {
    // Compares whole path components, so /a/textures2 is not taken to lie in /a/textures, as a
    // comparison of string prefixes would have it. The root itself counts as outside, since p is
    // then at its end.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return p != path.end();
}

// The image in one tile, as the single-tile scaler needs it.
Image::Ptr inOneTile(const Image::Ptr& image) {
    return Image::create(
        image->createTileFromRegion(Recti(image->size()), false, lumo::imaging::HandleCallback()));
}

// Gamma-correct scaling; linear integer images go through the scaler that keeps their format.
Image::Ptr scaled(const Image::Ptr& image, const Vec2i& size, float gamma) {
    if (gamma == 1.0f && RAW_PF_EXTRACT_TYPE(image->pixelFormat()) != RAW_PF_FLOAT) {
        return lumo::filtering::scaleImageLinear(image, size, 1.0f, 1.0f);
    }
    return lumo::filtering::scaleImage(image, size, gamma, gamma);
}

// Every level of a pyramid of nominal size `nominal`, each the thumbnail scaled to it.
ImagePyramid::Ptr pyramidFromThumbnail(const Image::Ptr& thumbnail, const Vec2i& nominal) {
    // Sizes are halved rounding up, as in 5 x 3, 3 x 2, 2 x 1, 1 x 1, and each level is scaled
    // from the thumbnail itself, so no loss builds up from level to level. Both sides of nominal
    // must be at least 1: a side of 0 stays 0, and the loop would never reach 1 x 1.
    std::vector<Image::Ptr> levels;
    Vec2i size = nominal;
    for (;;) {
        const lumo::filtering::SharedFilter scaler = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::SingleTileScalingFilter(size, true));
        levels.push_back(scaler->readLock()->createResultImage({thumbnail}));
        if (!levels.back()) {
            return ImagePyramid::Ptr();
        }
        if (size == Vec2i(1, 1)) {
            break;
        }
        size = Vec2i((size.x + 1) / 2, (size.y + 1) / 2);
    }
    return ImagePyramid::create(levels);
}

// A name no other writer of the folder uses at the same time.
std::string temporarySuffix() {
    // The process id keeps processes apart, and the atomic counter keeps the threads of one
    // process apart.
    static std::atomic<uint64_t> counter{0};
    return "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

bool writeSizeFile(const fs::path& path, const Vec2i& size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        LUMO_LOGF(ERROR, "Could not open %*") % path.string().c_str();
        return false;
    }
    const int32_t values[2] = {size.x, size.y};
    out.write(reinterpret_cast<const char*>(values), sizeof(values));
    // Closing flushes the buffered bytes, so the stream must be tested after it; a full disk may
    // show up no earlier.
    out.close();
    if (!out) {
        LUMO_LOGF(ERROR, "ThumbnailCache: could not write");
        return false;
    }
    return true;
}

// The full size recorded for a thumbnail of `thumbnail` pixels, or false when the file is
// missing, short, or does not describe a texture with that thumbnail.
bool readSizeFile(const fs::path& path, const Vec2i& thumbnail, Vec2i& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LUMO_LOGF(ERROR, "Could not open %*") % path.string().c_str();
        return false;
    }
    int32_t values[2] = {0, 0};
    in.read(reinterpret_cast<char*>(values), sizeof(values));
    if (in.gcount() != std::streamsize(sizeof(values))) {
        LUMO_LOGF(ERROR, "Could not read %*") % path.string().c_str();
        return false;
    }
    size = Vec2i(values[0], values[1]);
    // The recorded size must lead back to the thumbnail found beside it: 4096 x 3072 goes with 128
    // x 96, so a JPEG of 128 x 95 is refused. This can tell a JPEG and a size file that come from
    // different images.
    if (!withinCap(size) || !(DynamicTextureMap::thumbnailSize(size) == thumbnail)) {
        LUMO_LOGF(ERROR, "%* does not describe its %*x%* thumbnail") % path.string().c_str() %
            thumbnail.x % thumbnail.y;
        return false;
    }
    return true;
}

void removeQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

// An empty baseFolder leaves _cacheFolder empty too, which switches off the user's thumbnails on
// disk; those in memory and the shipped ones are still used.
DynamicTextureMap::DynamicTextureMap(const String& baseFolder, const String& resourceFolder)
    : _resourceTextures((fs::path(resourceFolder.c_str()) / "textures").string().c_str()),
      _userTextures((fs::path(baseFolder.c_str()) / "textures").string().c_str()),
      _cacheFolder(
          baseFolder.empty()
              ? String()
              : String((fs::path(baseFolder.c_str()) / kCacheFolderName).string().c_str())) {}

DynamicTextureMap::~DynamicTextureMap() = default;

void DynamicTextureMap::setTargetSize(const std::vector<Vec2i>& sizes) {
    Lock lock(_thumbnailMutex);
    _targetSizes = sizes;
}

std::vector<Vec2i> DynamicTextureMap::targetSize() const {
    Lock lock(_thumbnailMutex);
    return _targetSizes;
}

bool DynamicTextureMap::hasCacheFolder() const {
    return !_cacheFolder.empty();
}

Vec2i DynamicTextureMap::thumbnailSize(const Vec2i& size) {
    if (size.x < kThumbnailSide && size.y < kThumbnailSide) {
        return size;
    }
    const int longer = std::max(size.x, size.y);
    // The quotient is taken in double, since in integers it would be 0 for a longer side above
    // 128. 4096 x 3072 gives 0.03125 * 3072 = 96, while 20000 x 10 gives 0 and is raised to 1.
    // Cutting off the fraction keeps 2001 x 2000 from becoming square (it gives 128 x 127), so the
    // orientation survives in the thumbnail.
    const int shorter =
        std::max(1, int(double(kThumbnailSide) / longer * std::min(size.x, size.y)));
    return size.x >= size.y ? Vec2i(kThumbnailSide, shorter) : Vec2i(shorter, kThumbnailSide);
}

Image::Ptr DynamicTextureMap::fallbackImage() {
    const lumo::util::SharedPtr<lumo::imaging::ImageTile> tile = lumo::imaging::ImageTile::create(
        Vec2i(256, 256), lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
    const auto data = tile->getTargetStorage<lumo::imaging::RawImageStorage>()
                          ->lockedGetDataTarget<lumo::imaging::PfRGBA8>();
    const uint8_t red[4] = {240, 20, 40, 255};
    for (int y = 0; y < 256; ++y) {
        uint8_t* line = data->line(y);
        for (int i = 0; i < 256 * 4; ++i) {
            line[i] = red[i % 4];
        }
    }
    return Image::create(lumo::util::SharedPtr<const lumo::imaging::ImageTile>(tile));
}

DynamicTextureMap::PyramidPtr DynamicTextureMap::fallbackTexture(int32_t type) const {
    const Image::Ptr image = fallbackImage();
    if (type == 6) {
        return ImagePyramid::createSingle(image);
    }
    return lumo::filtering::createImagePyramid(image, lumo::filtering::Progress(), 1.0f, 1.0f);
}

// Without target sizes the texture's own size is the goal, so its orientation cannot differ and it
// is not transposed. This takes _thumbnailMutex through targetSize, so the callers here do not
// hold that lock.
Vec2i DynamicTextureMap::target(const Vec2i& own) const {
    const std::vector<Vec2i> sizes = targetSize();
    return sizes.empty() ? own : sizes.front();
}

// A name without a slash or backslash is looked up in the shipped textures; one with a separator
// is taken as a path. canonical resolves links and ".." before the folder test, so a link that
// leads out of the folders is refused, and it fails for a missing file, which gives the empty
// result.
String DynamicTextureMap::resolve(const String& name) const {
    const std::string text = name.c_str();
    const bool bare = text.find_last_of("/\\") == std::string::npos;
    const fs::path candidate = bare ? fs::path(_resourceTextures.c_str()) / text : fs::path(text);
    std::error_code ec;
    const fs::path file = fs::canonical(candidate, ec);
    if (ec) {
        return String();
    }
    bool inside = false;
    for (const String& folder : {_resourceTextures, _userTextures}) {
        std::error_code rootError;
        const fs::path root = fs::canonical(fs::path(folder.c_str()), rootError);
        inside = inside || (!rootError && isInside(file, root));
    }
    if (!inside) {
        LUMO_LOGF(WARNING, "Texture '%*' lies outside the texture folders") % name;
        return String();
    }
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxTextureFileBytes || ec) {
        LUMO_LOGF(WARNING, "Texture '%*' is no regular file of at most %* bytes") % name %
            kMaxTextureFileBytes;
        return String();
    }
    return String(file.string().c_str());
}

namespace {

lumo::thread::Mutex& loadRunnerMutex() {
    static lumo::thread::Mutex mutex;
    return mutex;
}

DynamicTextureMap::LoadRunner& loadRunner() {
    static DynamicTextureMap::LoadRunner runner;
    return runner;
}

// Returns a copy, so that the mutex is free again while the runner works and a load in progress
// keeps the runner it began with.
DynamicTextureMap::LoadRunner currentLoadRunner() {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(loadRunnerMutex());
    return loadRunner();
}

}  // namespace

void DynamicTextureMap::setLoadRunner(const LoadRunner& runner) {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(loadRunnerMutex());
    loadRunner() = runner;
}

DynamicTextureMap::PyramidPtr DynamicTextureMap::getTexture(const String& name, int32_t type,
                                                            bool useThumbnail, bool convert,
                                                            bool& ok) {
    ok = true;
    if (type < 1 || type > 6) {
        LUMO_LOGF(ERROR, "Texture type %* of '%*' is unknown") % type % name;
        LUMO_FAIL("false");
        ok = false;
        return fallbackTexture(1);
    }
    if (name.empty() || resolve(name).empty()) {
        ok = false;
        return fallbackTexture(type);
    }
    if (!useThumbnail) {
        const LoadRunner runner = currentLoadRunner();
        if (runner.onGuiThread && !runner.onGuiThread()) {
            LUMO_FAIL("useThumbs || lumo::gui::application()->isGuiThread()");
        }
    }
    PyramidPtr result;
    // Type 6 takes the full-resolution route even when a thumbnail is asked for. The key is the
    // digest of the name as given, not of the resolved path, so one file asked for under two names
    // has two thumbnails.
    if (useThumbnail && type != 6) {
        const Md5Digest key = lumo::util::md5(name);
        result = thumbnailTexture(key, type);
        if (!result) {
            // This load returns no pyramid; what it yields is the thumbnail stored by
            // readTextureImage, which the second lookup then finds in memory.
            loadTexture(name, type, convert, true, ok);
            result = ok ? thumbnailTexture(key, type) : PyramidPtr();
        }
    } else {
        result = _textures.lookup(TextureKey{name, type});
        if (!result) {
            result = loadTexture(name, type, convert, false, ok);
        }
    }
    if (result && ok) {
        return result;
    }
    ok = false;
    return result ? result : fallbackTexture(type);
}

DynamicTextureMap::PyramidPtr DynamicTextureMap::loadTexture(const String& name, int32_t type,
                                                             bool convert, bool thumbnailOnly,
                                                             bool& ok) {
    const LoadRunner runner = currentLoadRunner();
    // Off the GUI thread or without a runner the load runs right here with an empty Progress,
    // which is why buildTexture tests progress before calling it.
    if (!runner.run || !runner.onGuiThread || !runner.onGuiThread()) {
        return buildTexture(name, type, convert, thumbnailOnly, ok, Progress());
    }
    PyramidPtr result;
    bool built = ok;
    // The lambda captures locals by reference, which holds because run returns once the load is
    // done. built starts from ok, since buildTexture sets it to false on failure but never to
    // true.
    runner.run(Load([&](const Progress& progress) {
                   result = buildTexture(name, type, convert, thumbnailOnly, built, progress);
               }),
               String("Loading Texture"));
    ok = built;
    return result;
}

DynamicTextureMap::PyramidPtr DynamicTextureMap::buildTexture(const String& name, int32_t type,
                                                              bool convert, bool thumbnailOnly,
                                                              bool& ok, const Progress& progress) {
    const String path = resolve(name);
    bool read = !path.empty();
    // readTextureImage clears read when the image cannot be used; the red image then goes through
    // the same shaping by type as a real one.
    Image::Ptr image =
        read ? readTextureImage(path, name, convert, thumbnailOnly, read) : Image::Ptr();
    if (!read) {
        ok = false;
        if (thumbnailOnly) {
            return PyramidPtr();
        }
        image = fallbackImage();
    }
    // The thumbnail was stored while reading, so there is nothing left to build, and ok stays as
    // it was.
    if (thumbnailOnly) {
        return PyramidPtr();
    }
    if (progress) {
        progress(0.4);
    }
    const Vec2i goal = target(image->size());
    // Transposing comes before scaling: for a goal of 3000 x 2000, a 1000 x 2000 texture first
    // becomes 2000 x 1000, so that type 5 distorts it less on its way to the goal.
    if ((type == 3 || type == 5) && orientationDiffers(image->size(), goal)) {
        image = transposeImage(image);
    }
    PyramidPtr pyramid;
    if (type == 6) {
        pyramid = ImagePyramid::createSingle(image);
    } else {
        const float gamma = convert ? workingGamma() : 1.0f;
        if (type == 4 || type == 5) {
            image = scaled(image, goal, gamma);
        }
        pyramid =
            lumo::filtering::createImagePyramid(image, lumo::filtering::Progress(), gamma, gamma);
    }
    // A texture that could not be read is tried again on the next request.
    if (read && pyramid) {
        _textures.insert(TextureKey{name, type}, pyramid);
    }
    if (progress) {
        progress(1.0);
    }
    return pyramid;
}

Image::Ptr DynamicTextureMap::readTextureImage(const String& path, const String& name, bool convert,
                                               bool thumbnailOnly, bool& ok) {
    lumo::util::SharedPtr<lumo::imaging::ImageSource> source;
    ProfilePtr profile;
    readImage(Progress(), path, source, profile);
    if (!profile) {
        profile = lumo::icc::ColorProfile::standard(lumo::icc::kSRGB);
    }
    if (!source || !withinCap(source->size())) {
        ok = false;
        LUMO_LOGF(WARNING, "Tried to load '%*' but failed") % path;
        return Image::Ptr();
    }
    Image::Ptr image = Image::create(source);
    if (convert) {
        image = toWorkingColorSpace(image, profile);
    }
    // The thumbnail is made after the conversion, so with convert it holds the converted colours.
    const Md5Digest key = lumo::util::md5(name);
    // The thumbnail-only load runs because the thumbnail was missing or could not be read.
    if (thumbnailOnly || !containsThumbnail(key)) {
        storeThumbnail(key, image);
    }
    return image;
}

String DynamicTextureMap::userThumbnailPath(const Md5Digest& key, const char* suffix) const {
    return String(
        (fs::path(_cacheFolder.c_str()) / (std::string(lumo::util::toString(key).c_str()) + suffix))
            .string()
            .c_str());
}

String DynamicTextureMap::resourceThumbnailPath(const Md5Digest& key, const char* suffix) const {
    return String((fs::path(_resourceTextures.c_str()) / kCacheFolderName /
                   (std::string(lumo::util::toString(key).c_str()) + suffix))
                      .string()
                      .c_str());
}

void DynamicTextureMap::storeThumbnail(const Md5Digest& key, const Image::Ptr& image) {
    const Vec2i size = image->size();
    const Vec2i thumbSize = thumbnailSize(size);
    const Image::Ptr thumbnail =
        inOneTile(thumbSize == size ? image : scaled(image, thumbSize, workingGamma()));
    Lock lock(_thumbnailMutex);
    // Memory comes first, so the thumbnail serves this process even when the disk writes below
    // fail.
    _thumbnails[key] = Thumbnail{thumbnail, size};
    if (_cacheFolder.empty()) {
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(_cacheFolder.c_str()), ec);
    // Both files are written under temporary names and renamed, the size first: a reader never
    // sees a thumbnail without its size, nor a torn size.
    const std::string suffix = temporarySuffix();
    const fs::path sizePath(userThumbnailPath(key, ".size").c_str());
    const fs::path jpegPath(userThumbnailPath(key, ".jpg").c_str());
    const fs::path sizeTemp(sizePath.string() + suffix);
    const fs::path jpegTemp(jpegPath.string() + suffix + ".jpg");
    bool written = writeSizeFile(sizeTemp, size);
    if (written) {
        writeJpeg(String(jpegTemp.string().c_str()), thumbnail);
        written = fs::is_regular_file(jpegTemp, ec);
    }
    if (written) {
        // The old JPEG goes first, so that it does not stand beside the new size. If the second
        // rename fails, a size without a JPEG remains, which the lookups treat as no thumbnail.
        removeQuietly(jpegPath);
        fs::rename(sizeTemp, sizePath, ec);
        if (!ec) {
            fs::rename(jpegTemp, jpegPath, ec);
        }
        written = !ec;
    }
    if (!written) {
        LUMO_LOGF(ERROR, "ThumbnailCache: could not write %*") % jpegPath.string().c_str();
    }
    // After the renames these names are gone and the calls do nothing; after a failure they clear
    // what was left.
    removeQuietly(sizeTemp);
    removeQuietly(jpegTemp);
}

// Judges by the JPEG alone and does not read the pair, so true does not promise that findThumbnail
// succeeds.
bool DynamicTextureMap::containsThumbnail(const Md5Digest& key) {
    Lock lock(_thumbnailMutex);
    if (_thumbnails.count(key) != 0) {
        return true;
    }
    std::error_code ec;
    if (fs::exists(fs::path(resourceThumbnailPath(key, ".jpg").c_str()), ec)) {
        return true;
    }
    return !_cacheFolder.empty() &&
           fs::exists(fs::path(userThumbnailPath(key, ".jpg").c_str()), ec);
}

// Searches memory, then the shipped folder, then the user's. The lock is held while a file is
// read, so a second thread asking for the same key waits and then finds the entry in memory
// instead of decoding it again.
bool DynamicTextureMap::findThumbnail(const Md5Digest& key, Thumbnail& thumbnail) {
    Lock lock(_thumbnailMutex);
    const auto known = _thumbnails.find(key);
    if (known != _thumbnails.end()) {
        thumbnail = known->second;
        return true;
    }
    for (bool user : {false, true}) {
        if (user && _cacheFolder.empty()) {
            break;
        }
        const String jpeg =
            user ? userThumbnailPath(key, ".jpg") : resourceThumbnailPath(key, ".jpg");
        const String sizeFile =
            user ? userThumbnailPath(key, ".size") : resourceThumbnailPath(key, ".size");
        std::error_code ec;
        if (!fs::exists(fs::path(jpeg.c_str()), ec)) {
            continue;
        }
        lumo::util::SharedPtr<lumo::imaging::ImageSource> source;
        ProfilePtr profile;
        readImage(Progress(), jpeg, source, profile);
        Vec2i full;
        if (!source) {
            LUMO_LOGF(ERROR, "Tried to load '%*' but failed") % jpeg;
        } else if (readSizeFile(fs::path(sizeFile.c_str()), source->size(), full)) {
            thumbnail = Thumbnail{inOneTile(Image::create(source)), full};
            _thumbnails[key] = thumbnail;
            return true;
        }
        // A broken pair in the user folder is dropped, so that the next full read rebuilds it.
        if (user) {
            removeQuietly(fs::path(jpeg.c_str()));
            removeQuietly(fs::path(sizeFile.c_str()));
        }
    }
    return false;
}

DynamicTextureMap::PyramidPtr DynamicTextureMap::thumbnailTexture(const Md5Digest& key,
                                                                  int32_t type) {
    Thumbnail thumbnail;
    if (!findThumbnail(key, thumbnail)) {
        return PyramidPtr();
    }
    Image::Ptr image = thumbnail.image;
    Vec2i full = thumbnail.fullSize;
    const Vec2i goal = target(full);
    if ((type == 3 || type == 5) && orientationDiffers(image->size(), goal)) {
        image = inOneTile(transposeImage(image));
        // The nominal size turns with the pixels: for a landscape goal, a 1024 x 2048 texture with
        // a 64 x 128 thumbnail becomes 2048 x 1024 with 128 x 64. Type 3 uses this size below.
        full = Vec2i(full.y, full.x);
    }
    switch (type) {
        case 2:
            // A fixed square whatever the texture's size, giving eleven levels from 1024 down to
            // 1.
            return pyramidFromThumbnail(image, Vec2i(1024, 1024));
        case 4:
        case 5:
            return pyramidFromThumbnail(image, goal);
        default:
            // The remaining types keep the texture's full size as the nominal one, though the
            // detail comes from at most 128 pixels a side.
            return pyramidFromThumbnail(image, full);
    }
}

}  // namespace filtermodule
}  // namespace lumo
