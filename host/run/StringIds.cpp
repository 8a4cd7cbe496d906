/*
 * Gives strings process-wide numbers and turns the numbers back into strings. One table, locked
 * for each call, serves both directions.
 */
#include "host/run/StringIds.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace orvane::host {
namespace {

constexpr std::uint32_t kFirstId = 0x7F000000;

// A word's index in `words` is its ID minus kFirstId, so words are only appended; removing or
// reordering them would change IDs already given out.
struct StringTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<std::string> words;
};

// Never destroyed: a pool worker may still ask at exit.
StringTable& table() {
    static StringTable* const instance = new StringTable;
    return *instance;
}

}  // namespace

std::uint32_t typeIdOfString(const std::string& word) {
    StringTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto found = t.ids.find(word);
    if (found != t.ids.end()) {
        return found->second;
    }
    const auto id = static_cast<std::uint32_t>(kFirstId + t.words.size());
    t.words.push_back(word);
    t.ids.emplace(word, id);
    return id;
}

std::optional<std::string> stringOfTypeId(std::uint32_t id) {
    StringTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // The lower bound is tested first because the unsigned subtraction would wrap for smaller IDs.
    if (id < kFirstId || id - kFirstId >= t.words.size()) {
        return std::nullopt;
    }
    return t.words[id - kFirstId];
}

}  // namespace orvane::host
