#pragma once

#include "classic/preview/ColourConverter.h"

// The stand-alone applications' colour converter: there are no host colour services, so it
// serves grey and RGB only. Grey becomes RGB and back (the mean of the three planes), and
// RGB is shown through the process-wide display colour space (the RGB image's own profile)
// converted to sRGB. Two-byte samples are in the machine's order; read as 8 bits they give
// their most significant byte. CMYK and Lab, and sizes without pixels, write nothing.
class ColourConverterSimple : public ColourConverter {
public:
    void ToDisplayRGB(const wxSize& size, ColourMode mode, int depth, int columnBytes, int rowBytes,
                      int planeBytes, void* source, unsigned char* rgb) override;
    void ToRGBImage(const wxSize& size, ColourMode mode, int depth, int columnBytes, int rowBytes,
                    int planeBytes, void* source, unsigned char* rgb) override;
    void ToRGB(const wxSize& size, ColourMode mode, int depth, int columnBytes, int rowBytes,
               int planeBytes, void* source, int rgbDepth, int rgbColumnBytes, int rgbRowBytes,
               int rgbPlaneBytes, void* rgb) override;
    void FromRGB(const wxSize& size, ColourMode mode, int rgbDepth, int rgbColumnBytes,
                 int rgbRowBytes, int rgbPlaneBytes, void* rgb, int depth, int columnBytes,
                 int rowBytes, int planeBytes, void* dest) override;
};
