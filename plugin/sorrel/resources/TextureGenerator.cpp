// Makes the film product's textures: one 2048-pixel JPEG per name of the four texture tables in
// <folder>/textures, each with its thumbnail and ".size" file in the thumbnail cache that the
// texture map reads, and its chooser icon: a 64 x 42 PNG in <folder>/textures/icons, named in
// the skin fragment textures/icons.xml. Every texture is drawn from a fixed seed (its kind and
// table index), so a build always makes the same files: dust specks and scratch lines on the
// relighten grey, coloured glows on black for light leaks, border masks for frames and noisy dark
// edges for wet plates.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/libs/stdlib/util/Md5.h"
#include "platform/imagefile/FileError.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/sorrel/resources/SkinIcons.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"

namespace {

namespace fs = std::filesystem;
using orvane::imagefile::ImageFile;

constexpr int kWidth = 2048;
constexpr int kHeight = 1365;
constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 85;
// The texture grids' entries are 68 x 68.
constexpr int kIconWidth = 64;
constexpr int kIconHeight = 42;
// The layer value that leaves the image unchanged under relighten.
constexpr float kNeutral = 127.0f / 255.0f;

enum class Kind { Dirt, Frame, Leak, Plate };

struct Job {
    Kind kind;
    int index;
    std::string file;
};

// A small, well-mixed hash: the one source of randomness, so that output depends on seeds only.
uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

class Random {
public:
    explicit Random(uint32_t seed) : _state(mix(seed ^ 0x9e3779b9U)) {}
    float next() {
        _state = mix(_state + 0x6d2b79f5U);
        return float(_state >> 8) / float(1 << 24);
    }
    float between(float a, float b) { return a + (b - a) * next(); }

private:
    uint32_t _state;
};

// Smooth value noise in [0, 1] over cells of `cell` pixels.
float valueNoise(float x, float y, float cell, uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    auto at = [seed](int cx, int cy) {
        return float(mix(uint32_t(cx) * 0x8da6b343U ^ uint32_t(cy) * 0xd8163841U ^ seed) >> 8) /
               float(1 << 24);
    };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

struct Canvas {
    std::vector<float> rgb = std::vector<float>(size_t(kWidth) * kHeight * 3);

    void fill(float r, float g, float b) {
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = r;
            rgb[i + 1] = g;
            rgb[i + 2] = b;
        }
    }
    // Moves the pixels within `radius` of (cx, cy) towards `value` by `amount` at the centre,
    // fading to nothing at the rim.
    void speck(float cx, float cy, float radius, float value, float amount) {
        const int x0 = std::max(0, int(cx - radius)), x1 = std::min(kWidth - 1, int(cx + radius));
        const int y0 = std::max(0, int(cy - radius)), y1 = std::min(kHeight - 1, int(cy + radius));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(x - cx, y - cy) / radius;
                if (d < 1.0f) {
                    const float w = amount * (1.0f - d * d);
                    float* p = &rgb[(size_t(y) * kWidth + x) * 3];
                    for (int c = 0; c < 3; ++c) {
                        p[c] += (value - p[c]) * w;
                    }
                }
            }
        }
    }
};

// Dust: specks of both signs around the neutral grey, a few long scratches, a faint grain.
void drawDirt(Canvas& canvas, Random& random, uint32_t seed) {
    canvas.fill(kNeutral, kNeutral, kNeutral);
    const int specks = 150 + int(random.next() * 600);
    for (int i = 0; i < specks; ++i) {
        const float r = 1.0f + random.next() * random.next() * 9.0f;
        canvas.speck(random.between(0, kWidth), random.between(0, kHeight), r,
                     random.next() < 0.7f ? 1.0f : 0.0f, random.between(0.3f, 0.9f));
    }
    const int scratches = int(random.next() * 7.0f);
    for (int i = 0; i < scratches; ++i) {
        float x = random.between(0, kWidth);
        const float drift = random.between(-0.3f, 0.3f);
        const float bend = random.between(-0.0008f, 0.0008f);
        const float value = random.next() < 0.8f ? 1.0f : 0.0f;
        const float amount = random.between(0.3f, 0.8f);
        const int y0 = int(random.between(0, kHeight * 0.5f));
        const int y1 = std::min(kHeight, y0 + int(random.between(kHeight * 0.3f, kHeight)));
        for (int y = y0; y < y1; y += 2) {
            canvas.speck(x + bend * float(y - y0) * float(y - y0), float(y), 1.6f, value, amount);
            x += drift * 0.02f;
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float grain =
                (float(mix(uint32_t(y * kWidth + x) ^ seed) >> 24) / 255.0f - 0.5f) * 0.03f;
            float* p = &canvas.rgb[(size_t(y) * kWidth + x) * 3];
            p[0] += grain;
            p[1] += grain;
            p[2] += grain;
        }
    }
}

