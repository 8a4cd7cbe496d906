#pragma once

#include <vector>

#include "common/libs/stdlib/util/Function.h"

namespace lumo::util {

// What the registry keeps of one singleton: its release function frees the singleton and
// unregisters the record.
struct SingletonRecord {
    const char* name;
    Function0<void> release;
};

// The process-wide list of singletons to release at shutdown, last registered first. The list is
// not locked: registration and release happen on the thread that builds and tears down the
// application.
class SingletonRegistry {
public:
    static SingletonRegistry* getInstance();

    void registerSingleton(SingletonRecord* record);
    // Removes the last entry of the record; an unknown record is reported and changes nothing.
    void unregisterSingleton(SingletonRecord* record);
    // Makes `record` go before `other`: moves it directly behind `other` unless it already stands
    // behind it. An unregistered record is reported and changes nothing.
    void releaseAfter(SingletonRecord* record, SingletonRecord* other);
    bool existSingletons() const { return !_records.empty(); }
    // Releases from the end of the list until it is empty; a release function that leaves its
    // record in place is reported and its entry dropped.
    void releaseAllSingletons();

    // The entries in release order reversed (as registered), for diagnostics.
    const std::vector<SingletonRecord*>& records() const { return _records; }

private:
    SingletonRegistry();

    std::vector<SingletonRecord*> _records;
};

}  // namespace lumo::util
