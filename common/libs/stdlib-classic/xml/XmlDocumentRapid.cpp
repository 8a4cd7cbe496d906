#include "common/libs/stdlib-classic/xml/XmlDocumentRapid.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#include <string>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/filesystem/FSLocker.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"
#include "common/libs/stdlib-classic/filesystem/File.h"
#include "common/libs/stdlib-classic/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib-classic/thread/Thread.h"

namespace lumo {
namespace xml {

namespace {

typedef XmlDocumentRapid::String String;

const int kSaveAttempts = 3;
const int kRetryPauseMs = 50;

String temporaryTwin(const String& path) {
    return path + String(".tmp", text::MRM_REFERENCE);
}

std::unique_ptr<filesystem::FilesystemScopedLock> lockPaths(bool lock, const String& path,
                                                            const String& temporary) {
    if (!lock) {
        return nullptr;
    }
    if (temporary.empty()) {
        return std::unique_ptr<filesystem::FilesystemScopedLock>(
            new filesystem::FilesystemScopedLock(path, filesystem::FSLockWrite));
    }
    return std::unique_ptr<filesystem::FilesystemScopedLock>(new filesystem::FilesystemScopedLock(
        path, filesystem::FSLockWrite, temporary, filesystem::FSLockWrite));
}

filesystem::FSException writeFailure(const String& target, const char* step) {
    return filesystem::FSException(
        String("\"" + target.str() + "\" " + step + ": " + std::strerror(errno)));
}

// Opens the file, taking over a temporary twin left by an interrupted save.
bool openForLoad(const String& path, const String& temporary,
                 filesystem::RandomAccessFileStd& file) {
    if (file.Open(path.terminated(), filesystem::RFRead)) {
        return true;
    }
    try {
        if (!filesystem::exists(path)) {
            if (!filesystem::exists(temporary)) {
                LUMO_LOG(debug::LOG_ERROR, "Error neither '%*' nor '%*' exist") % path % temporary;
                return false;
            }
            filesystem::move(temporary, path);
        }
    } catch (const filesystem::FSException& e) {
        LUMO_LOG(debug::LOG_ERROR, "Filesystem error: '%*'") % e.what();
        return false;
    }
    if (!file.Open(path.terminated(), filesystem::RFRead)) {
        LUMO_LOG(debug::LOG_ERROR, "Couldn't open file: '%*'") % path;
        return false;
    }
    return true;
}

// Writes the whole text and has it on the disk before the descriptor closes.
// False when the file cannot be opened at all.
bool writeDurably(const String& target, const std::string& content) {
    int fd = open(target.terminated(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool written = filesystem::File::Write(fd, content.data(), content.size()) ==
                         static_cast<int>(content.size());
    const bool synced = written && filesystem::File::Flush(fd) == 0;
    const int savedErrno = errno;
    const bool closed = filesystem::File::Close(fd) == 0;
    if (!written || !synced) {
        errno = savedErrno;
        throw writeFailure(target, written ? "fsync" : "write");
    }
    if (!closed) {
        throw writeFailure(target, "close");
    }
    return true;
}

}  // namespace

XmlDocumentRapid::XmlDocumentRapid(rapidxml::xml_document<char>* document, char* buffer)
    : _document(document), _buffer(buffer) {}

XmlDocumentRapid::~XmlDocumentRapid() {
    delete _document;
    delete[] _buffer;
}

XmlDocumentRapid::Ptr XmlDocumentRapid::wrap(rapidxml::xml_document<char>* document, char* buffer) {
    Ptr wrapped(new XmlDocumentRapid(document, buffer));
    wrapped->_self = wrapped;
    return wrapped;
}

XmlDocumentRapid::Ptr XmlDocumentRapid::parse(char* buffer) {
    std::unique_ptr<rapidxml::xml_document<char>> document(new rapidxml::xml_document<char>);
    try {
        document->parse<0>(buffer);
    } catch (const std::exception&) {
        LUMO_LOG(debug::LOG_ERROR, "Error parsing data");
        delete[] buffer;
        return Ptr();
    }
    return wrap(document.release(), buffer);
}

XmlDocumentRapid::Ptr XmlDocumentRapid::create(const String& rootName) {
    Ptr created = wrap(new rapidxml::xml_document<char>, nullptr);
    created->_document->append_node(created->newElement(rootName));
    return created;
}

XmlDocumentRapid::Ptr XmlDocumentRapid::load(const String& path, bool lock) {
    const String temporary = temporaryTwin(path);
    std::unique_ptr<filesystem::FilesystemScopedLock> held = lockPaths(lock, path, temporary);
    filesystem::RandomAccessFileStd file;
    if (!openForLoad(path, temporary, file)) {
        return Ptr();
    }
    if (held) {
        // With the file there, a twin is what a save that was interrupted left: the file it
        // would have replaced is whole. No save runs while the lock is held.
        unlink(temporary.terminated());
    }
    int64_t size = 0;
    if (!file.Size(&size)) {
        LUMO_LOG(debug::LOG_ERROR, "Couldn't determine file size");
        return Ptr();
    }
    char* buffer = new char[static_cast<size_t>(size) + 1];
    if (file.Read(static_cast<uint64_t>(size), buffer) != static_cast<uint64_t>(size)) {
        LUMO_LOG(debug::LOG_ERROR, "File reading failed");
        delete[] buffer;
        return Ptr();
    }
    buffer[size] = 0;
    return parse(buffer);
}

XmlDocumentRapid::Ptr XmlDocumentRapid::loadFromData(const String& text) {
    char* buffer = new char[text.length() + 1];
    std::memcpy(buffer, text.data(), text.length());
    buffer[text.length()] = 0;
    return parse(buffer);
}

void XmlDocumentRapid::save(const String& path, bool lock, bool viaTemporary) {
    const String temporary = viaTemporary ? temporaryTwin(path) : String();
    std::unique_ptr<filesystem::FilesystemScopedLock> held = lockPaths(lock, path, temporary);
    const String& target = viaTemporary ? temporary : path;
    const std::string content = toString().str();
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        try {
            if (!writeDurably(target, content)) {
                continue;
            }
            if (viaTemporary) {
                // rename replaces the old file in one step: it is never missing.
                filesystem::move(temporary, path);
            }
            return;
        } catch (const filesystem::FSException& e) {
            LUMO_LOG(debug::LOG_ERROR, "XmlDocument: failed to write file '%*': %*") % path %
                e.what();
            if (viaTemporary) {
                unlink(temporary.terminated());
            }
            thread::sleepMs(kRetryPauseMs);
        }
    }
    throw XmlException("Unable to write xml file" + path.str());
}

XmlDocumentRapid::String XmlDocumentRapid::toString() const {
    std::string printed;
    rapidxml::print(std::back_inserter(printed), *_document, 0);
    return String(printed);
}

XmlDocumentRapid::NodeIterator XmlDocumentRapid::rootNode() {
    rapidxml::xml_node<char>* first = _document->first_node();
    return first ? NodeIterator(first, _self.lock()) : NodeIterator();
}

char* XmlDocumentRapid::allocateString(const String& text) {
    char* copy = _document->allocate_string(nullptr, text.length() + 1);
    std::memcpy(copy, text.data(), text.length());
    copy[text.length()] = 0;
    return copy;
}

rapidxml::xml_node<char>* XmlDocumentRapid::newElement(const String& name) {
    return _document->allocate_node(rapidxml::node_element, allocateString(name), nullptr,
                                    name.length());
}

rapidxml::xml_attribute<char>* XmlDocumentRapid::newAttribute(const String& name,
                                                              const String& value) {
    return _document->allocate_attribute(allocateString(name), allocateString(value), name.length(),
                                         value.length());
}

}  // namespace xml
}  // namespace lumo
