#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "plugin/pellow/ipmmodule/tests/NeutralSettings.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/filtermodule/testing/TestHost.h"
#include "plugin/pellow/src/image/PixelCursors.h"
#include "plugin/pellow/src/image/tests/TestImages.h"

namespace tolvar_test {

using pellow_test::TestHost;

// Sample c of pixel (x, y) of a float image, and its setter.
inline float FloatSample(const pellow_test::ImagePtr& image, int x, int y, int c) {
    float v;
    std::memcpy(&v, pellow_test::SampleAt(image, x, y, c), 4);
    return v;
}

inline void SetFloatSample(const pellow_test::ImagePtr& image, int x, int y, int c, float v) {
    std::memcpy(pellow_test::SampleAt(image, x, y, c), &v, 4);
}

inline lumoVelmHandle ControlPoint(int x, int y, float size = 50) {
    lumoVelmHandle h{};
    h.active = 1;
    h.handle.x = x;
    h.handle.y = y;
    h.handle.size = size;
    return h;
}

// A filter over a recording host whose global sliders and mutes are neutral.
class TolvarTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetNeutralSettings(host);
        filter = std::make_unique<zuzTolvar>(host.record());
    }

    void setPoints(const std::vector<lumoVelmHandle>& points) {
        host.set("HandleCount", int32_t(points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            host.set("Handle[" + std::to_string(i) + "]", points[i]);
            host.set("Handle[" + std::to_string(i) + "].Structure", 0.0);
            host.set("Handle[" + std::to_string(i) + "].Shadow", 0.0);
        }
    }

    int32_t prefilterType(int width, int height, ZUZ_CALL_GETPREFILTERTYPE* out = nullptr) {
        ZUZ_CALL_GETPREFILTERTYPE call{};
        call.imageWidth = width;
        call.imageHeight = height;
        const int32_t status = filter->GetPrefilterType(&call);
        if (out != nullptr) {
            *out = call;
        }
        return status;
    }

    // The whole pre-filter cycle over `image`: the whole-image pass, then the pass
    // over the control points, which reads every parameter.
    int32_t readParameters(_lumoImage* image) {
        prefilterType(image->size.width, image->size.height);
        ZUZ_CALL_PREFILTER pass{};
        pass.image = image;
        pass.scale = 1;
        pass.flags = zuzPassFirst | zuzPassLast;
        filter->PreFilter(&pass);
        prefilterType(image->size.width, image->size.height);
        pass.flags = zuzPassFirst | zuzPassLast;
        return filter->PreFilter(&pass);
    }

    TestHost host;
    std::unique_ptr<zuzTolvar> filter;
};

}  // namespace tolvar_test
