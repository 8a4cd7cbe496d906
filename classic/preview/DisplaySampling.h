#pragma once

#include <wx/gdicmn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The geometry shared by the copies of preview samples to the screen: which
// stored pixel of a request each display pixel shows, and the writing of a
// whole 24-bit image from a pixel function.
namespace display_sampling {

inline int ClampTo(int64_t v, int last) {
    return static_cast<int>(std::min<int64_t>(last, std::max<int64_t>(0, v)));
}

// Where each display pixel takes its stored pixel from, counted from the
// request's first stored pixel and kept inside the request's stored extent.
struct Sampling {
    Sampling(int a, const wxRect& rect, int num, int den)
        : a(a),
          e(den),
          z(num),
          zoom(num > 1 || den < a),
          f(static_cast<double>(den) / a),
          x0(rect.x / a),
          y0(rect.y / a),
          columns((rect.x + rect.width - 1) / a - rect.x / a + 1),
          rows((rect.y + rect.height - 1) / a - rect.y / a + 1),
          xd(rect.x / den),
          yd(rect.y / den) {}

    int Column(int k) const { return Map(k, xd, x0, columns); }
    int Row(int i) const { return Map(i, yd, y0, rows); }

    int a, e, z;
    bool zoom;
    double f;
    int x0, y0, columns, rows, xd, yd;

private:
    int Map(int k, int origin, int first, int count) const {
        if (zoom) {
            return ClampTo(int64_t{e} * (origin + k) / a - first, count - 1);
        }
        if (e == a) {
            return ClampTo(k, count - 1);
        }
        return ClampTo(static_cast<int64_t>(f * k), count - 1);
    }
};

inline bool Usable(int a, const wxRect& rect, int num, int den) {
    return a >= 1 && num >= 1 && den >= 1 && rect.width > 0 && rect.height > 0;
}

// Writes the whole image; `pixel(x, y, out)` gives the three bytes of stored
// pixel (x, y). In the zoom path each stored row is converted once per display
// row into three rows and then replicated.
template <class Pixel>
void WriteImage(const Sampling& s, int width, int height, unsigned char* out, const Pixel& pixel) {
    if (out == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const size_t line = static_cast<size_t>(width) * 3;
    if (!s.zoom) {
        for (int i = 0; i < height; ++i) {
            const int y = s.Row(i);
            unsigned char* p = out + i * line;
            for (int k = 0; k < width; ++k, p += 3) {
                pixel(s.Column(k), y, p);
            }
        }
        return;
    }
    const int z = s.z;
    const int across = width / z;
    const int down = height / z;
    std::vector<unsigned char> r(s.columns), g(s.columns), b(s.columns);
    for (int i = 0; i < down; ++i) {
        const int y = s.Row(i);
        for (int x = 0; x < s.columns; ++x) {
            unsigned char px[3];
            pixel(x, y, px);
            r[x] = px[0];
            g[x] = px[1];
            b[x] = px[2];
        }
        unsigned char* first = out + static_cast<size_t>(i) * z * line;
        unsigned char* p = first;
        for (int k = 0; k < across; ++k) {
            const int x = s.Column(k);
            for (int rep = 0; rep < z; ++rep) {
                *p++ = r[x];
                *p++ = g[x];
                *p++ = b[x];
            }
        }
        for (int rep = 1; rep < z; ++rep) {
            std::memcpy(first + rep * line, first, static_cast<size_t>(across) * z * 3);
        }
    }
}

}  // namespace display_sampling
