#include "common/libs/stdlib/util/SingletonRegistry.h"

#include <algorithm>

#include "common/libs/stdlib/debug/DebugLogger.h"
#include "common/libs/stdlib/debug/LogChannel.h"
#include "common/libs/stdlib/debug/Report.h"

namespace lumo::util {

namespace {

LogChannel& stopChannel() {
    static LogChannel s_channel("singleton.stop");
    return s_channel;
}

}  // namespace

SingletonRegistry::SingletonRegistry() {
    static LogChannel s_startChannel("singleton.start");
    if (s_startChannel.enabled()) {
        consolePrintf("SingletonRegistry start");
    }
}

SingletonRegistry* SingletonRegistry::getInstance() {
    static SingletonRegistry s_registry;
    return &s_registry;
}

void SingletonRegistry::registerSingleton(SingletonRecord* record) {
    _records.push_back(record);
}

void SingletonRegistry::unregisterSingleton(SingletonRecord* record) {
    const auto found = std::find(_records.rbegin(), _records.rend(), record);
    if (found == _records.rend()) {
        LUMO_FAIL("false");
        return;
    }
    _records.erase(std::next(found).base());
}

void SingletonRegistry::releaseAfter(SingletonRecord* record, SingletonRecord* other) {
    const auto recordAt = std::find(_records.begin(), _records.end(), record);
    const auto otherAt = std::find(_records.begin(), _records.end(), other);
    if (recordAt == _records.end() || otherAt == _records.end() || record == other) {
        LUMO_FAIL("record and other registered");
        return;
    }
    if (recordAt > otherAt) {
        return;
    }
    // Rotating [record, other] one place to the front puts record directly behind other.
    std::rotate(recordAt, recordAt + 1, otherAt + 1);
}

void SingletonRegistry::releaseAllSingletons() {
    LogChannel& channel = stopChannel();
    if (channel.enabled()) {
        consolePrintf("releaseAllSingletons begin");
    }
    while (!_records.empty()) {
        const size_t size = _records.size();
        if (channel.enabled()) {
            consolePrintf("releaseAllSingletons size=%d", static_cast<int>(size));
        }
        SingletonRecord* last = _records.back();
        if (last && last->release) {
            last->release();
        }
        if (_records.size() >= size) {
            LUMO_FAIL("false");
            _records.pop_back();
        }
    }
    if (channel.enabled()) {
        consolePrintf("releaseAllSingletons end");
    }
}

}  // namespace lumo::util
