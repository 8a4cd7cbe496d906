/*
 * Logs which shared objects exist, who holds them and how their numbers develop over time. The
 * tables are keyed by object address: one leads to the pool of holders with their call stacks,
 * another to the object's type and age. Each report takes the registry's mutex for its whole run,
 * gathers what it needs into ordered maps and then logs it between two banner frames, except for
 * the single-object report, which has no banners. The helpers in the unnamed namespace take no
 * lock themselves and count on the caller holding it.
 */
#include "common/libs/stdlib/util/SharedPtrRegistry.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "common/libs/stdlib/container/HashMap.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/StackTrace.h"
#include "common/libs/stdlib/debug/UntracedAllocator.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::util {

namespace {

template <class V>
using AddressMap =
    container::HashMap<const void*, V, container::PointerHasher,
                       container::DefaultValue<const void*>, container::CustomAllocator>;

// `age` is both the sort key and the group key of `print_shared_pointers`; objects with equal ages
// are listed together.
struct SharedObjectInfo {
    const std::type_info* type;
    uint64_t age;
};

using PointerPool = AddressMap<PointerInfo>;

// Object counts per type name, and the handles that hold them.
struct CountSnapshot {
    std::map<std::string, uint64_t> objects;
    std::map<std::string, uint64_t> handles;
};

// `s_mutex` guards all the other members. An address in `s_objects` is expected in `s_objectInfo`
// too; the reports raise LUMO_FAIL for one that is not and go on without it.
struct Registry {
    thread::Mutex s_mutex;
    AddressMap<PointerPool*> s_objects{0, debug::getUntracedAllocator()};
    AddressMap<const void*> s_sharedPtrs{0, debug::getUntracedAllocator()};
    AddressMap<SharedObjectInfo> s_objectInfo{0, debug::getUntracedAllocator()};
    std::vector<CountSnapshot> s_countHistory;
};

// Never destroyed: pool workers may still report shared objects while the
// process's static objects are being destroyed at exit.
Registry& registry() {
    // Initialisation of a local static is thread-safe, so concurrent first callers get the same
    // Registry.
    static Registry* const s_registry = new Registry;
    return *s_registry;
}

const char* const kEquals = "================================================================";

void logFrame(const char* banner) {
    LUMO_LOGF(DEBUG, "%*") % kEquals;
    LUMO_LOGF(DEBUG, "%*") % banner;
    LUMO_LOGF(DEBUG, "%*") % kEquals;
}

// Holders per type name, then per formatted stack, for the objects given.
using TraceCounts = std::map<std::string, std::map<std::string, uint64_t>>;

// Adds one object's holders to `counts`. Calls for several objects may share the same `counts`, in
// which case objects of one type are merged. The caller must hold `s_mutex`.
void collectTraces(Registry& r, const void* object, PointerPool& pool, TraceCounts& counts) {
    AddressMap<SharedObjectInfo>::iterator info = r.s_objectInfo.find(object);
    if (info == r.s_objectInfo.end()) {
        LUMO_FAIL("info != s_objectInfo.end()");
        return;
    }
    std::map<std::string, uint64_t>& stacks = counts[info->value.type->name()];
    for (PointerPool::iterator holder = pool.begin(); holder != pool.end(); ++holder) {
        // The formatted stack is the key, so holders created along the same path collapse into one
        // entry: three of them show up as CNT(3).
        ++stacks[print_stacktrace(holder->value)];
    }
}

void logTraces(const TraceCounts& counts) {
    for (const auto& type : counts) {
        LUMO_LOGF(INFO, "Object type (%*)") % type.first.c_str();
        for (const auto& stack : type.second) {
            LUMO_LOGF(INFO, "CNT(%*): %*") % stack.second % stack.first.c_str();
        }
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The tab goes in front of every part but the first, so "3" and "0" give "3\t0" with none
        // trailing.
        text += (i ? "\t" : "") + parts[i];
    }
    return text;
}

// One DEBUG message: the type names as a header when wanted, then the object counts, both
// over the given names.
void logSnapshot(const CountSnapshot& snapshot, const std::set<std::string>& names, bool header) {
    std::vector<std::string> counts;
    for (const std::string& name : names) {
        const auto found = snapshot.objects.find(name);
        // A type absent from this snapshot still gets a column, filled with 0. With names A and B
        // and a snapshot holding only four B objects the line is "0\t4", which keeps the rows of a
        // history aligned.
        counts.push_back(std::to_string(found == snapshot.objects.end() ? 0 : found->second));
    }
    const std::string text =
        (header ? joined(std::vector<std::string>(names.begin(), names.end())) + "\n" : "") +
        joined(counts);
    LUMO_LOGF(DEBUG, "%*") % text.c_str();
}

// The shortened kinds of frames; a second frame of a kind in a row shows as " ...".
enum FrameKind { kOrdinary = -1, kBoost, kStd, kCallable };

// `rfind` with position 0 can match only at the start, so this is a prefix test: "std::sort"
// counts as kStd, while "void std::sort" is ordinary. `name` must not be null.
FrameKind frameKind(const char* name) {
    const std::string text(name);
    if (text.rfind("boost::", 0) == 0) {
        return kBoost;
    }
    if (text.rfind("std::", 0) == 0) {
        return kStd;
    }
    if (text.rfind("lumo::util::Function", 0) == 0 || text.rfind("lumo::util::func", 0) == 0 ||
        text.rfind("lumo::util::bind", 0) == 0) {
        return kCallable;
    }
    return kOrdinary;
}

}  // namespace

