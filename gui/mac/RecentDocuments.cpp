/*
 * Reads and rewrites a desktop bookmark file in which a recent document is a bookmark that lists
 * the applications that opened it. Listing, adding and clearing each load the file afresh, so
 * changes made by other programs between calls are seen; the object itself holds only the file
 * name and the application name. The helpers walk down through info, metadata and the application
 * list, and answer an invalid node when a level is absent. The application's own modified time
 * orders its entries, and so decides what is listed first and what is dropped first. Adding and
 * clearing change the loaded tree and then save it whole.
 */
#include "gui/mac/RecentDocuments.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "gui/mac/ExchangeFormats.h"

namespace lumo::gui {

namespace {

using Document = xml::XmlDocumentRapid;
using Node = Document::NodeIterator;
using String = RecentDocuments::String;

// Element names are compared as plain text with their prefix, so the prefix here has to agree with
// the xmlns:bookmark attribute that load() gives a new file.
constexpr const char* kApplications = "bookmark:applications";
constexpr const char* kApplication = "bookmark:application";

// Any failure of stat counts as missing; a folder counts as existing.
bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The time in UTC with microseconds, as the desktop writes it.
std::string now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    std::tm utc{};
    gmtime_r(&t.tv_sec, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char micro[24];
    // Padding to six digits keeps the fraction at one width: 1234567 ns becomes ".001234Z".
    // Without it, times within the same second would sort wrongly as text.
    std::snprintf(micro, sizeof micro, ".%06ldZ", long(t.tv_nsec / 1000));
    return std::string(text) + micro;
}

// Encodes a list of one path and strips its line end, because add() compares the result with
// stored href values and a trailing line break would prevent a match.
std::string uriOf(const std::string& path) {
    std::string uri = encodeUriList({path});
    while (!uri.empty() && (uri.back() == '\n' || uri.back() == '\r')) {
        uri.pop_back();
    }
    return uri;
}

// The reverse of uriOf(): puts the line end back to form a one-line list. Answers the empty string
// when nothing decodes, which documents() skips.
std::string pathOf(const std::string& uri) {
    const std::vector<std::string> paths = decodeUriList(uri + "\r\n");
    return paths.empty() ? std::string() : paths.front();
}

// A missing attribute reads as empty text, so callers need no test of their own.
std::string attribute(const Node& node, const char* name) {
    const Document::AttributeIterator a = node.findAttribute(String(name));
    return a.valid() ? std::string(a.value().c_str()) : std::string();
}

void setAttribute(Node& node, const char* name, const std::string& value) {
    Document::AttributeIterator a = node.findAttribute(String(name));
    // Changes an existing attribute in place, since XML forbids the same attribute twice on one
    // element.
    if (a.valid()) {
        a.setValue(String(value));
    } else {
        node.appendAttribute(String(name), String(value));
    }
}

// Looks at direct children only and takes the first match.
Node child(const Node& node, const char* name) {
    for (Node c = node.beginChildren(); c.valid(); ++c) {
        if (std::string(c.name().c_str()) == name) {
            return c;
        }
    }
    return Node();
}

Node childOrNew(Node& node, const char* name) {
    Node c = child(node, name);
    return c.valid() ? c : node.appendChild(String(name));
}

// The list of applications of a bookmark, or the invalid node.
Node applicationsOf(const Node& bookmark) {
    const Node info = child(bookmark, "info");
    // An info element can hold several metadata elements, one per owner, so the search goes on
    // past those without an application list. Without info, the loop starts on an invalid node and
    // ends at once.
    for (Node metadata = info.valid() ? info.beginChildren() : Node(); metadata.valid();
         ++metadata) {
        if (std::string(metadata.name().c_str()) == "metadata") {
            const Node list = child(metadata, kApplications);
            if (list.valid()) {
                return list;
            }
        }
    }
    return Node();
}

Node applicationOf(const Node& bookmark, const std::string& name) {
    const Node list = applicationsOf(bookmark);
    for (Node a = list.valid() ? list.beginChildren() : Node(); a.valid(); ++a) {
        if (std::string(a.name().c_str()) == kApplication && attribute(a, "name") == name) {
            return a;
        }
    }
    return Node();
}

// Keeps the sort key beside its node, so the attribute is read once per bookmark and not in each
// comparison.
struct Entry {
    std::string modified;
    Node bookmark;
};

// The bookmarks that name the application, the latest first.
std::vector<Entry> entriesOf(const Document::Ptr& document, const std::string& application) {
    std::vector<Entry> entries;
    const Node root = document->rootNode();
    for (Node b = root.beginChildren(); b.valid(); ++b) {
        if (std::string(b.name().c_str()) != "bookmark") {
            continue;
        }
        const Node a = applicationOf(b, application);
        if (a.valid()) {
            // The time comes from the application's element, not the bookmark's, which other
            // programs may have refreshed. A missing time is empty text and sorts last.
            entries.push_back({attribute(a, "modified"), b});
        }
    }
    // ISO 8601 times in UTC sort as text.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.modified > y.modified; });
    return entries;
}

// Takes the application off the bookmark, and the bookmark off the file when no other holds
// it.
void dropApplication(Node& root, Node& bookmark, const std::string& application) {
    Node list = applicationsOf(bookmark);
    Node a = applicationOf(bookmark, application);
    if (list.valid() && a.valid()) {
        list.erase(a);
    }
    // Tested after the erase: if A and B share a bookmark, dropping A leaves B's element and the
    // bookmark stays; dropping B then empties the list and removes the bookmark.
    if (!list.valid() || !list.beginChildren().valid()) {
        root.erase(bookmark);
    }
}

// The file's bookmarks; null when it is damaged (logged) and, with `fresh`, a new list when
// there is no file.
Document::Ptr load(const String& file, bool fresh) {
    // Checked before parsing, so that a file that is simply not there yet is not logged as
    // damaged.
    if (!fileExists(file.c_str())) {
        if (!fresh) {
            return Document::Ptr();
        }
        Document::Ptr document = Document::create(String(std::string("xbel")));
        Node root = document->rootNode();
        root.appendAttribute(String(std::string("version")), String(std::string("1.0")));
        root.appendAttribute(
            String(std::string("xmlns:bookmark")),
            String(std::string("http://www.freedesktop.org/standards/desktop-bookmarks")));
        root.appendAttribute(
            String(std::string("xmlns:mime")),
            String(std::string("http://www.freedesktop.org/standards/shared-mime-info")));
        return document;
    }
    Document::Ptr document = Document::load(file, false);
    // A file that exists but is not a bookmark list gives null even with `fresh`; otherwise add()
    // would replace it with a new list.
    if (!document || !document->rootNode().valid() ||
        std::string(document->rootNode().name().c_str()) != "xbel") {
        LUMO_LOGF(WARNING, "Recent documents: '%*' is no bookmark file; it is skipped") %
            file.c_str();
        return Document::Ptr();
    }
    return document;
}

bool save(const Document::Ptr& document, const String& file) {
    const std::string path = file.c_str();
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // The data folder may not exist yet for a new user.
        std::string folder;
        // Makes the folders from the top down: "/a/b/f.xbel" gives "/a", then "/a/b". Starting at
        // 1 skips the leading slash. The result of mkdir is ignored because it also fails for
        // folders that already exist.
        for (size_t i = 1; i <= slash; ++i) {
            if (i == slash || path[i] == '/') {
                folder = path.substr(0, i);
                ::mkdir(folder.c_str(), 0700);
            }
        }
    }
    try {
        document->save(file, false, true);
        return true;
    } catch (const xml::XmlException&) {
        LUMO_LOGF(WARNING, "Recent documents: could not write '%*'") % file.c_str();
        return false;
    }
}

}  // namespace

