/*
 * Digests files with MD5 on top of a random-access file interface. The overload taking an open
 * file does the work; the one taking a path opens the file and turns an Exception into false, and
 * the last one turns false back into an Exception.
 */
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/Md5.h"

namespace lumo {
namespace util {

bool md5File(filesystem::RandomAccessFile* file, uint8_t* destination) {
    if (!file || !destination) {
        return false;
    }
    int64_t size = 0;
    if (!file->Size(&size) || size < 0) {
        LUMO_LOGF(ERROR, "could not determine file size");
        return false;
    }
    // The caller's file position is lost: reading starts at 0 whatever it was, and it is not
    // restored afterwards.
    if (!file->Seek(0, filesystem::RandomAccessFile::OriginBegin)) {
        LUMO_LOGF(ERROR, "could not seek file");
        return false;
    }
    constexpr int64_t kBlockSize = 1024;
    uint8_t block[kBlockSize];
    Md5 digest;
    // As many reads as the size asked for at the start: a file that grows meanwhile is digested
    // as it was, one that shrinks ends in a failed read.
    for (int64_t blocks = (size + kBlockSize - 1) / kBlockSize; blocks > 0; --blocks) {
        // The block count is rounded up, so 2500 bytes take 3 reads, the last one partly filled;
        // hence `got` and not the block size goes to the digest. An empty file takes no read and
        // gives the digest of the empty message.
        const size_t got = file->Read(kBlockSize, block);
        if (got == 0) {
            LUMO_LOGF(ERROR, "could not read file");
            return false;
        }
        digest.update(block, got);
    }
    // `destination` is written only here, so it stays untouched on every failure.
    const Md5Digest result = digest.finish();
    std::memcpy(destination, result.bytes.data(), result.bytes.size());
    return true;
}

bool md5File(const text::FastString<char>& path, uint8_t* destination) {
    try {
        filesystem::RandomAccessFileStd file(path, filesystem::RFRead);
        // Called inside the try block, so an Exception thrown while reading is also logged and
        // becomes false; exceptions of other types pass through.
        return md5File(&file, destination);
    } catch (const Exception& e) {
        LUMO_LOGF(ERROR, "Exception: %*") % e.what();
        return false;
    }
}

Md5Digest md5File(const text::FastString<char>& path) {
    Md5Digest digest;
    if (!md5File(path, digest.bytes.data())) {
        throw Exception("I/O Error");
    }
    return digest;
}

}  // namespace util
}  // namespace lumo
