#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>

#include <cstdint>
#include <vector>

#include "classic/controls/DynamicControlInterface.h"

// A self-drawn histogram of 256 bins: one filled luminance curve with the shares of the
// deepest and near shadows and highlights read out below it, or (after a click on the
// plot) three overlapping red, green and blue curves. Fed from a wxImage it counts, from
// bin values its owner sets, or from a histogram record of the parameter store; the four
// readings are the doubles "GreenIntegral", "OrangeIntegral", "RedIntegral" and
// "BlueIntegral". The picture is drawn into a cache when data, size or mode change.
class HistogramDisplay : public wxControl, public DynamicControlInterface {
public:
    enum Mode { ModeLuminance = 3, ModeChannels = 4 };

    HistogramDisplay(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int left,
                     int top, int right, int bottom, long style = 0,
                     const wxValidator& validator = wxDefaultValidator);
    ~HistogramDisplay() override = default;

    // Table operations; none redraws (the owner calls UpdateBitmap).
    void SetValues(int bin, int luminance, int red, int green, int blue);
    void SetValues(int bin, int factor, double luminance, double red, double green, double blue);
    void AddValue(int red, int green, int blue, int amount);
    void AddValue(int bin, int amount);
    void ClearValues(int bin);
    void ClearAllValues();
    // Total from the luminance table; scale at 92 % of the 98th percentile of all bins.
    void UpdateValueCount();
    void SetImage(wxImage& image) { CalculateHistogram(image); }
    void CalculateHistogram(wxImage& image);
    void UpdateShadowHighlights();
    void UpdateShadowHilightText();
    void GenerateRandomValues();
    static wxString GetNicePercentage(double percent);
    wxColour GetShadowHilightColour(int bin, bool red, bool green, bool blue, int level) const;
    // Draws the cache from the current state and refreshes the window.
    void UpdateBitmap();

    bool AcceptsFocusFromKeyboard() const override { return false; }

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

    uint64_t GetTotal() const { return total; }
    uint64_t GetScale() const { return scale; }
    int GetMode() const { return displayMode; }
    uint64_t GetBin(int table, int bin) const { return tables[table][bin]; }
    double GetPercentage(int reading) const { return percentages[reading]; }
    const wxString& GetReadingText(int reading) const { return texts[reading]; }
    const wxBitmap& GetCache() const { return bitmap; }

    // Readings, in the order of the percentages and texts.
    enum Reading { Shadows = 0, NearShadows = 1, Highlights = 2, NearHighlights = 3 };
    // Tables: luminance, red, green, blue.
    static constexpr int kTables = 4;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void AddToBin(int table, int bin, int64_t amount);
    void DrawReadings(wxDC& dc, int baseline, int plotHeight, double binWidth) const;
    void DrawBinLines(wxDC& dc, int first, int last, int baseline, int plotHeight,
                      double binWidth) const;
    double ColumnValue(int table, int x, int plotWidth) const;
    int ReadingIndex(const wxString& key) const;

    int binCount = 256;
    std::vector<uint64_t> tables[kTables];
    uint64_t total = 0;
    uint64_t scale = 0;
    uint8_t gradientStart = 24;
    uint8_t gradientEnd = 255;
    uint8_t flatFill = 192;
    uint8_t outlineLevel = 200;
    wxColour axisColour{48, 48, 48};
    int displayMode = ModeLuminance;
    int fillStyle = 2;
    bool outline = true;
    bool showShadows = true;
    bool showHighlights = true;
    double percentages[4] = {0, 0, 0, 0};
    wxString texts[4];
    int leftMargin;
    int topMargin;
    int rightMargin;
    int bottomMargin;
    int textAreaHeight;
    wxFont font;
    wxBitmap bitmap;

    wxDECLARE_EVENT_TABLE();
};