// Light leaks: up to three warm glows entering from the edges, on black.
void drawLeak(Canvas& canvas, Random& random) {
    struct Glow {
        float x, y, radius, r, g, b;
    };
    std::vector<Glow> glows;
    const int count = 1 + int(random.next() * 3.0f);
    for (int i = 0; i < count; ++i) {
        const bool vertical = random.next() < 0.5f;
        const float along = random.next();
        const float side = random.next() < 0.5f ? -0.1f : 1.1f;
        Glow g{(vertical ? side : along) * kWidth,   (vertical ? along : side) * kHeight,
               random.between(0.25f, 0.7f) * kWidth, 1.0f,
               random.between(0.2f, 0.8f),           random.between(0.0f, 0.35f)};
        if (random.next() < 0.25f) {
            std::swap(g.r, g.b);  // now and then a magenta or blue leak
        }
        glows.push_back(g);
    }
    // The glows are smooth: drawn on a grid of 8-pixel cells and interpolated.
    constexpr int kCell = 8;
    const int gw = kWidth / kCell + 2, gh = kHeight / kCell + 2;
    std::vector<float> grid(size_t(gw) * gh * 3, 0.0f);
    for (int gy = 0; gy < gh; ++gy) {
        for (int gx = 0; gx < gw; ++gx) {
            float* p = &grid[(size_t(gy) * gw + gx) * 3];
            for (const Glow& g : glows) {
                const float dx = (gx * kCell - g.x) / g.radius, dy = (gy * kCell - g.y) / g.radius;
                const float w = std::exp(-(dx * dx + dy * dy) * 2.0f);
                p[0] += g.r * w;
                p[1] += g.g * w;
                p[2] += g.b * w;
            }
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        const int gy = y / kCell;
        const float ty = float(y % kCell) / kCell;
        for (int x = 0; x < kWidth; ++x) {
            const int gx = x / kCell;
            const float tx = float(x % kCell) / kCell;
            const float* a = &grid[(size_t(gy) * gw + gx) * 3];
            const float* b = a + 3;
            const float* c = a + size_t(gw) * 3;
            const float* d = c + 3;
            float* p = &canvas.rgb[(size_t(y) * kWidth + x) * 3];
            for (int k = 0; k < 3; ++k) {
                const float top = a[k] + (b[k] - a[k]) * tx;
                const float bottom = c[k] + (d[k] - c[k]) * tx;
                p[k] = top + (bottom - top) * ty;
            }
        }
    }
}

// Distance of (x, y) inside the rectangle inset by `inset`, with rounded corners; negative
// outside.
float insideRoundedRect(float x, float y, float inset, float corner) {
    const float hx = kWidth * 0.5f - inset, hy = kHeight * 0.5f - inset;
    const float qx = std::fabs(x - kWidth * 0.5f) - (hx - corner);
    const float qy = std::fabs(y - kHeight * 0.5f) - (hy - corner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                          std::min(std::max(qx, qy), 0.0f) - corner;
    return -outside;
}

// Frames: a neutral window in a dark border, the border's edge roughened; film frames get
// sprocket holes, instant-film frames a wide light border with a wider bottom.
void drawFrame(Canvas& canvas, Random& random, uint32_t seed, int index) {
    const bool instant = index >= 11 && index <= 16;
    const bool sprockets = !instant && random.next() < 0.5f;
    const float border = random.between(30.0f, 110.0f) * (instant ? 1.5f : 1.0f);
    const float corner = random.between(4.0f, 40.0f);
    const float rough = random.between(2.0f, 14.0f);
    const float edge = instant ? 0.92f : 0.02f;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float bottomExtra = instant && y > kHeight / 2 ? border * 0.8f : 0.0f;
            float d = insideRoundedRect(float(x), float(y) - bottomExtra * 0.5f,
                                        border + bottomExtra * 0.5f, corner);
            // Only the rim is roughened: far from it the noise cannot move the edge.
            if (std::fabs(d) < rough + 4.0f) {
                d += (valueNoise(float(x), float(y), 9.0f, seed) - 0.5f) * rough;
            }
            const float t = std::min(std::max(d / 3.0f + 0.5f, 0.0f), 1.0f);
            const float v = edge + (kNeutral - edge) * t;
            float* p = &canvas.rgb[(size_t(y) * kWidth + x) * 3];
            p[0] = p[1] = p[2] = v;
        }
    }
    if (sprockets) {
        const float pitch = random.between(60.0f, 80.0f);
        for (float x = pitch * 0.5f; x < kWidth; x += pitch) {
            for (float band : {border * 0.35f, kHeight - border * 0.35f}) {
                for (int y = int(band - 10); y < int(band + 10); ++y) {
                    for (int dx = -14; dx < 14; ++dx) {
                        const int xx = int(x) + dx;
                        if (xx >= 0 && xx < kWidth && y >= 0 && y < kHeight) {
                            float* p = &canvas.rgb[(size_t(y) * kWidth + xx) * 3];
                            p[0] = p[1] = p[2] = 0.85f;
                        }
                    }
                }
            }
        }
    }
}

