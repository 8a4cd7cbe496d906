#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::gui {

// The application's recent documents, kept where the desktop keeps them for every program:
// the bookmarks of "recently-used.xbel" in the user's data folder. Only the bookmarks that
// name this application are its recent documents; the others are kept as they are when the
// file is written. A file that cannot be read as bookmarks is logged and left alone.
class RecentDocuments {
public:
    using String = text::FastString<char>;

    // At most this many documents are kept for the application; the oldest go first.
    static constexpr size_t kKept = 100;

    RecentDocuments(const String& file, const String& application);

    // "recently-used.xbel" in $XDG_DATA_HOME, or in ~/.local/share without it.
    static String userFile();

    // The documents of the application, the latest first, at most `limit`, and only those
    // whose files exist.
    std::vector<String> documents(size_t limit) const;
    // Notes a document as opened now: its bookmark is made or refreshed. False when the file
    // could not be written (it is then unchanged) or is damaged.
    bool add(const String& path);
    // Takes the application off every bookmark; bookmarks no other application holds go.
    bool clear();

    const String& file() const { return _file; }

private:
    String _file;
    String _application;
};

}  // namespace lumo::gui
