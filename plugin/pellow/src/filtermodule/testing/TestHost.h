#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "plugin/pellow/src/filtermodule/LumoHost.h"

namespace pellow_test {

// A host record over an in-memory parameter store, keyed by the filter's own names.
// It records every parameter call, serves images through the image library and
// counts the images still alive, and can be told to report an abort after a given
// number of checks or to refuse new images.
class TestHost {
public:
    struct Histogram {
        int32_t channels = 0;
        int32_t bins = 0;
        std::vector<std::vector<double>> values;
    };
    using Value = std::variant<int32_t, double, lumoPoint, lumoColor, lumoVelmHandle, Histogram>;

    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    _lumoHost* record() { return &record_; }

    void set(const std::string& name, Value value) { store_[name] = std::move(value); }
    void erase(const std::string& name) { store_.erase(name); }
    bool has(const std::string& name) const { return store_.count(name) != 0; }
    // The stored value; throws std::bad_variant_access or std::out_of_range when the
    // name holds another type or nothing.
    template <class T>
    const T& get(const std::string& name) const {
        return std::get<T>(store_.at(name));
    }

    // "getInt HandleCount", "setColor UserColor[0]", ... in call order.
    std::vector<std::string> calls() const;
    void clearCalls();
    int countCalls(const std::string& call) const;

    // The record then answers as a host that has gone: parameter calls give 2 and
    // the abort check reports a cancelled run.
    void detach() { record_.self = nullptr; }
    // Checks after the first `checks` report an abort; negative never.
    void abortAfter(int64_t checks);
    int64_t abortChecks() const { return checks_.load(); }
    void refuseImages(bool refuse) { refuseImages_ = refuse; }
    int liveImages() const { return liveImages_.load(); }
    int imagesCreated() const { return imagesCreated_.load(); }

private:
    static TestHost* Of(_lumoHost* host);
    template <class T>
    static int32_t Get(_lumoHost* host, const char* call, const char* name, T* value);
    template <class T>
    static int32_t Set(_lumoHost* host, const char* call, const char* name, const T& value);
    void log(const char* call, const char* name);

    static int32_t GetInt(_lumoHost* host, const char* name, int32_t* value);
    static int32_t SetInt(_lumoHost* host, const char* name, int32_t value);
    static int32_t GetDouble(_lumoHost* host, const char* name, double* value);
    static int32_t SetDouble(_lumoHost* host, const char* name, double value);
    static int32_t SetColor(_lumoHost* host, const char* name, lumoColor* value);
    static int32_t GetPoint(_lumoHost* host, const char* name, lumoPoint* value);
    static int32_t SetHistogram(_lumoHost* host, const char* name, _lumoHistogram* value);
    static int32_t GetVelmHandle(_lumoHost* host, const char* name, lumoVelmHandle* value);
    static int32_t SetVelmHandle(_lumoHost* host, const char* name, lumoVelmHandle* value);
    static int32_t CheckAbort(_lumoHost* host);
    static _lumoImage* Create(int32_t width, int32_t height, lumoColorMode mode,
                              int32_t bitsPerPixel, lumoRect* rect);
    static void Release(_lumoImage* image);

    _lumoHost record_;
    lumoParameterMethods parameters_;
    lumoImageMethods images_;
    std::map<std::string, Value> store_;
    mutable std::mutex callsMutex_;
    std::vector<std::string> calls_;
    std::atomic<int64_t> checks_{0};
    std::atomic<int64_t> abortAfter_{-1};
    bool refuseImages_ = false;
    std::atomic<int> liveImages_{0};
    std::atomic<int> imagesCreated_{0};
};

}  // namespace pellow_test
