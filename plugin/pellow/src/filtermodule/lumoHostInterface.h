#pragma once

#include <cstdint>

#include "plugin/pellow/src/filtermodule/LumoHost.h"

// A filter's typed view of its host record. Every operation forwards to the record's
// tables and returns the host's status: 0 success, 16 no such parameter (or one of
// another type), 2 when the record serves no host or lacks the service. On a status
// other than 0 the output is left unchanged.
class lumoHostInterface {
public:
    static constexpr int32_t kNoHost = 2;
    static constexpr int32_t kNoParameter = 16;

    explicit lumoHostInterface(_lumoHost* host) : host_(host) {}

    _lumoHost* host() const { return host_; }

    int32_t getIntParameter(const char* name, int32_t* value) const;
    int32_t getDoubleParameter(const char* name, double* value) const;
    int32_t getPointParameter(const char* name, lumoPoint* value) const;
    int32_t getVelmHandleParameter(const char* name, lumoVelmHandle* value) const;
    int32_t setIntParameter(const char* name, int32_t value) const;
    int32_t setColorParameter(const char* name, lumoColor* value) const;
    int32_t setVelmHandleParameter(const char* name, lumoVelmHandle* value) const;
    int32_t setHistogramParameter(const char* name, _lumoHistogram* value) const;

    // Null when the host cannot make the image.
    _lumoImage* imageCreate4Params(int32_t width, int32_t height, lumoColorMode mode,
                                   int32_t bitsPerPixel, lumoRect* rect) const;
    void imageRelease(_lumoImage* image) const;
    int32_t imageGetPixelColor(_lumoImage* image, lumoPoint* point, double radius,
                               lumoColor* color) const;

    // True when the run is being cancelled, also when no host is there to ask. Safe
    // from several threads at once.
    bool checkAbort() const;

private:
    _lumoHost* host_;
};