RecentDocuments::RecentDocuments(const String& file, const String& application)
    : _file(file), _application(application) {}

RecentDocuments::String RecentDocuments::userFile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is taken; an empty or relative value falls back to HOME.
    if (data && data[0] == '/') {
        return String(std::string(data) + "/recently-used.xbel");
    }
    const char* home = std::getenv("HOME");
    return String(std::string(home ? home : "") + "/.local/share/recently-used.xbel");
}

std::vector<RecentDocuments::String> RecentDocuments::documents(size_t limit) const {
    std::vector<String> paths;
    const Document::Ptr document = load(_file, false);
    if (!document) {
        return paths;
    }
    for (const Entry& entry : entriesOf(document, _application.c_str())) {
        if (paths.size() >= limit) {
            break;
        }
        const std::string path = pathOf(attribute(entry.bookmark, "href"));
        // Missing files do not use up the limit: with a limit of 2 and the latest of three files
        // gone, the other two are listed.
        if (!path.empty() && fileExists(path)) {
            paths.emplace_back(path);
        }
    }
    return paths;
}

bool RecentDocuments::add(const String& path) {
    const Document::Ptr document = load(_file, true);
    if (!document || path.empty()) {
        return false;
    }
    const std::string uri = uriOf(path.c_str());
    const std::string time = now();
    const std::string application = _application.c_str();
    Node root = document->rootNode();
    Node bookmark;
    // Ends at the first bookmark with this address, which is then refreshed instead of adding a
    // second one.
    for (Node b = root.beginChildren(); b.valid() && !bookmark.valid(); ++b) {
        if (std::string(b.name().c_str()) == "bookmark" && attribute(b, "href") == uri) {
            bookmark = b;
        }
    }
    if (!bookmark.valid()) {
        bookmark = root.appendChild(String(std::string("bookmark")));
        setAttribute(bookmark, "href", uri);
        // Set only on a new bookmark, so the time of the first opening survives later calls.
        setAttribute(bookmark, "added", time);
    }
    setAttribute(bookmark, "modified", time);
    setAttribute(bookmark, "visited", time);
    Node list = applicationsOf(bookmark);
    if (!list.valid()) {
        Node info = childOrNew(bookmark, "info");
        // Appends a metadata element of its own, even if info already has some, because those lack
        // the application list and may belong to another owner.
        Node metadata = info.appendChild(String(std::string("metadata")));
        setAttribute(metadata, "owner", "http://freedesktop.org");
        list = metadata.appendChild(String(std::string(kApplications)));
    }
    Node entry = applicationOf(bookmark, application);
    if (!entry.valid()) {
        entry = list.appendChild(String(std::string(kApplication)));
        setAttribute(entry, "name", application);
        setAttribute(entry, "exec", "'" + application + " %u'");
    }
    const std::string count = attribute(entry, "count");
    // A new entry has no count; atoi turns the empty text into 0, so the first opening stores 1.
    setAttribute(entry, "count", std::to_string(std::atoi(count.c_str()) + 1));
    setAttribute(entry, "modified", time);
    std::vector<Entry> entries = entriesOf(document, application);
    // Runs after the new time is set, so that the sort sees it. The latest come first, so with 101
    // entries only index 100, the oldest, is dropped.
    for (size_t i = kKept; i < entries.size(); ++i) {
        dropApplication(root, entries[i].bookmark, application);
    }
    return save(document, _file);
}

bool RecentDocuments::clear() {
    const Document::Ptr document = load(_file, false);
    // Null stands for both a missing and a damaged file; a missing one has nothing to clear and
    // counts as success.
    if (!document) {
        return !fileExists(_file.c_str());
    }
    Node root = document->rootNode();
    std::vector<Entry> entries = entriesOf(document, _application.c_str());
    for (Entry& entry : entries) {
        dropApplication(root, entry.bookmark, _application.c_str());
    }
    // With no entry of this application the file is not written at all.
    return entries.empty() || save(document, _file);
}

}  // namespace lumo::gui