// Wet plates: neutral in the middle, darkening towards a noisy, streaky edge, with a few
// pours of the collodion left as pale blotches.
void drawPlate(Canvas& canvas, Random& random, uint32_t seed) {
    const float reach = random.between(0.08f, 0.2f);
    const float streak = random.between(0.2f, 0.6f);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float ex = std::min(x, kWidth - 1 - x) / float(kHeight);
            const float ey = std::min(y, kHeight - 1 - y) / float(kHeight);
            float e = std::min(ex, ey);
            // The noise moves the edge by at most half the reach.
            if (e < reach * 1.6f) {
                const float noise = valueNoise(float(x), float(y), 40.0f, seed) * 0.6f +
                                    valueNoise(float(x), float(y) * streak, 7.0f, seed + 1) * 0.4f;
                e -= (noise - 0.5f) * reach;
            }
            const float t = std::min(std::max(e / reach, 0.0f), 1.0f);
            const float v = kNeutral * t * t * (3 - 2 * t) + 0.03f * (1 - t);
            float* p = &canvas.rgb[(size_t(y) * kWidth + x) * 3];
            p[0] = p[1] = p[2] = v;
        }
    }
    const int blotches = int(random.next() * 5.0f);
    for (int i = 0; i < blotches; ++i) {
        canvas.speck(random.between(0, kWidth), random.between(0, kHeight * 0.2f),
                     random.between(20.0f, 90.0f), 0.8f, 0.35f);
    }
}

// Into `file`, whose buffer each worker keeps from texture to texture.
void toFile(const std::vector<float>& rgb, int width, int height, ImageFile& file) {
    file.type = orvane::imagefile::FileType::Jpeg;
    file.width = width;
    file.height = height;
    file.samples.resize(size_t(width) * height * 3);
    for (size_t i = 0; i < file.samples.size(); ++i) {
        file.samples[i] = uint8_t(std::min(std::max(rgb[i], 0.0f), 1.0f) * 255.0f + 0.5f);
    }
}

