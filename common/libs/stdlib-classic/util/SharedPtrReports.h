#pragma once

#include <cstddef>
#include <string>

namespace lumo {
namespace util {

// Reports on the registry of shared objects, their shared pointers and the
// stacks at which the pointers were made, written to the log. This build
// registers nothing, so the reports hold only their frame lines.
void print_shared_pointers();
void print_shared_pointer(const void* object);
void print_shared_pointer_traces();
// Counts objects per type; `remember` keeps the table, `printHistory` prints
// every remembered table instead of the current one.
void print_shared_pointer_statistics(bool remember, bool printHistory);

// One stack as text from its frames' names, a null name marking the end: runs
// of boost, standard-library and callable frames collapse into one marker.
std::string sharedPointerStackText(const char* const* names, std::size_t count);

}  // namespace util
}  // namespace lumo
