/*
 * Checks a picked image file and copies it into the texture folder, giving back the path of the
 * copy. `import` runs the cheap tests first, regular file and size, and lets an image loader open
 * the file only after them; the folder is not touched until both have passed. `targetFor` then
 * picks a free name or finds the same content already there, and only in the first case is
 * anything copied.
 */
#include "plugin/sorrel/src/common/filter_module/texture_import.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "filtermodule/DynamicTextureMap.h"
#include "imgio/ImageLoaderFactory.h"

namespace lumo::sorrel {

namespace fs = std::filesystem;

namespace {

bool readsAsTexture(const fs::path& file) {
    filesystem::RandomAccessFileStd stream;
    if (!stream.Open(filesystem::Path(file.string().c_str()), filesystem::RFRead)) {
        return false;
    }
    imgio::LoaderLimits limits;
    limits.maxSide = filtermodule::DynamicTextureMap::kMaxTextureSide;
    limits.maxBytes = TextureImport::kMaxDecodedBytes;
    return !imgio::createImageLoader(stream, limits).isNull();
}

bool sameContent(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) {
        return false;
    }
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    // This form of `std::equal` has no end for the second file, so the size test above must come
    // first: a shorter second file would be read past its end.
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second));
}

// The picked file's name in the folder: as it is, or numbered when another file has it.
fs::path targetFor(const fs::path& source, const fs::path& folder, bool& present) {
    present = false;
    fs::path target = folder / source.filename();
    for (int n = 2; fs::exists(target); ++n) {
        if (sameContent(source, target)) {
            present = true;
            return target;
        }
        // Each number is put on the source's own name, so the suffixes do not pile up: with other
        // content under "grain.png" and "grain-2.png" the result is "grain-3.png".
        target = folder /
                 (source.stem().string() + "-" + std::to_string(n) + source.extension().string());
    }
    return target;
}

}  // namespace

TextureImport::String TextureImport::import(const String& picked, const String& textureFolder) {
    const fs::path source(picked.c_str());
    std::error_code ec;
    const uint64_t size = fs::is_regular_file(source, ec) ? fs::file_size(source, ec) : 0;
    if (ec || size == 0 || size > kMaxFileBytes) {
        LUMO_LOGF(WARNING, "Texture file '%*' is no regular file of 1 to %* bytes") % picked %
            kMaxFileBytes;
        return String();
    }
    if (!readsAsTexture(source)) {
        LUMO_LOGF(WARNING, "Texture file '%*' is no image the texture map can read") % picked;
        return String();
    }
    const fs::path folder(textureFolder.c_str());
    fs::create_directories(folder, ec);
    // An empty folder would leave the target a bare file name, relative to the current directory.
    if (ec || textureFolder.empty()) {
        LUMO_LOGF(ERROR, "The texture folder '%*' cannot be made") % textureFolder;
        return String();
    }
    bool present = false;
    const fs::path target = targetFor(source, folder, present);
    if (present) {
        return String(target.string().c_str());
    }
    // Written beside the target and renamed, so no half copy ever carries the name.
    const fs::path partial = target.string() + ".partial";
    // Overwriting lets a partial file left by an interrupted copy be replaced instead of blocking
    // later imports of that name.
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        fs::rename(partial, target, ec);
    }
    if (ec) {
        fs::remove(partial, ec);
        LUMO_LOGF(ERROR, "Texture file '%*' could not be copied into '%*'") % picked %
            textureFolder;
        return String();
    }
    return String(target.string().c_str());
}

}  // namespace lumo::sorrel
