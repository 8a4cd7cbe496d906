#pragma once

#include <cstdint>

#include "plugin/pellow/src/filtermodule/LumoHost.h"

// A filter's typed view of its host record. Every operation forwards to the record's
// tables and returns the host's status: 0 success, 16 no such parameter (or one of
// another type), 2 when the record serves no host or lacks the service (null or 0 for
// services that answer a pointer or a count). On a status other than 0 the output is left
// unchanged.
class lumoHostInterface {
public:
    static constexpr int32_t kNoHost = 2;
    static constexpr int32_t kNoParameter = 16;

    explicit lumoHostInterface(_lumoHost* host) : host_(host) {}

    _lumoHost* host() const { return host_; }

    int32_t getIntParameter(const char* name, int32_t* value) const;
    int32_t setIntParameter(const char* name, int32_t value) const;
    int32_t getDoubleParameter(const char* name, double* value) const;
    int32_t setDoubleParameter(const char* name, double value) const;
    // The host's integer as a truth value, written only when the host answers 0.
    int32_t getBoolParameter(const char* name, bool* value) const;
    int32_t setBoolParameter(const char* name, bool value) const;
    int32_t getColorParameter(const char* name, lumoColor* value) const;
    int32_t setColorParameter(const char* name, lumoColor* value) const;
    int32_t getPointParameter(const char* name, lumoPoint* value) const;
    int32_t setPointParameter(const char* name, lumoPoint* value) const;
    int32_t getCurveParameter(const char* name, _lumoCurve* value) const;
    int32_t setCurveParameter(const char* name, _lumoCurve* value) const;
    int32_t getHistogramParameter(const char* name, _lumoHistogram* value) const;
    int32_t setHistogramParameter(const char* name, _lumoHistogram* value) const;
    int32_t getLUTParameter(const char* name, lumoLUT* value) const;
    int32_t setLUTParameter(const char* name, lumoLUT* value) const;
    int32_t getBitmapHandleParameter(const char* name, const _lumoBitmapHandle** value) const;
    int32_t setBitmapHandleParameter(const char* name, const _lumoBitmapHandle* value) const;
    int32_t getStringParameter(const char* name, const char** value) const;
    int32_t setStringParameter(const char* name, const char* value) const;
    int32_t getVelmHandleParameter(const char* name, lumoVelmHandle* value) const;
    int32_t setVelmHandleParameter(const char* name, lumoVelmHandle* value) const;
    int32_t getBinaryParameter(const char* name, const unsigned char** data,
                               unsigned long* size) const;
    int32_t setBinaryParameter(const char* name, const unsigned char* data,
                               unsigned long size) const;
    int32_t getImageInfoData(lumoImageInfo* info) const;
    int32_t getStringArrayParameter(const char* name, lumoStringArray* value) const;
    int32_t setStringArrayParameter(const char* name, lumoStringArray* value) const;
    // 2 from a host that keeps the slot empty.
    int32_t removeParameter(const char* name) const;

    // File services; a closed handle (-1) answers -1 without asking the host.
    int32_t open(const char* path, lumoAccessMode mode) const;
    int32_t close(int32_t handle) const;
    int32_t read(void* buffer, int32_t size, int32_t count, int32_t handle) const;
    int32_t write(const void* buffer, int32_t size, int32_t count, int32_t handle) const;
    int32_t seek(int32_t handle, long offset, int32_t origin) const;
    int32_t tell(int32_t handle) const;
    bool getFreeSpace(const char* path, double* space) const;
    bool getTempDirectory(char* buffer, int32_t size) const;

    // Null when the host cannot make the image.
    _lumoImage* imageCreate4Params(int32_t width, int32_t height, lumoColorMode mode,
                                   int32_t bitsPerPixel, lumoRect* rect) const;
    _lumoImage* imageCreate4Image(_lumoImage* like, lumoRect* rect) const;
    void imageRelease(_lumoImage* image) const;
    int32_t imageGetPixelColor(_lumoImage* image, lumoPoint* point, double radius,
                               lumoColor* color) const;
    _lumoHistogram* imageGetHistogram(_lumoImage* image) const;
    _lumoHistogram* imageGetLchHistogram(_lumoImage* image, _lumoIccProfile* profile) const;
    int32_t imageRealBlur(_lumoImage* source, _lumoImage* destination, double radius,
                          lumoRect* rect) const;
    int32_t imageLinearBlur(_lumoImage* source, _lumoImage* destination, double radius,
                            lumoRect* rect) const;
    int32_t imageHighPass(_lumoImage* source, _lumoImage* destination, double radius,
                          lumoRect* rect) const;
    int32_t imageMedian(_lumoImage* source, _lumoImage* destination, int32_t radius, lumoRect* rect,
                        int32_t mode) const;
    int32_t imageMixer(_lumoImage* a, _lumoImage* b, _lumoImage* c, lumoRect* rect, int32_t mode,
                       int32_t channels, double x, double y, double z) const;
    int32_t imageRotate(_lumoImage* source, _lumoImage* destination, double angle,
                        lumoInterpolationMode mode, lumoRect* rect) const;
    int32_t imageScale(_lumoImage* source, _lumoImage* destination, double x, double y,
                       lumoInterpolationMode mode, lumoRect* rect) const;
    int32_t imageFlip(_lumoImage* source, _lumoImage* destination, lumoFlipMode mode,
                      lumoRect* rect) const;
    int32_t imageRotationFilterBounds(lumoSize* a, lumoSize* b, lumoRect* c, lumoRect* d,
                                      double angle, lumoInterpolationMode mode) const;
    int32_t imageScalingFilterBounds(lumoSize* a, lumoRect* b, lumoRect* c, double x, double y,
                                     lumoInterpolationMode mode) const;
    int32_t imageFlippingFilterBounds(lumoSize* a, lumoRect* b, lumoRect* c,
                                      lumoFlipMode mode) const;
    int32_t imageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect, lumoPoint* point,
                      int32_t channelMask) const;
    // To the rectangle's own position.
    int32_t imageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                      int32_t channelMask) const;

    _lumoIccProfile* getOriginalProfile() const;
    _lumoIccProfile* getWorkingProfile() const;

    // True when the run is being cancelled, also when no host is there to ask. Safe
    // from several threads at once.
    bool checkAbort() const;

private:
    _lumoHost* host_;
};
