/*
 * Writes the tables of shared objects and the stacks of their pointers to the log, as a listing by
 * age, as stacks counted per type, or as object counts per type. s_objects maps an object's
 * address to its pool of pointers and s_objectInfo maps the same address to type and age; the
 * reports join the two by that key. Each print function holds s_mutex for its whole run, and the
 * helpers that read the tables rely on it.
 */
#include "common/libs/stdlib-classic/util/SharedPtrReports.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/container/HashMap.h"
#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/debug/StackTrace.h"
#include "common/libs/stdlib-classic/debug/UntracedAllocator.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"

#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <typeinfo>
#include <vector>

namespace lumo {
namespace util {

namespace {

// Bounds both the stored stacks and the number of names sharedPointerStackText reads.
const std::size_t kStackDepth = 64;

// A null entry ends a shorter stack; one that fills all 64 slots has no terminator.
struct PointerInfo {
    const void* stack[kStackDepth];
};

struct SharedObjectInfo {
    const std::type_info* type;
    std::uint64_t age;
};

template <typename V>
using PointerTable =
    container::HashMap<const void*, V, container::PointerHasher,
                       container::DefaultValue<const void*>, container::CustomAllocator>;
typedef PointerTable<PointerInfo> PointerPool;

// Stacks counted per type, the types in the order of their records' addresses.
typedef std::map<std::vector<const void*>, std::size_t> StackCounts;
// Types are told apart by the address of their type_info, not by name.
typedef std::map<const std::type_info*, StackCounts> TypeStacks;
// Objects and pointers per type.
typedef std::map<const std::type_info*, std::pair<std::size_t, std::size_t>> CountTable;

thread::Mutex s_mutex;
PointerTable<PointerPool*> s_objects(debug::getUntracedAllocator());
PointerTable<SharedObjectInfo> s_objectInfo(debug::getUntracedAllocator());
// One table for each statistics call made with `remember`, oldest first.
std::list<CountTable> s_countHistory;

const std::string kFrameLine(64, '=');

void frame(const char* line) {
    LUMO_LOG(debug::LOG_DEBUG, "%*") % kFrameLine.c_str();
    LUMO_LOG(debug::LOG_DEBUG, "%*") % line;
    LUMO_LOG(debug::LOG_DEBUG, "%*") % kFrameLine.c_str();
}

// The name must go on after the prefix: "std::move" matches "std::", but "std::" alone does not.
bool startsLonger(const std::string& name, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return name.size() > length && name.compare(0, length, prefix) == 0;
}

std::string stackText(const void* const* stack) {
    std::vector<std::string> names;
    std::vector<const char*> pointers;
    names.reserve(kStackDepth);
    for (std::size_t i = 0; i < kStackDepth && stack[i] != nullptr; ++i) {
        debug::symbol_info_s info;
        debug::getSymbolInfo(const_cast<void*>(stack[i]), &info);
        names.push_back(info.name);
    }
    // The pointers are collected only once `names` is complete, because a vector that reallocates
    // moves its strings and can invalidate their c_str().
    for (const std::string& name : names) {
        pointers.push_back(name.c_str());
    }
    // A null is added only to a stack that ended early: 3 frames give 4 pointers and a closing end
    // marker, 64 frames give 64 pointers and none.
    if (names.size() < kStackDepth) {
        pointers.push_back(nullptr);
    }
    return sharedPointerStackText(pointers.data(), pointers.size());
}

// Adds one count per pointer in the pool, under the object's type and the pointer's whole stack;
// three pointers made at the same stack yield a count of 3. The key covers all 64 slots, so stacks
// are merged only when every slot agrees.
void collectStacks(const void* object, PointerPool* pool, TypeStacks& stacks) {
    PointerTable<SharedObjectInfo>::iterator info = s_objectInfo.find(object);
    LUMO_ASSERT(info != s_objectInfo.end());
    // If execution goes on after the assertion, an object without a type record adds nothing.
    if (info == s_objectInfo.end()) {
        return;
    }
    for (PointerPool::iterator pointer = pool->begin(); pointer != pool->end(); ++pointer) {
        const void* const* stack = pointer->value.stack;
        ++stacks[info->value.type][std::vector<const void*>(stack, stack + kStackDepth)];
    }
}

void printObjectTraces(const TypeStacks& stacks) {
    for (const auto& [type, counts] : stacks) {
        LUMO_LOG(debug::LOG_INFO, "Object type (%*)") % type->name();
        for (const auto& [stack, count] : counts) {
            LUMO_LOG(debug::LOG_INFO, "CNT(%*): %*") % std::to_string(count).c_str() %
                stackText(stack.data()).c_str();
        }
    }
}

// Builds one tab-separated message, with a line of type names first if `header` is set. The
// columns follow `types`, not the table, so rows of different tables line up: with types A and B
// and a table holding two objects of B, the row reads 0, 2. Only the object count is printed, not
// the pointer count beside it.
void printObjectCounts(const CountTable& table, const std::vector<const std::type_info*>& types,
                       bool header) {
    std::string text;
    if (header) {
        for (std::size_t i = 0; i < types.size(); ++i) {
            text += (i ? "\t" : "") + std::string(types[i]->name());
        }
        text += "\n";
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto found = table.find(types[i]);
        text += (i ? "\t" : "") + std::to_string(found == table.end() ? 0 : found->second.first);
    }
    LUMO_LOG(debug::LOG_DEBUG, "%*") % text.c_str();
}

// The map removes duplicates and fixes the column order: tables with {A} and {A, B} give two
// types, not three.
std::vector<const std::type_info*> typesOf(const std::list<CountTable>& tables) {
    std::map<const std::type_info*, bool> all;
    for (const CountTable& table : tables) {
        for (const auto& entry : table) {
            all[entry.first] = true;
        }
    }
    std::vector<const std::type_info*> types;
    for (const auto& entry : all) {
        types.push_back(entry.first);
    }
    return types;
}

}  // namespace

// The first frame of a kind writes its marker and later ones only " ...", so "std::a", "std::b",
// "foo" become " <- std::stuff ... <- foo". Only an ordinary frame clears the flags. A different
// collapsed kind does not: std, boost, std gives " <- std::stuff <- boost::stuff ...".
std::string sharedPointerStackText(const char* const* names, std::size_t count) {
    std::string text;
    bool inBoost = false;
    bool inStd = false;
    bool inCallable = false;
    for (std::size_t i = 0; i < count && i < kStackDepth; ++i) {
        if (names[i] == nullptr) {
            text += " <- End or unknown";
            break;
        }
        const std::string name = names[i];
        if (startsLonger(name, "boost::")) {
            text += inBoost ? " ..." : " <- boost::stuff";
            inBoost = true;
        } else if (startsLonger(name, "std::")) {
            text += inStd ? " ..." : " <- std::stuff";
            inStd = true;
        } else if (startsLonger(name, "lumo::util::Function") ||
                   startsLonger(name, "lumo::util::func") ||
                   startsLonger(name, "lumo::util::bind")) {
            text += inCallable ? " ..." : " <- lumo::util::Function::stuff";
            inCallable = true;
        } else {
            text += " <- " + name;
            inBoost = inStd = inCallable = false;
        }
    }
    return text;
}

void print_shared_pointers() {
    thread::ScopedLock<thread::Mutex> lock(s_mutex);
    frame("==  lumo::util::print_shared_pointers start           ");
    LUMO_LOG(debug::LOG_INFO, "All currently shared objects:");
    // Regroups the objects so that they print in ascending age, which the hash table's order does
    // not give. An object without an info record goes under age 0 and later prints as "unknown".
    std::map<std::uint64_t, std::vector<std::pair<const void*, PointerPool*>>> byAge;
    for (auto object = s_objects.begin(); object != s_objects.end(); ++object) {
        auto info = s_objectInfo.find(object->key);
        const std::uint64_t age = info != s_objectInfo.end() ? info->value.age : 0;
        byAge[age].push_back({object->key, object->value});
    }
    for (const auto& [age, objects] : byAge) {
        LUMO_LOG(debug::LOG_INFO, "Age: %*") % std::to_string(age).c_str();
        for (const auto& [object, pool] : objects) {
            // Objects with no pointers are left out, though the line for their age has already
            // been written.
            if (pool->size() == 0) {
                continue;
            }
            auto info = s_objectInfo.find(object);
            const char* type = info != s_objectInfo.end() ? info->value.type->name() : "unknown";
            LUMO_LOG(debug::LOG_INFO, "Object @%* (%*)") %
                std::to_string(reinterpret_cast<std::uintptr_t>(object)).c_str() % type;
            for (auto pointer = pool->begin(); pointer != pool->end(); ++pointer) {
                LUMO_LOG(debug::LOG_TRACE, "%*") % stackText(pointer->value.stack).c_str();
            }
        }
    }
    frame("==  lumo::util::print_shared_pointers end                        ");
}

// The address serves only as a lookup key and is never dereferenced; one that is not in the table
// ends the call without output.
void print_shared_pointer(const void* object) {
    thread::ScopedLock<thread::Mutex> lock(s_mutex);
    auto found = s_objects.find(object);
    if (found == s_objects.end()) {
        return;
    }
    TypeStacks stacks;
    collectStacks(object, found->value, stacks);
    printObjectTraces(stacks);
}

void print_shared_pointer_traces() {
    thread::ScopedLock<thread::Mutex> lock(s_mutex);
    frame("==  lumo::util::print_shared_pointer_traces start                ");
    TypeStacks stacks;
    for (auto object = s_objects.begin(); object != s_objects.end(); ++object) {
        // All objects feed one table, so pointers to different objects of the same type that share
        // a stack are counted together.
        collectStacks(object->key, object->value, stacks);
    }
    printObjectTraces(stacks);
    frame("==  lumo::util::print_shared_pointer_traces end                  ");
}

void print_shared_pointer_statistics(bool remember, bool printHistory) {
    thread::ScopedLock<thread::Mutex> lock(s_mutex);
    frame("==  lumo::util::print_shared_pointer_statistics start            ");
    CountTable current;
    for (auto object = s_objects.begin(); object != s_objects.end(); ++object) {
        auto itInfo = s_objectInfo.find(object->key);
        LUMO_ASSERT(itInfo != s_objectInfo.end());
        if (itInfo == s_objectInfo.end()) {
            continue;
        }
        // `first` counts objects and `second` their pointers; a new entry starts with both at
        // zero.
        auto& counts = current[itInfo->value.type];
        counts.first += 1;
        counts.second += object->value->size();
    }
    // Storing comes before printing, so a call with both flags set includes the current table as
    // the last row.
    if (remember) {
        s_countHistory.push_back(current);
    }
    if (printHistory) {
        // The types come from the whole history, so the single header above the first row fits
        // every later one.
        const std::vector<const std::type_info*> types = typesOf(s_countHistory);
        bool header = true;
        for (const CountTable& table : s_countHistory) {
            printObjectCounts(table, types, header);
            header = false;
        }
    } else {
        printObjectCounts(current, typesOf({current}), true);
    }
    frame("==  lumo::util::print_shared_pointer_statistics end              ");
}

}  // namespace util
}  // namespace lumo