// The box average of the texture at the thumbnail size the texture map expects.
std::vector<float> thumbnail(const Canvas& canvas) {
    std::vector<float> out(size_t(kThumbnailWidth) * kThumbnailHeight * 3, 0.0f);
    for (int ty = 0; ty < kThumbnailHeight; ++ty) {
        const int y0 = ty * kHeight / kThumbnailHeight, y1 = (ty + 1) * kHeight / kThumbnailHeight;
        for (int tx = 0; tx < kThumbnailWidth; ++tx) {
            const int x0 = tx * kWidth / kThumbnailWidth, x1 = (tx + 1) * kWidth / kThumbnailWidth;
            double sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += canvas.rgb[(size_t(y) * kWidth + x) * 3 + c];
                    }
                }
            }
            const double n = double(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 3; ++c) {
                out[(size_t(ty) * kThumbnailWidth + tx) * 3 + c] = float(sum[c] / n);
            }
        }
    }
    return out;
}

// What one worker reuses for each texture it draws.
struct Buffers {
    Canvas canvas;
    ImageFile texture;
    ImageFile thumbnail;
};

// The chooser's icon of the texture, relative to the texture folder.
std::string iconFile(const Job& job) {
    return "icons/" + sorrel_resources::iconName(job.file) + ".png";
}

void make(const Job& job, const fs::path& folder, Buffers& buffers) {
    const uint32_t seed = mix(uint32_t(job.kind) * 1000003U + uint32_t(job.index) * 7919U + 1U);
    Random random(seed);
    Canvas& canvas = buffers.canvas;
    switch (job.kind) {
        case Kind::Dirt:
            drawDirt(canvas, random, seed);
            break;
        case Kind::Frame:
            drawFrame(canvas, random, seed, job.index);
            break;
        case Kind::Leak:
            drawLeak(canvas, random);
            break;
        case Kind::Plate:
            drawPlate(canvas, random, seed);
            break;
    }
    toFile(canvas.rgb, kWidth, kHeight, buffers.texture);
    orvane::imagefile::writeImageFile(buffers.texture, (folder / job.file).string());
    const fs::path cache = folder / "texture_thumbnail_cache";
    const std::string key = lumo::util::md5Hex(job.file);
    const int32_t size[2] = {kWidth, kHeight};
    std::ofstream((cache / (key + ".size")).string(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(size), sizeof(size));
    toFile(thumbnail(canvas), kThumbnailWidth, kThumbnailHeight, buffers.thumbnail);
    orvane::imagefile::writeImageFile(buffers.thumbnail, (cache / (key + ".jpg")).string());
    orvane::imagefile::writeImageFile(
        sorrel_resources::boxScaled(buffers.thumbnail, kIconWidth, kIconHeight),
        (folder / iconFile(job)).string());
}

std::vector<Job> jobs() {
    std::vector<Job> out;
    auto add = [&out](Kind kind, const char* const* names, int count, const char* suffix) {
        for (int i = 0; i < count; ++i) {
            out.push_back({kind, i, std::string(names[i]) + suffix});
        }
    };
    using namespace lumo::sorrel;
    add(Kind::Dirt, dirtTextureNames, kDirtTextureCount, ".jpg");
    add(Kind::Frame, frameTextureNames, kFrameTextureCount, ".jpg");
    // The leak names carry their extension already; the reader goes by the contents.
    add(Kind::Leak, lightLeakTextureNames, kLightLeakTextureCount, "");
    add(Kind::Plate, photoPlateTextureNames, kPhotoPlateTextureCount, ".jpg");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "textures";
    std::error_code ec;
    fs::create_directories(folder / "texture_thumbnail_cache", ec);
    fs::create_directories(folder / "icons", ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::vector<Job> all = jobs();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            Buffers buffers;
            for (size_t i = next++; i < all.size(); i = next++) {
                try {
                    make(all[i], folder, buffers);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s: %s\n", all[i].file.c_str(), e.what());
                    failed = true;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<std::pair<std::string, std::string>> icons;
    for (const Job& job : all) {
        icons.emplace_back(sorrel_resources::iconName(job.file), iconFile(job));
    }
    try {
        sorrel_resources::writeIconSheet(folder / "icons.xml", icons, kIconWidth, kIconHeight);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        failed = true;
    }
    return failed ? 1 : 0;
}
