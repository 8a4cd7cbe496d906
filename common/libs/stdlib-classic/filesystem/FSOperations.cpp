/*
 * Implements path queries, file changes and a folder walk on top of Boost.Filesystem, leaving
 * access checks, birth times and copying to the platform functions. Boost errors in the queries
 * that use guarded surface as FSException with the quoted path, while exists and getFileInfo log a
 * warning and still return an answer. DirectoryIterator keeps its position in a State shared by
 * its copies; a null position and a walk that has run out both mean the end.
 */
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"

#include <boost/filesystem.hpp>
#include <exception>
#include <string>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/filesystem/FSOperationsMac.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"

namespace lumo {
namespace filesystem {

namespace fs = boost::filesystem;

namespace {

fs::path native(const Path& path) {
    return fs::path(path.str());
}

std::string quoted(const Path& path) {
    return "\"" + path.str() + "\"";
}

FSException failure(const Path& path, const std::exception& e) {
    return FSException(Path(quoted(path) + " " + e.what()));
}

std::string movePrefix(const Path& src, const Path& dst) {
    return "src " + quoted(src) + " dst" + quoted(dst);
}

// Runs a boost query, turning its failures into FSException naming the path.
template <typename F>
auto guarded(const Path& path, F query) -> decltype(query()) {
    try {
        // The declared result is whatever the query yields, so this one return also serves remove
        // and createDirectory, whose queries yield void.
        return query();
    } catch (const std::exception& e) {
        throw failure(path, e);
    }
}

}  // namespace

bool exists(const Path& path) {
    // A failure here answers false instead of throwing: a path below a folder that may not be
    // searched, for example, is logged and counts as absent.
    try {
        return fs::exists(native(path));
    } catch (const std::exception& e) {
        LUMO_LOG(debug::LOG_WARNING, "File possibly not there: %*") % e.what();
        return false;
    }
}

bool isDirectory(const Path& path) {
    return guarded(path, [&] { return fs::is_directory(native(path)); });
}

bool isRegularFile(const Path& path) {
    return guarded(path, [&] { return fs::is_regular_file(native(path)); });
}

bool isSymlink(const Path& path) {
    // symlink_status describes the link itself; plain status would follow it and describe the
    // target, so a link would never be recognised.
    return guarded(path, [&] { return fs::is_symlink(fs::symlink_status(native(path))); });
}

unsigned long long size(const Path& path) {
    return guarded(path,
                   [&] { return static_cast<unsigned long long>(fs::file_size(native(path))); });
}

time::Timestamp lastWriteTime(const Path& path) {
    return guarded(path, [&] {
        return time::Timestamp::fromTime_t(static_cast<long>(fs::last_write_time(native(path))));
    });
}

time::Timestamp creationTime(const Path& path) {
    time::Timestamp created;
    if (!creationTimeMac(path, &created)) {
        // The platform call reports only success or failure, so the message can name the path but
        // not the system's reason.
        throw FSException(Path(quoted(path) + " couldn't retrieve creation time"));
    }
    return created;
}

bool isDirectoryEmpty(const Path& path) {
    return guarded(path, [&] { return fs::is_empty(native(path)); });
}

bool isReadOnly(const Path& path) {
    return isReadOnlyMac(path);
}

bool isHidden(const Path& path) {
    Path name = leaf(path);
    // A path that ends in a separator has an empty leaf, so emptiness is tested before the first
    // character is read.
    if (!name.empty() && name[0] == '.') {
        return true;
    }
    return isHiddenMac(path);
}

bool canAccessR(const Path& path) {
    return canAccessRMac(path);
}

bool canAccessRW(const Path& path) {
    return canAccessRWMac(path);
}

// The properties are filled in order, and the first one that throws leaves the later ones at their
// defaults. For a missing path lastWriteTime throws, so the result keeps type Other, isSymlink
// false and size 0.
FileInfo getFileInfo(const Path& path) {
    FileInfo info;
    try {
        info.readOnly = isReadOnlyMac(path);
        info.hidden = isHidden(path);
        info.lastWriteTime = lastWriteTime(path);
        // Both tests follow links, so a link to a folder is reported as Directory with isSymlink
        // set as well.
        info.type = isDirectory(path)     ? FileInfo::Directory
                    : isRegularFile(path) ? FileInfo::RegularFile
                                          : FileInfo::Other;
        info.isSymlink = isSymlink(path);
        info.size = info.type == FileInfo::Directory ? 0 : size(path);
    } catch (const std::exception& e) {
        LUMO_LOG(debug::LOG_WARNING, "Couldn't get all file info properties for %*") % e.what();
    }
    return info;
}

void move(const Path& src, const Path& dst) {
    try {
        // A rename replaces an existing destination file, whereas copyFile refuses one. It fails
        // across file systems instead of falling back to copying.
        fs::rename(native(src), native(dst));
    } catch (const std::exception& e) {
        throw FSException(Path(movePrefix(src, dst) + " " + e.what()));
    }
}

bool copyFile(const Path& src, const Path& dst) {
    if (!copyFileMac(src, dst)) {
        throw FSException(Path(movePrefix(src, dst) + " Couldn't copy file"));
    }
    // Failure has already thrown, so a caller that gets a result always gets true.
    return true;
}

void remove(const Path& path) {
    // remove_all deletes a symbolic link itself and leaves its target alone.
    guarded(path, [&] { fs::remove_all(native(path)); });
}

void createDirectory(const Path& path) {
    // A folder that already exists is no error.
    guarded(path, [&] { fs::create_directories(native(path)); });
}

void createDirectories(const Path& path) {
    createDirectory(path);
}

// Defined here so that the header needs no Boost include; copies of an iterator hold the same
// State through their shared pointer.
struct DirectoryIterator::State {
    fs::directory_iterator walk;
};

namespace {

// A copy that did not advance may still hold a walk that has ended.
bool atEnd(const std::shared_ptr<DirectoryIterator::State>& position) {
    return !position || position->walk == fs::directory_iterator();
}

}  // namespace

DirectoryIterator::DirectoryIterator() = default;

DirectoryIterator::DirectoryIterator(const Path& path) {
    try {
        auto state = std::make_shared<State>();
        state->walk = fs::directory_iterator(native(path));
        // An empty folder leaves _position null, which makes the new iterator equal to a
        // default-constructed one, so a loop up to the end does not run at all.
        if (state->walk != fs::directory_iterator()) {
            _position = state;
        }
    } catch (const std::exception& e) {
        throw FSException(Path(e.what()));
    }
}

DirectoryIterator::DirectoryIterator(const DirectoryIterator& other) = default;

DirectoryIterator& DirectoryIterator::operator=(const DirectoryIterator& other) = default;

DirectoryIterator::~DirectoryIterator() = default;

Path DirectoryIterator::path() const {
    if (atEnd(_position)) {
        return Path();
    }
    return Path(_position->walk->path().string());
}

bool DirectoryIterator::operator==(const DirectoryIterator& other) const {
    const bool end = atEnd(_position);
    const bool otherEnd = atEnd(other._position);
    // Two ended iterators are equal whichever folders they walked. Live ones are equal only when
    // they share a State, so two separate walks of one folder differ even at the same entry.
    return end || otherEnd ? end == otherEnd : _position == other._position;
}

DirectoryIterator& DirectoryIterator::operator++() {
    LUMO_ASSERT(_position);
    // Reached when another copy has finished the shared walk. With one entry and copies a and b,
    // ++a ends the walk and clears a, and ++b then only drops its own reference, because advancing
    // an ended walk is not allowed.
    if (atEnd(_position)) {
        _position.reset();
        return *this;
    }
    try {
        ++_position->walk;
    } catch (const std::exception& e) {
        throw FSException(Path(e.what()));
    }
    if (_position->walk == fs::directory_iterator()) {
        // Every copy shares the walk, so every copy reaches the end together.
        _position.reset();
    }
    return *this;
}

}  // namespace filesystem
}  // namespace lumo
