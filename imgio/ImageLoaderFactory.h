#pragma once

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imgio/ImageLoaderInterface.h"
#include "imgio/PngLoader.h"

namespace lumo {
namespace imgio {

/// The loader for an open file, chosen by the file's content: TIFF, then JPEG, then PNG. The
/// loader of the first content test that holds reads the header once and is handed out only
/// when that succeeded; otherwise, and when no test holds, the answer is null. The loader
/// borrows `file`, which must outlive it.
lumo::util::SharedPtr<ImageLoaderInterface> createImageLoader(
    lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits = LoaderLimits());

}  // namespace imgio
}  // namespace lumo