void register_shared_ptr(const void*, const void*, const std::type_info&) {}

void unregister_shared_ptr(const void*, const void*) {}

std::string print_stacktrace(const PointerInfo& info) {
    // Indexed by FrameKind, as is `seen`, so the order must follow the enum; kOrdinary is -1 and
    // must never be used as an index.
    static const char* const kShortened[] = {" <- boost::stuff", " <- std::stuff",
                                             " <- lumo::util::Function::stuff"};
    std::string text;
    bool seen[3] = {false, false, false};
    for (void* frame : info.stack) {
        // The first null frame ends the stack; whatever follows it in the array is ignored.
        if (!frame) {
            text += " <- End or unknown";
            break;
        }
        debug::symbol_info_s symbol;
        debug::getSymbolInfo(frame, &symbol);
        const FrameKind kind = frameKind(symbol.name);
        if (kind == kOrdinary) {
            text += std::string(" <- ") + symbol.name + "\n";
            // Only an ordinary frame starts the shortening afresh; a different shortened kind does
            // not. The frames std, boost, std, f, std become " <- std::stuff <- boost::stuff ...
            // <- f", a line break, and " <- std::stuff".
            seen[kBoost] = seen[kStd] = seen[kCallable] = false;
        } else {
            text += seen[kind] ? " ..." : kShortened[kind];
            seen[kind] = true;
        }
    }
    return text;
}

void print_shared_pointers() {
    Registry& r = registry();
    thread::ScopedLock<thread::Mutex> lock(r.s_mutex);
    logFrame("==  lumo::util::print_shared_pointers start           ");
    LUMO_LOGF(INFO, "All currently shared objects:");
    // The hash map has no useful order, so objects are regrouped in a map that yields the lowest
    // age first.
    std::map<uint64_t, std::vector<const void*>> byAge;
    for (auto it = r.s_objectInfo.begin(); it != r.s_objectInfo.end(); ++it) {
        byAge[it->value.age].push_back(it->key);
    }
    for (const auto& age : byAge) {
        LUMO_LOGF(INFO, "Age: %*") % age.first;
        for (const void* object : age.second) {
            AddressMap<PointerPool*>::iterator pool = r.s_objects.find(object);
            // Objects without holders are left out, though the heading of their age has already
            // been logged.
            if (pool == r.s_objects.end() || pool->value->empty()) {
                continue;
            }
            // The second lookup needs no check against end(): `object` was taken from
            // `s_objectInfo` and the lock has been held since.
            LUMO_LOGF(INFO, "Object @%* (%*)") % uint64_t(reinterpret_cast<uintptr_t>(object)) %
                r.s_objectInfo.find(object)->value.type->name();
            for (PointerPool::iterator holder = pool->value->begin(); holder != pool->value->end();
                 ++holder) {
                // Stacks go out at TRACE while the object lines use INFO, so the log level can
                // hide the stacks alone.
                LUMO_LOGF(TRACE, "%*") % print_stacktrace(holder->value).c_str();
            }
        }
    }
    logFrame("==  lumo::util::print_shared_pointers end                        ");
}

