#pragma once

#include <string>
#include <vector>

namespace lumo::gui {

inline constexpr const char* kPlainTextMimeType = "text/plain";
inline constexpr const char* kUriListMimeType = "text/uri-list";

// A file list as "text/uri-list": one percent-encoded "file://" URI per line, lines ended by
// CR LF. Every byte outside the unreserved characters and "/" is encoded, so names with
// newlines, spaces or bytes that are not UTF-8 survive.
std::string encodeUriList(const std::vector<std::string>& paths);
// The paths of a "text/uri-list": comment lines ("#") and empty lines are skipped, "file:" URIs
// with an empty or "localhost" host are decoded; other URIs are skipped.
std::vector<std::string> decodeUriList(const std::string& text);
// The value of a hexadecimal digit of either case, -1 for any other character.
int hexDigitValue(char c);

}  // namespace lumo::gui
