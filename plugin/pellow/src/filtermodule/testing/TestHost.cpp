/*
 * Plays the host in tests: it keeps parameters in memory, logs the parameter calls, counts images
 * and can be told to cancel a run or refuse images. The constructor fills the function tables;
 * parameter and abort functions find their object through the record's `self`, while the image
 * functions get no record and use currentHost. Get and Set do the work of the parameter slots on
 * one shared typed store. The log has its own mutex.
 */
#include "plugin/pellow/src/filtermodule/testing/TestHost.h"

#include <algorithm>

#include "plugin/pellow/src/image/ImageCreation.h"
#include "plugin/pellow/src/image/PixelColor.h"

namespace pellow_test {

namespace {

// The image functions take no host record, so the host that made the last image
// table call is found through this; the tests run one host at a time.
std::atomic<TestHost*> currentHost{nullptr};

}  // namespace

// The empty parentheses value-initialise the records, so slots not assigned here stay null and
// lumoHostInterface treats them as missing; getBoolParameter, for one, answers 2.
TestHost::TestHost() : record_(), parameters_(), images_() {
    parameters_.version = 1;
    parameters_.getInt = &GetInt;
    parameters_.setInt = &SetInt;
    parameters_.getDouble = &GetDouble;
    parameters_.setDouble = &SetDouble;
    parameters_.setColor = &SetColor;
    parameters_.getPoint = &GetPoint;
    parameters_.setHistogram = &SetHistogram;
    parameters_.getVelmHandle = &GetVelmHandle;
    parameters_.setVelmHandle = &SetVelmHandle;
    images_.version = 1;
    images_.create4Params = &Create;
    images_.getPixelColor = &lumoImageGetPixelColor;
    images_.release = &Release;
    record_.version = 1;
    record_.self = this;
    record_.id = "LUMO.ZUZ.IN.PS";
    record_.checkAbort = &CheckAbort;
    record_.parameters = &parameters_;
    record_.images = &images_;
    // The host built last takes over the image counts.
    currentHost = this;
}

TestHost::~TestHost() {
    // compare_exchange_strong overwrites its first argument on failure, hence the local copy of
    // `this`. The pointer is cleared only if it still names this host, so destroying an older host
    // leaves a newer one current.
    TestHost* self = this;
    currentHost.compare_exchange_strong(self, nullptr);
}

std::vector<std::string> TestHost::calls() const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    return calls_;
}

void TestHost::clearCalls() {
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.clear();
}

// Matches whole entries, which log() builds as the call, a space and the name, so "getInt" alone
// matches nothing.
int TestHost::countCalls(const std::string& call) const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    return int(std::count(calls_.begin(), calls_.end(), call));
}

// With 3, the first three checks answer 0 and the later ones 1; with 0 the first check already
// aborts, and a negative number turns aborting off. The count restarts on each call.
void TestHost::abortAfter(int64_t checks) {
    checks_ = 0;
    abortAfter_ = checks;
}

TestHost* TestHost::Of(_lumoHost* host) {
    return static_cast<TestHost*>(host->self);
}

void TestHost::log(const char* call, const char* name) {
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.push_back(std::string(call) + " " + name);
}

template <class T>
int32_t TestHost::Get(_lumoHost* host, const char* call, const char* name, T* value) {
    TestHost* self = Of(host);
    if (self == nullptr) {
        return 2;
    }
    // Logged before the lookup, so a read that fails is recorded too.
    self->log(call, name);
    auto it = self->store_.find(name);
    // The stored type must be exactly T: a name set by setInt and read by getDouble answers 16 and
    // leaves `*value` unchanged.
    if (it == self->store_.end() || !std::holds_alternative<T>(it->second)) {
        return 16;
    }
    *value = std::get<T>(it->second);
    return 0;
}

template <class T>
int32_t TestHost::Set(_lumoHost* host, const char* call, const char* name, const T& value) {
    TestHost* self = Of(host);
    if (self == nullptr) {
        return 2;
    }
    self->log(call, name);
    // Replaces the type along with the value, so after setDouble on a name that held an integer,
    // getInt answers 16.
    self->store_[name] = value;
    return 0;
}

int32_t TestHost::GetInt(_lumoHost* host, const char* name, int32_t* value) {
    return Get(host, "getInt", name, value);
}

int32_t TestHost::SetInt(_lumoHost* host, const char* name, int32_t value) {
    return Set(host, "setInt", name, value);
}

int32_t TestHost::GetDouble(_lumoHost* host, const char* name, double* value) {
    return Get(host, "getDouble", name, value);
}

int32_t TestHost::SetDouble(_lumoHost* host, const char* name, double value) {
    return Set(host, "setDouble", name, value);
}

int32_t TestHost::SetColor(_lumoHost* host, const char* name, lumoColor* value) {
    return Set(host, "setColor", name, *value);
}

int32_t TestHost::GetPoint(_lumoHost* host, const char* name, lumoPoint* value) {
    return Get(host, "getPoint", name, value);
}

int32_t TestHost::SetHistogram(_lumoHost* host, const char* name, _lumoHistogram* value) {
    // Copies the bins themselves, so the stored value does not depend on the caller's arrays:
    // three channels of 256 bins become three vectors of 256. At most four channels are copied.
    Histogram copy;
    copy.channels = value->count;
    copy.bins = value->bins;
    for (int c = 0; c < value->count && c < 4; ++c) {
        copy.values.emplace_back(value->values[c], value->values[c] + value->bins);
    }
    return Set(host, "setHistogram", name, copy);
}

int32_t TestHost::GetVelmHandle(_lumoHost* host, const char* name, lumoVelmHandle* value) {
    return Get(host, "getVelmHandle", name, value);
}

int32_t TestHost::SetVelmHandle(_lumoHost* host, const char* name, lumoVelmHandle* value) {
    return Set(host, "setVelmHandle", name, *value);
}

int32_t TestHost::CheckAbort(_lumoHost* host) {
    TestHost* self = Of(host);
    if (self == nullptr) {
        return 1;
    }
    // fetch_add returns the count from before this call, so checks from several threads each get a
    // number of their own.
    const int64_t seen = self->checks_.fetch_add(1);
    const int64_t limit = self->abortAfter_.load();
    return limit >= 0 && seen >= limit ? 1 : 0;
}

_lumoImage* TestHost::Create(int32_t width, int32_t height, lumoColorMode mode,
                             int32_t bitsPerPixel, lumoRect* rect) {
    TestHost* self = currentHost.load();
    // A refusal comes before anything is created or counted, so a test can drive a caller down its
    // null path.
    if (self != nullptr && self->refuseImages_) {
        return nullptr;
    }
    _lumoImage* image = lumoImageCreate4Params(width, height, mode, bitsPerPixel, rect);
    // Only images that were really made are counted. Release lowers liveImages_ again but leaves
    // imagesCreated_ alone.
    if (image != nullptr && self != nullptr) {
        ++self->liveImages_;
        ++self->imagesCreated_;
    }
    return image;
}

void TestHost::Release(_lumoImage* image) {
    TestHost* self = currentHost.load();
    if (image != nullptr && self != nullptr) {
        --self->liveImages_;
    }
    lumoImageRelease(image);
}

}  // namespace pellow_test