void print_shared_pointer(const void* object) {
    Registry& r = registry();
    thread::ScopedLock<thread::Mutex> lock(r.s_mutex);
    AddressMap<PointerPool*>::iterator pool = r.s_objects.find(object);
    // An address that is not in the table logs nothing at all.
    if (pool == r.s_objects.end()) {
        return;
    }
    TraceCounts counts;
    collectTraces(r, object, *pool->value, counts);
    logTraces(counts);
}

void print_shared_pointer_traces() {
    Registry& r = registry();
    thread::ScopedLock<thread::Mutex> lock(r.s_mutex);
    logFrame("==  lumo::util::print_shared_pointer_traces start                ");
    // One set of counts spans all objects, so the output shows totals per type and stack instead
    // of one section per object.
    TraceCounts counts;
    for (auto it = r.s_objects.begin(); it != r.s_objects.end(); ++it) {
        collectTraces(r, it->key, *it->value, counts);
    }
    logTraces(counts);
    logFrame("==  lumo::util::print_shared_pointer_traces end                  ");
}

// Counts objects per type and logs one line per snapshot. `record` keeps the current counts for
// later calls; `history` shows the kept snapshots in place of the current one.
void print_shared_pointer_statistics(bool record, bool history) {
    Registry& r = registry();
    thread::ScopedLock<thread::Mutex> lock(r.s_mutex);
    logFrame("==  lumo::util::print_shared_pointer_statistics start            ");
    CountSnapshot current;
    for (auto it = r.s_objects.begin(); it != r.s_objects.end(); ++it) {
        AddressMap<SharedObjectInfo>::iterator itInfo = r.s_objectInfo.find(it->key);
        if (itInfo == r.s_objectInfo.end()) {
            LUMO_FAIL("itInfo != s_objectInfo.end()");
            continue;
        }
        const std::string name = itInfo->value.type->name();
        ++current.objects[name];
        // Sums the pool sizes: two objects of a type with 3 and 2 holders give 2 objects and 5
        // handles.
        current.handles[name] += it->value->size();
    }
    // Recording comes before the choice below, so with both flags set the current counts appear as
    // the last row; with `history` alone they do not appear.
    if (record) {
        r.s_countHistory.push_back(current);
    }
    const std::vector<CountSnapshot> shown =
        history ? r.s_countHistory : std::vector<CountSnapshot>{current};
    // The columns are the union over all rows shown. Snapshots {A: 2} and {A: 1, B: 3} give the
    // header "A\tB" and the rows "2\t0" and "1\t3".
    std::set<std::string> names;
    for (const CountSnapshot& snapshot : shown) {
        for (const auto& type : snapshot.objects) {
            names.insert(type.first);
        }
    }
    if (!names.empty()) {
        for (size_t i = 0; i < shown.size(); ++i) {
            // Only the first row carries the header, which holds for the others because they share
            // `names`.
            logSnapshot(shown[i], names, i == 0);
        }
    }
    logFrame("==  lumo::util::print_shared_pointer_statistics end              ");
}

}  // namespace lumo::util
