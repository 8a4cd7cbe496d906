// Pellow's control-point filter module renders a 6000 x 4000 16-bit RGB image with eight
// control points and a levels-and-curves setting, in 1024-pixel tiles as the host asks for
// them, on all cores and pinned to one; beside it libvips runs a chain of comparable work
// on the same pixels in the same run (a colour matrix, a Gaussian blur of the luminance
// added back, a look-up table), interleaved.
#include <sched.h>
#include <vips/vips.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "plugin/pellow/ipmmodule/tests/NeutralSettings.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/filtermodule/testing/TestHost.h"
#include "plugin/pellow/src/image/ImageCreation.h"
#include "plugin/pellow/src/image/ImageInPS.h"

namespace {

// Times one zuzTolvar filter against a libvips pipeline fed the same samples. Fill writes every
// sample twice, into the planar source image the filter reads and into the interleaved buffer
// libvips reads, so both sides start from equal data. SetUp puts the parameters into the test host
// before a filter is made from the host's record. A timed run then goes through ResetFilter,
// PreFilterCycle and the tile calls, in that order. main does this twice, unpinned and then
// pinned, with a new filter each time.
constexpr int W = 6000, H = 4000, kTile = 1024;

// Finds row y of channel c as 16-bit samples. The strides count bytes, so the sum is made on a
// byte pointer and cast last. It reads entry 0 of the tile arrays alone, so it holds only while
// the whole image lies in that one tile.
uint16_t* Plane(_lumoImage* image, int c, int y) {
    auto* ps = static_cast<_lumoImageInPS*>(image);
    return reinterpret_cast<uint16_t*>(static_cast<unsigned char*>(ps->tileData[0]) +
                                       size_t(y) * ps->rowBytes[0] + size_t(c) * ps->planeBytes[0]);
}

void Fill(_lumoImage* image, std::vector<uint16_t>& interleaved) {
    std::mt19937 random(99);
    interleaved.resize(size_t(W) * H * 3);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // One value from -1000 to 1000 is drawn per pixel and shared by its three channels;
            // the fixed seed repeats the same picture on each run.
            const int noise = int(random() % 2001) - 1000;
            for (int c = 0; c < 3; ++c) {
                // Blocks of 500 x 400 pixels step through five levels, with a fine ramp on top. At
                // x = 1000, y = 400, c = 1 the level is (2 + 1 + 1) % 5 = 4, so base is 48000 +
                // 5000 + 7001 % 3000 = 54001. With noise the samples lie between 4000 and 56999.
                const int base = ((x / 500 + y / 400 + c) % 5) * 12000 + 5000 + (x * 7 + c) % 3000;
                const uint16_t v = uint16_t(std::clamp(base + noise, 0, 65535));
                Plane(image, c, y)[x] = v;
                interleaved[(size_t(y) * W + x) * 3 + c] = v;
            }
        }
    }
}

void SetUp(pellow_test::TestHost& host) {
    tolvar_test::SetNeutralSettings(host);
    host.set("GlobalStructure", 30.0);
    host.set("GlobalContrast", 20.0);
    host.set("LevelsAndCurves.Number_CP_RGB", int32_t(1));
    host.set("LevelsAndCurves.CP_RGB[0]_x", 0.4);
    host.set("LevelsAndCurves.CP_RGB[0]_y", 0.5);
    host.set("LevelsAndCurves.gamma_G", 0.2);
    host.set("HandleCount", int32_t(8));
    for (int i = 0; i < 8; ++i) {
        lumoVelmHandle h{};
        h.active = 1;
        // The points form four columns and two rows: point 5 sits at (1400 + 500, 2800), that is x
        // = 400 + 1 * 1500 and y = 800 + 1 * 2000.
        h.handle.x = 400 + (i % 4) * 1500;
        h.handle.y = 800 + (i / 4) * 2000;
        h.handle.size = 30 + 5 * i;
        h.handle.brightness = float(i * 10 - 35);
        h.handle.saturation = float(20 - i * 5);
        h.handle.warmth = float(i * 7 - 20);
        h.handle.contrast = 15;
        const std::string name = "Handle[" + std::to_string(i) + "]";
        host.set(name, h);
        host.set(name + ".Structure", double(i * 8));
        host.set(name + ".Shadow", 10.0);
    }
}

void PreFilterCycle(zuzTolvar& filter, _lumoImage* source) {
    ZUZ_CALL_GETPREFILTERTYPE type{};
    type.imageWidth = W;
    type.imageHeight = H;
    filter.GetPrefilterType(&type);
    for (int y = 0; y < H; y += kTile) {
        lumoRect band{0, y, W, std::min(kTile, H - y)};
        ZUZ_CALL_PREFILTER pass{};
        pass.image = source;
        pass.scale = 1;
        pass.rect = &band;
        // Bands start at rows 0, 1024, 2048 and 3072. The last flag goes to 3072, since 3072 +
        // 1024 >= 4000; a picture of one band would get both flags.
        pass.flags = (y == 0 ? zuzPassFirst : 0) | (y + kTile >= H ? zuzPassLast : 0);
        filter.PreFilter(&pass);
    }
    filter.GetPrefilterType(&type);
    ZUZ_CALL_PREFILTER points{};
    points.image = source;
    points.scale = 1;
    // This pass is a single call, so it is first and last at once, and its rect stays null from
    // the value initialisation.
    points.flags = zuzPassFirst | zuzPassLast;
    filter.PreFilter(&points);
}

