#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/imagefile/ByteStream.h"

namespace orvane::imagefile {

class TemporaryCleanup;

/// A file written beside its destination under a short temporary name and renamed over it
/// by `commit`, so that the destination holds the whole file or stays as it was. It gets the
/// permissions of the file it replaces, or those the umask leaves of 0666 for a new one. A
/// file never committed is removed, also when SIGINT or SIGTERM ends the process meanwhile.
/// The file is flushed to the disk before it takes the destination's name.
class PendingFile : public ByteSink {
public:
    /// Throws FileError when the destination exists and is not a regular file, or when the
    /// temporary file cannot be created.
    explicit PendingFile(std::string destination);
    ~PendingFile() override;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& destination() const { return _destination; }
    const std::string& name() const override { return _destination; }
    /// The file being written, for a writer that completes it by name (its metadata, say)
    /// before it is committed.
    const std::string& temporaryPath() const { return _temporary; }

    /// Writes at the end of what was written, or at `offset`; false on a failure, whose
    /// reason `failure` then gives.
    bool write(const void* data, std::size_t bytes) override;
    bool writeAt(std::uint64_t offset, const void* data, std::size_t bytes) override;
    /// Reads back `bytes` bytes at `offset`; false when the file holds fewer.
    bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const override;
    std::uint64_t size() const override { return _end; }

    /// The error of a failed write, naming the destination: the system's reason when a write
    /// was refused ("no space left on the device" for a full disk), otherwise `detail`.
    FileError failure(const std::string& detail = std::string()) const override;

    /// Renames the file over the destination; throws FileError when it cannot.
    void commit();

private:
    friend void commitAll(const std::vector<PendingFile*>& files);
    // Flushes the file to the disk and closes it; throws FileError for a failed write.
    void finishWriting();
    // Puts the file under the destination's name; true when an old file there was exchanged
    // with it and now has the temporary name. Throws FileError when it cannot.
    bool replace();
    // Puts back what `replace` changed.
    void undoReplace(bool exchanged);

    std::string _destination;
    std::string _temporary;
    int _fd = -1;
    std::uint64_t _end = 0;
    int _error = 0;  // errno of the first refused write
    std::unique_ptr<TemporaryCleanup> _cleanup;
};

/// Commits the files together (null entries are skipped): once each is written whole and
/// flushed to the disk, puts them under their names one after another with SIGINT and SIGTERM
/// held back, an existing file exchanged with its replacement, and syncs their folders. When
/// one cannot be put in place, those before it are undone, their old files back under their
/// names, and FileError is thrown. On a file system that cannot exchange two names, a file is
/// renamed over its old one, which a later failure then cannot bring back.
void commitAll(const std::vector<PendingFile*>& files);

}  // namespace orvane::imagefile
