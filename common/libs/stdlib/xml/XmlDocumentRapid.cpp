/*
 * Owns a rapidxml tree together with the character buffer it was parsed from, and moves it between
 * files, strings and memory. Loading reads the whole file into a zero-terminated buffer, checks
 * the nesting depth and parses in place, so names and values point into that buffer and it has to
 * live as long as the tree. Saving prints the tree once and writes the result, through the twin
 * where one is used, with a few retries. Both parse and create end in adopt, which sets the weak
 * self reference that rootNode needs for its iterators.
 */
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FSLocker.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/filesystem/NativePath.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/xml/NestingDepth.h"

namespace lumo {
namespace xml {

namespace {

typedef rapidxml::xml_document<char> Document;
typedef XmlDocumentRapid::String String;

// Far deeper than any file of the suite, far shallower than what exhausts a thread's stack.
const size_t kMaxDepth = 2000;
const int kSaveAttempts = 3;

// Load and save must agree on this name, or a load could not find the twin a save left behind:
// "a.xml" gives "a.xml.tmp".
String twinOf(const String& path) {
    return path + ".tmp";
}

// Writes all of `text` to a new file at `target` and makes it durable. On failure the reason is
// returned and, with `removePartial`, the partial file is removed.
bool writeWhole(const std::string& target, const std::string& text, bool removePartial,
                std::string& reason) {
    // O_TRUNC drops whatever an earlier attempt left, so no old tail can follow a shorter new
    // text.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal came before any byte was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
        } else {
            // write may take less than it was given: when 4 of 10 bytes went out, the next round
            // offers the remaining 6.
            written += static_cast<size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        // Taken before close, which could overwrite errno.
        reason = std::strerror(errno);
    }
    // close can be the first to report a write error, so its failure counts too, but it does not
    // replace an earlier reason.
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok && removePartial) {
        ::unlink(target.c_str());
    }
    return ok;
}

}  // namespace

XmlDocumentRapid::XmlDocumentRapid(Document* document, char* buffer)
    : _document(document), _buffer(buffer) {}

XmlDocumentRapid::~XmlDocumentRapid() {
    if (_document) {
        // Members are destroyed in reverse order, so `_buffer` goes before `_document`. Clearing
        // the tree first leaves no node pointing into freed text.
        _document->clear();
    }
}

XmlDocumentRapid::Ptr XmlDocumentRapid::adopt(Document* document, char* buffer) {
    Ptr result(new XmlDocumentRapid(document, buffer));
    // Weak, because a counted reference to itself would keep the document alive for good.
    result->_selfRef = result;
    return result;
}

XmlDocumentRapid::Ptr XmlDocumentRapid::create(const String& rootName) {
    Ptr result = adopt(new Document(), nullptr);
    Document& document = *result->_document;
    document.append_node(document.allocate_node(
        rapidxml::node_element, result->poolString(rootName), nullptr, rootName.length()));
    return result;
}

// Takes ownership of `buffer`, which must come from new[] and end in a zero. On failure buffer and
// tree are freed and the result is null; on success both pass to the new document.
XmlDocumentRapid::Ptr XmlDocumentRapid::parse(char* buffer) {
    std::unique_ptr<char[]> owned(buffer);
    std::unique_ptr<Document> document(new Document());
    try {
        if (nestingDepth(buffer, kMaxDepth) > kMaxDepth) {
            // Throwing the parser's own error type sends a text that is too deep down the same
            // path as malformed XML: one log line and a null result.
            throw rapidxml::parse_error("nested too deeply", buffer);
        }
        document->parse<rapidxml::parse_default>(buffer);
    } catch (const rapidxml::parse_error&) {
        LUMO_LOGF(ERROR, "Error parsing data");
        return Ptr();
    }
    return adopt(document.release(), owned.release());
}

XmlDocumentRapid::Ptr XmlDocumentRapid::loadFromData(const String& text) {
    // Parsing writes into its buffer and the tree keeps pointing there, so it gets a copy and
    // `text` stays as it was.
    char* buffer = new char[text.length() + 1];
    std::memcpy(buffer, text.data(), text.length());
    buffer[text.length()] = 0;
    return parse(buffer);
}

XmlDocumentRapid::Ptr XmlDocumentRapid::load(const String& path, bool lock) {
    const String twin = twinOf(path);
    std::unique_ptr<filesystem::FilesystemScopedLock> guard;
    if (lock) {
        // A write lock on both names even though this is a load, because internal_load may move
        // the twin to `path`.
        guard.reset(new filesystem::FilesystemScopedLock(path, filesystem::FSLockWrite, twin,
                                                         filesystem::FSLockWrite));
    }
    return internal_load(path, twin);
}

