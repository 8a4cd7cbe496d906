#pragma once

#include <string>

namespace orvane::https {

// One HTTPS POST. The peer's certificate and host name are always verified (against the
// system's authorities, or `caFile` when given); no cookies are kept; redirects are not
// followed; only https URLs are accepted.
struct PostRequest {
    std::string url;
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    std::string caFile;  // a PEM bundle of trusted authorities instead of the system's
    long timeoutSeconds = 10;
};

struct PostResult {
    bool completed = false;  // an answer came, whatever its status
    long status = 0;         // the HTTP status of the answer
    std::string error;       // why no answer came

    bool succeeded() const { return completed && status >= 200 && status < 300; }
};

// Blocks until the answer, an error or the time-out. Safe to call from any thread.
PostResult post(const PostRequest& request);

// Percent-encoding of a text for a URL's query (RFC 3986 unreserved characters kept).
std::string percentEncode(const std::string& text);

}  // namespace orvane::https
