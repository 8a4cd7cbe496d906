#pragma once

#include <string>
#include <typeinfo>

// A debugging registry of shared objects: which objects are shared, by which handles, made
// where, and how many objects of each type live. Its reports go to the log. The registration
// hooks are empty and no handle calls them, so the registry stays empty and every report
// prints only its frame lines.

namespace lumo::util {

constexpr int kSharedPtrStackDepth = 64;

// The call stack where a handle was made; entries past the deepest frame are null.
struct PointerInfo {
    void* stack[kSharedPtrStackDepth];
};

void register_shared_ptr(const void* handle, const void* object, const std::type_info& type);
void unregister_shared_ptr(const void* handle, const void* object);

// Every shared object by age, with the stacks of its holders.
void print_shared_pointers();
// The holders of one object grouped by stack; nothing for an object the registry lacks.
void print_shared_pointer(const void* object);
// Per type, every distinct stack that made holders and how many.
void print_shared_pointer_traces();
// Objects per type; `record` keeps the snapshot, `history` prints every kept one.
void print_shared_pointer_statistics(bool record, bool history);

// The stack as one text: " <- name" and a line break per frame, runs of boost::, std:: and
// lumo::util callable frames shortened, " <- End or unknown" at the first null frame.
std::string print_stacktrace(const PointerInfo& info);

}  // namespace lumo::util
