#pragma once

namespace lumo {
namespace imaging {

// Marks the calling thread as doing the work of a tile request (running a request's task or
// one of its jobs) for the scope's life. A synchronous request made from there cannot wait for
// the shared request queue, which is busy with the very request it serves.
class RequestNestingScope {
public:
    RequestNestingScope();
    ~RequestNestingScope();
    RequestNestingScope(const RequestNestingScope&) = delete;
    RequestNestingScope& operator=(const RequestNestingScope&) = delete;

    static bool active();
};

}  // namespace imaging
}  // namespace lumo
