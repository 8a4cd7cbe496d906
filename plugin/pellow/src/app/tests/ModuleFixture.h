/*
 * Supplies the input that a run of the filter needs: a planar 16-bit picture and a parameter store
 * with one control point switched on. FillScene writes the samples, Source hands out pointers into
 * them for a requested area, and SetSampleSettings puts the settings into a store. The callback
 * from Source refers back to the picture, so the picture must outlive it and stay at its address.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"
#include "plugin/pellow/src/app/ZUZFilterObject.h"

namespace pellow_app_test {

// A planar 16-bit RGB picture with rows of whole 16-byte groups, as the host hands them.
struct Planar16 {
    // Rows are rounded up to 16 bytes: a width of 9 needs 18 bytes and gets 32. The 16 spare bytes
    // at the end leave base() space to move forward to an aligned address.
    Planar16(int width, int height)
        : width(width),
          height(height),
          rowBytes((width * 2 + 15) / 16 * 16),
          planeBytes(rowBytes * height),
          bytes(size_t(planeBytes) * 3 + 16) {}

    unsigned char* base() {
        return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(bytes.data()) + 15) &
                                                ~uintptr_t(15));
    }
    uint16_t& at(int c, int x, int y) {
        return *reinterpret_cast<uint16_t*>(base() + size_t(c) * planeBytes + size_t(y) * rowBytes +
                                            size_t(x) * 2);
    }
    // Patches of colour over a gradient.
    void FillScene() {
        // The sum is cut to 16 bits. At x=16, y=0, c=1 it is 2 * 14000 + 1440 = 29440.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    at(c, x, y) = uint16_t(((x / 16 + y / 16 + c) % 4) * 14000 + x * 90 + y * 40);
                }
            }
        }
    }
    ZUZFilterObject::HostSource Source() {
        return [this](const wxRect& area, ZUZFilterObject::HostPixels* pixels) {
            // GetRight() and GetBottom() are inclusive, so x=90 with a width of 10 ends at 99 and
            // fits a picture 100 wide.
            if (area.x < 0 || area.y < 0 || area.GetRight() >= width ||
                area.GetBottom() >= height) {
                return false;
            }
            pixels->data = base() + size_t(area.y) * rowBytes + size_t(area.x) * 2;
            pixels->columnBytes = 2;
            pixels->rowBytes = rowBytes;
            pixels->planeBytes = planeBytes;
            return true;
        };
    }

    // Declaration order matters: rowBytes feeds planeBytes, which feeds the size of bytes.
    int width, height, rowBytes, planeBytes;
    std::vector<unsigned char> bytes;
};

// One control point brightening and saturating the picture's middle, with some structure.
inline lumoVelmHandle SamplePoint(int x, int y) {
    lumoVelmHandle handle{};
    handle.kind = 1;
    handle.active = 1;
    handle.handle.x = x;
    handle.handle.y = y;
    handle.handle.size = 40;
    handle.handle.brightness = 40;
    handle.handle.saturation = 25;
    handle.handle.contrast = 10;
    return handle;
}

// The defaults go in first, so the values below replace them. The count of 1 has to match the
// single handle stored at index 0.
inline void SetSampleSettings(pellow::ParameterStore* store, int x, int y) {
    pellow::initParameters(store);
    const wxString filter = pellow::kVelmFilter;
    store->SetIntParam(pellow::FullName(filter, NAME_CONTROLPOINT_COUNT), 1L, false);
    const lumoVelmHandle handle = SamplePoint(x, y);
    store->SetVelmHandleParam(pellow::HandleName(filter, 0), &handle, false);
    store->SetDoubleParam(pellow::HandleName(filter, 0) + "." + NAME_CP_STRUCTURE, 30.0, false);
    store->SetDoubleParam(pellow::HandleName(filter, 0) + "." + NAME_CP_SHADOW, 10.0, false);
    store->SetDoubleParam(pellow::FullName(filter, NAME_GLOBAL_CONTRAST), 15.0, false);
}

}  // namespace pellow_app_test