XmlDocumentRapid::Ptr XmlDocumentRapid::internal_load(const String& path, const String& twin) {
    filesystem::RandomAccessFileStd file;
    if (!file.Open(path, filesystem::RFRead)) {
        try {
            // The twin is considered only when `path` does not exist. A file that exists but did
            // not open just gets the second attempt below, so an older twin cannot replace it.
            if (!filesystem::exists(path)) {
                if (!filesystem::exists(twin)) {
                    LUMO_LOGF(ERROR, "Error neither '%*' nor '%*' exist") % path % twin;
                    return Ptr();
                }
                filesystem::move(twin, path);
            }
        } catch (const filesystem::FSException& e) {
            LUMO_LOGF(ERROR, "Filesystem error: '%*'") % e.what();
            return Ptr();
        }
        if (!file.Open(path, filesystem::RFRead)) {
            LUMO_LOGF(ERROR, "Couldn't open file: '%*'") % path;
            return Ptr();
        }
    }
    int64_t size = 0;
    if (!file.Size(&size) || size < 0) {
        LUMO_LOGF(ERROR, "Couldn't determine file size");
        return Ptr();
    }
    std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size) + 1]);
    // A short read is a failure; parsing the part that arrived could pass off a truncated file as
    // the document.
    if (file.Read(static_cast<size_t>(size), buffer.get()) != static_cast<size_t>(size)) {
        LUMO_LOGF(ERROR, "File reading failed");
        return Ptr();
    }
    buffer[static_cast<size_t>(size)] = 0;
    return parse(buffer.release());
}

void XmlDocumentRapid::save(const String& path, bool lock, bool viaTempFile) {
    // Without `viaTempFile` the twin stays empty, which internal_save takes as the order to write
    // `path` directly.
    const String twin = viaTempFile ? twinOf(path) : String();
    std::unique_ptr<filesystem::FilesystemScopedLock> guard;
    if (lock && viaTempFile) {
        guard.reset(new filesystem::FilesystemScopedLock(path, filesystem::FSLockWrite, twin,
                                                         filesystem::FSLockWrite));
    } else if (lock) {
        guard.reset(new filesystem::FilesystemScopedLock(path, filesystem::FSLockWrite));
    }
    internal_save(path, twin);
}

// The file is replaced only after its twin was written, flushed to the disk and closed without
// an error, and by a rename, so the path holds the old or the new document whole at every moment.
void XmlDocumentRapid::internal_save(const String& path, const String& twin) {
    const String target = twin.empty() ? path : twin;
    const String printed = toString();
    const std::string text(printed.data(), printed.length());
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        std::string reason;
        // A twin that failed is removed, so a later load does not take the partial text for a
        // document. A failed direct write is left in place, since removing it would delete the
        // file at `path` itself.
        if (!writeWhole(filesystem::nativePath(target), text, !twin.empty(), reason)) {
            LUMO_LOGF(ERROR, "XmlDocument: failed to write file '%*': %*") % path % reason.c_str();
            thread::sleepMs(50);
            continue;
        }
        if (twin.empty()) {
            return;
        }
        // When the move fails, the next attempt starts over by writing the twin again.
        try {
            filesystem::move(twin, path);
            return;
        } catch (const filesystem::FSException& e) {
            LUMO_LOGF(ERROR, "XmlDocument: failed to write file '%*': %*") % path % e.what();
            thread::sleepMs(50);
        }
    }
    throw XmlException("Unable to write xml file" + filesystem::nativePath(path));
}

XmlDocumentRapid::String XmlDocumentRapid::toString() const {
    std::string text;
    rapidxml::print(std::back_inserter(text), *_document, 0);
    return String(text);
}

XmlDocumentRapid::NodeIterator XmlDocumentRapid::rootNode() const {
    // parse_default builds no nodes for the XML declaration, comments or a doctype, so the root
    // element comes first even when those precede it. An empty text parses without error and has
    // no first node, which gives the invalid iterator.
    rapidxml::xml_node<char>* first = _document->first_node();
    return first ? NodeIterator(first, _selfRef.lock()) : NodeIterator();
}

const char* XmlDocumentRapid::poolString(const String& text) {
    // A null source only reserves the space. Pool memory is released with the whole document, so a
    // replaced string stays allocated until then.
    char* copy = _document->allocate_string(nullptr, text.length() + 1);
    std::memcpy(copy, text.data(), text.length());
    copy[text.length()] = 0;
    return copy;
}

}  // namespace xml
}  // namespace lumo