// Changes the calling thread alone; threads it creates later inherit the mask. The unpinned case
// sets every bit, which also lifts an earlier pinning, as the kernel ignores processors that are
// not there.
void PinToOneCore(bool one) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (one) {
        CPU_SET(sched_getcpu(), &set);
    } else {
        for (int i = 0; i < CPU_SETSIZE; ++i) {
            CPU_SET(i, &set);
        }
    }
    sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        return 1;
    }
    lumoRect whole{0, 0, W, H};
    _lumoImage* source = lumoImageCreate4Params(W, H, lumoColorModeRGB, 48, &whole);
    _lumoImage* destination = lumoImageCreate4Params(W, H, lumoColorModeRGB, 48, &whole);
    std::vector<uint16_t> interleaved;
    Fill(source, interleaved);

    pellow_test::TestHost host;
    SetUp(host);
    std::unique_ptr<zuzTolvar> filter;
    // The filter pointer is captured by reference and is still empty here; the loop at the end of
    // main fills it before the first call.
    auto ours = [&] {
        // A fresh cycle each run, so that no tile comes from the caches.
        filter->ResetFilter();
        PreFilterCycle(*filter, source);
        for (int y = 0; y < H; y += kTile) {
            for (int x = 0; x < W; x += kTile) {
                ZUZ_CALL_FILTER call{
                    source, destination,     {x, y, std::min(kTile, W - x), std::min(kTile, H - y)},
                    1,      zuzModeFullSize, 0,
                    1};
                filter->Filter(&call);
            }
        }
    };

    // recomb (3 x 3 matrix) -> + 0.3 x gaussblur(luminance, sigma 1) -> cast ushort -> maplut
    VipsImage* lut = vips_image_new_matrix(65536, 1);
    // The exponent 0.8 brightens the middle: entry 32768 becomes about 37640, while 0 and 65535
    // stay put.
    for (int i = 0; i < 65536; ++i) {
        *VIPS_MATRIX(lut, i, 0) = 65535.0 * std::pow(i / 65535.0, 0.8);
    }
    // vips_maplut gives its output the format of the table, so the table is cast to keep the
    // result in 16 bits.
    VipsImage* lut16 = nullptr;
    vips_cast(lut, &lut16, VIPS_FORMAT_USHORT, nullptr);
    // Each row sums to 1, so a neutral grey passes through unchanged.
    VipsImage* matrix =
        vips_image_new_matrixv(3, 3, 1.05, -0.03, -0.02, -0.02, 1.04, -0.02, -0.01, -0.04, 1.05);
    VipsImage* luma = vips_image_new_matrixv(3, 1, 0.299, 0.587, 0.114);
    std::vector<uint16_t> peerOut(interleaved.size());
    auto peer = [&] {
        // libvips does not copy this memory, so the vector must stay alive and keep its size while
        // the image is in use.
        VipsImage* in = vips_image_new_from_memory(interleaved.data(), interleaved.size() * 2, W, H,
                                                   3, VIPS_FORMAT_USHORT);
        VipsImage *m = nullptr, *l = nullptr, *b = nullptr, *s = nullptr, *a = nullptr,
                  *c = nullptr, *o = nullptr;
        const double scale = 0.3, offset = 0;
        // libvips evaluates lazily, so the pixels are mostly computed when the last call asks for
        // them. The first failing step ends the chain and leaves the later pointers null, which
        // the release loop allows for.
        if (vips_recomb(in, &m, matrix, nullptr) || vips_recomb(in, &l, luma, nullptr) ||
            vips_gaussblur(l, &b, 1.0, nullptr) ||
            vips_linear(b, &s, &scale, &offset, 1, nullptr) || vips_add(m, s, &a, nullptr) ||
            vips_cast(a, &c, VIPS_FORMAT_USHORT, nullptr) || vips_maplut(c, &o, lut16, nullptr) ||
            vips_image_write_to_memory(o, nullptr) == nullptr) {
            std::fprintf(stderr, "vips: %s\n", vips_error_buffer());
        }
        for (VipsImage* image : {in, m, l, b, s, a, c, o}) {
            if (image != nullptr) {
                g_object_unref(image);
            }
        }
    };
    std::printf(
        "peer: vips recomb 3x3 | + 0.3 * gaussblur(recomb luma, sigma 1) | cast ushort | "
        "maplut 65536, %dx%d 16-bit RGB from memory\n",
        W, H);
    for (bool one : {false, true}) {
        // Threads keep the processors they were started with: the filter and its pool are
        // made after the pinning.
        PinToOneCore(one);
        filter = std::make_unique<zuzTolvar>(host.record());
        vips_concurrency_set(one ? 1 : 0);
        const orvane::bench::Versus v = orvane::bench::interleaved(ours, peer, one ? 3 : 5);
        orvane::bench::printInterleaved(one ? "pellow 24 MP, one core" : "pellow 24 MP, all cores",
                                        "vips chain", v);
        std::printf("  ours %.2f MP/s, peer %.2f MP/s\n", W * H / v.ours / 1e6,
                    W * H / v.peer / 1e6);
    }
    g_object_unref(matrix);
    g_object_unref(luma);
    g_object_unref(lut);
    g_object_unref(lut16);
    DestroyLumoImage(source);
    DestroyLumoImage(destination);
    vips_shutdown();
    return 0;
}
