/*
 * Counts luminance, red, green and blue levels in bins and draws them as a histogram, with
 * percentages for the darkest and brightest luminance bins below the axis. Counts come from an
 * image, single calls, random numbers or a dynamic value. From them follow the total, which
 * divides the percentages, and the scale, which divides the column heights. UpdateBitmap draws the
 * result into a cached bitmap that OnPaint copies to the window. After changing counts directly,
 * call UpdateShadowHighlights for the readings and then UpdateBitmap for the picture, because the
 * counting methods do neither.
 */
#include "plugin/pellow/src/controls/HistogramDisplay.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>

#include "classic/controls/ArialFont.h"
#include "classic/controls/ParamType.h"
#include "plugin/pellow/src/app/HistogramParam.h"

wxBEGIN_EVENT_TABLE(HistogramDisplay, wxControl) EVT_PAINT(HistogramDisplay::OnPaint)
    EVT_ERASE_BACKGROUND(HistogramDisplay::OnEraseBg) EVT_MOUSE_EVENTS(HistogramDisplay::OnMouse)
        EVT_MOUSE_AUX1_DOWN(HistogramDisplay::OnMouse) EVT_MOUSE_AUX1_UP(HistogramDisplay::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(HistogramDisplay::OnMouse)
                EVT_MOUSE_AUX2_DOWN(HistogramDisplay::OnMouse)
                    EVT_MOUSE_AUX2_UP(HistogramDisplay::OnMouse)
                        EVT_MOUSE_AUX2_DCLICK(HistogramDisplay::OnMouse) wxEND_EVENT_TABLE()

                            namespace {
    // The order is relied on: value arrays and the channels of a histogram record are indexed by
    // it, and AddValue reaches the channel tables as Red + c.
    enum Table { Luminance = 0, Red = 1, Green = 2, Blue = 3 };

    // The position of a name is also its row in kReadingBins and its index in percentages and
    // texts, so the lists must keep the same order. GreenIntegral, for example, reads bins 0 to 6.
    const char* const kReadingNames[] = {"GreenIntegral", "OrangeIntegral", "RedIntegral",
                                         "BlueIntegral"};
    // Luminance bins of each reading.
    const int kReadingBins[4][2] = {{0, 6}, {7, 14}, {249, 255}, {242, 248}};

    const wxColour kRedMark(255, 0, 0);
    const wxColour kGreenMark(0, 255, 0);

    // The colour of a set of channels at a level.
    wxColour Mix(bool red, bool green, bool blue, int level) {
        return wxColour(red ? level : 0, green ? level : 0, blue ? level : 0);
    }

}  // namespace

// The text area gets 30 percent of the height passed in, so 100 pixels give 30, and a later resize
// leaves that height as it is.
HistogramDisplay::HistogramDisplay(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                   int left, int top, int right, int bottom, long,
                                   const wxValidator& validator)
    : leftMargin(left),
      topMargin(top),
      rightMargin(right),
      bottomMargin(bottom),
      textAreaHeight(static_cast<int>(size.y * 0.3)) {
    // The tables get their size before Create, so they are ready if setting up the window leads to
    // DoSetSize and a first drawing.
    for (auto& table : tables) {
        table.assign(static_cast<size_t>(binCount), 0);
    }
    Create(parent, id, pos, size, wxBORDER_NONE, validator, "HistogramDisplay");
    SetMinSize(size);
    // wxAutoBufferedPaintDC in OnPaint needs a window that paints its own background.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    UpdateShadowHilightText();
    if (parent) {
        SetBackgroundColour(parent->GetBackgroundColour());
    }
    // Derived from the window's own font, so it has to come after Create.
    font = ArialFont(GetFont(), 9);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
}

// Overwrites one bin in the four tables. Neither total nor scale follows, so a caller that fills
// bins this way needs UpdateValueCount afterwards.
void HistogramDisplay::SetValues(int bin, int luminance, int red, int green, int blue) {
    if (bin < 0 || bin >= binCount) {
        return;
    }
    const int values[] = {luminance, red, green, blue};
    for (int t = 0; t < kTables; ++t) {
        tables[t][bin] = static_cast<uint64_t>(static_cast<int64_t>(values[t]));
    }
}

// Same as the integer form, but scales fractions to counts first: 0.125 with a factor of 100 is
// 12.5 and is stored as 12. As with that form, total and scale stay as they were.
void HistogramDisplay::SetValues(int bin, int factor, double luminance, double red, double green,
                                 double blue) {
    if (bin < 0 || bin >= binCount) {
        return;
    }
    const double values[] = {luminance, red, green, blue};
    for (int t = 0; t < kTables; ++t) {
        const double scaled = values[t] * factor;
        // Converting a negative double to an unsigned type is undefined, so anything not above
        // zero is stored as 0; a NaN also fails the comparison and ends up here.
        tables[t][bin] = scaled > 0.0 ? static_cast<uint64_t>(scaled) : 0;
    }
}

// Expects a bin already checked by the caller. The scale only rises here, to the tallest bin seen
// so far; lowering it takes ClearAllValues or UpdateValueCount.
void HistogramDisplay::AddToBin(int table, int bin, int64_t amount) {
    tables[table][bin] += static_cast<uint64_t>(amount);
    scale = std::max(scale, tables[table][bin]);
}

// Counts one colour in the luminance table at the mean of its channels and in each channel table
// at its own level. The colour 10, 20, 33 adds to luminance bin 21 and to red 10, green 20 and
// blue 33. A channel out of range is left out without stopping the others.
void HistogramDisplay::AddValue(int red, int green, int blue, int amount) {
    const int sum = red + green + blue;
    // Integer division truncates towards zero, so sums of -2 and -1 still land in bin 0, while -3
    // would give bin -1.
    if (sum >= -2 && sum / 3 < binCount) {
        // Total follows the luminance table alone, so a colour counts once and not once per
        // channel. Widening through int64_t lets a negative amount subtract, since unsigned
        // addition wraps around.
        total += static_cast<uint64_t>(static_cast<int64_t>(amount));
        AddToBin(Luminance, sum / 3, amount);
    }
    const int values[] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        if (values[c] >= 0 && values[c] < binCount) {
            AddToBin(Red + c, values[c], amount);
        }
    }
}

void HistogramDisplay::AddValue(int bin, int amount) {
    if (bin < 0 || bin >= binCount) {
        return;
    }
    total += static_cast<uint64_t>(static_cast<int64_t>(amount));
    for (int t = kTables - 1; t >= 0; --t) {
        tables[t][bin] += static_cast<uint64_t>(static_cast<int64_t>(amount));
    }
    scale = std::max(scale, tables[Luminance][bin]);
}

// Empties one bin and takes its luminance count out of the total, which must be read before the
// tables are zeroed.
void HistogramDisplay::ClearValues(int bin) {
    if (bin < 0 || bin >= binCount) {
        return;
    }
    const uint64_t cleared = tables[Luminance][bin];
    total -= cleared;
    for (auto& table : tables) {
        table[bin] = 0;
    }
    // The scale is worked out again only if this bin's luminance count equalled it.
    // UpdateValueCount then applies its percentile rule, so the new scale need not be the tallest
    // remaining bin.
    if (scale == cleared) {
        UpdateValueCount();
    }
}

void HistogramDisplay::ClearAllValues() {
    for (auto& table : tables) {
        std::fill(table.begin(), table.end(), 0);
    }
    total = 0;
    scale = 0;
}

// Rebuilds total and scale from the tables. The scale is 92 percent of the value at the 98 percent
// position of the sorted counts, so a few very tall bins don't flatten the rest; their columns
// rise past the top margin instead.
void HistogramDisplay::UpdateValueCount() {
    std::vector<uint32_t> values;
    values.reserve(static_cast<size_t>(kTables * binCount));
    total = 0;
    for (int bin = 0; bin < binCount; ++bin) {
        for (int t = 0; t < kTables; ++t) {
            values.push_back(static_cast<uint32_t>(tables[t][bin]));
        }
        total += static_cast<uint32_t>(tables[Luminance][bin]);
    }
    std::sort(values.begin(), values.end());
    // With 256 bins and four tables there are 1024 values, and 1024 * 0.98 truncates to index
    // 1003, leaving 20 values above it. If the value there is 0 or 1 the scale becomes 0, and
    // UpdateBitmap then draws no columns.
    const size_t index = static_cast<size_t>(kTables * binCount * 0.98);
    scale = static_cast<uint64_t>(values[index] * 0.92);
}

// Replaces the counts with those of the image, read as three bytes per pixel. An invalid image
// leaves the tables empty. The scale here is the tallest bin, as AddToBin keeps it, and the cached
// bitmap stays unchanged until UpdateBitmap runs.
void HistogramDisplay::CalculateHistogram(wxImage& image) {
    ClearAllValues();
    const unsigned char* rgb = image.IsOk() ? image.GetData() : nullptr;
    if (rgb) {
        const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
        for (long p = 0; p < pixels; ++p, rgb += 3) {
            AddValue(rgb[0], rgb[1], rgb[2], 1);
        }
    }
    UpdateShadowHighlights();
}

void HistogramDisplay::UpdateShadowHighlights() {
    // With nothing counted there is no divisor, so the earlier percentages are kept. Otherwise 6
    // counts in bins 0 to 6 out of a total of 200 give 3 percent.
    if (total != 0) {
        for (int r = 0; r < 4; ++r) {
            uint64_t sum = 0;
            for (int bin = kReadingBins[r][0]; bin <= kReadingBins[r][1]; ++bin) {
                sum += tables[Luminance][bin];
            }
            percentages[r] = 100.0 * static_cast<double>(sum) / static_cast<double>(total);
        }
    }
    UpdateShadowHilightText();
}

void HistogramDisplay::UpdateShadowHilightText() {
    for (int r = 0; r < 4; ++r) {
        texts[r] = GetNicePercentage(percentages[r]);
    }
}

// Fills the tables with a random hill that rises over the first third of the bins and falls
// towards the last. The readings and the bitmap are not refreshed here.
void HistogramDisplay::GenerateRandomValues() {
    ClearAllValues();
    const int n = binCount;
    const auto draw = [] { return static_cast<long long>(std::rand()); };
    if (n > 2) {
        for (int i = 0; i < n / 3; ++i) {
            // The modulus is the exclusive upper limit of the count and is at least 1. With 256
            // bins it grows from 1 at bin 0 to 25 at bin 84; the second loop starts at 26 and
            // falls back to 1. The draws are long long so that their sum cannot overflow.
            const long long m = static_cast<long long>(i * 75 / n + 1);
            const long long a = draw(), b = draw(), c = draw(), d = draw();
            // A divisor of 0 from the generator leaves the term out.
            const long long v = (a + b + (d != 0 ? c % d : 0)) % m;
            if (v != 0) {
                AddValue(i, i, i, static_cast<int>(v));
            }
        }
    }
    for (int i = n / 3; i < n; ++i) {
        const long long m = static_cast<long long>((1.5 - 1.5 * i / n) * 25 + 1);
        const long long v = (draw() + draw() + draw() + draw()) % m;
        if (v != 0) {
            AddValue(i, static_cast<int>(v));
        }
    }
}

// Uses two decimals, dropping to one or none when the rounded text ends in 0: 12.34 gives
// "12.34%", 12.5 gives "12.5%" and 3 gives "3%".
wxString HistogramDisplay::GetNicePercentage(double percent) {
    const wxString two = wxString::Format("%.2f", percent);
    if (!two.EndsWith("0")) {
        return two + "%";
    }
    const wxString one = wxString::Format("%.1f", percent);
    if (!one.EndsWith("0")) {
        return one + "%";
    }
    return wxString::Format("%.0f%%", percent);
}

// Highlights are tested before shadows, and bins outside the marked ranges get the channel mix.
// The level is masked to 8 bits to fit a colour component.
wxColour HistogramDisplay::GetShadowHilightColour(int bin, bool red, bool green, bool blue,
                                                  int level) const {
    if (showHighlights && bin >= 242) {
        return bin <= 248 ? kGreenMark : kRedMark;
    }
    if (showShadows && bin >= 0 && bin <= 14) {
        return bin > 6 ? kGreenMark : kRedMark;
    }
    return Mix(red, green, blue, level & 0xff);
}

// Maps a plot column to a bin position and returns a smoothed count. With 256 bins on 512 columns,
// x = 3 falls at 1.5 and gives the mean of bins 1 and 2, while x = 4 falls exactly on bin 2 and
// gives (t1 + 3 * t2 + t3) / 5. The end bins lack a neighbour and return their plain count. The
// caller keeps x below plotWidth so the index stays in range.
double HistogramDisplay::ColumnValue(int table, int x, int plotWidth) const {
    const std::vector<uint64_t>& t = tables[table];
    const double p = static_cast<double>(binCount) * x / plotWidth;
    const int i = static_cast<int>(p);
    const double f = p - i;
    if (f != 0.0) {
        // Inside the last bin its own value stands in for the missing neighbour.
        const double next = static_cast<double>(t[std::min(i + 1, binCount - 1)]);
        return (1.0 - f) * static_cast<double>(t[i]) + f * next;
    }
    if (i > 0 && i < binCount - 1) {
        return (static_cast<double>(t[i - 1]) + 3.0 * t[i] + t[i + 1]) / 5.0;
    }
    return static_cast<double>(t[i]);
}

// Redraws the cached bitmap from the current counts, texts and modes. It does nothing without a
// bitmap, which DoSetSize or OnPaint creates.
void HistogramDisplay::UpdateBitmap() {
    const wxSize client = GetClientSize();
    const int w = client.x;
    const int h = client.y;
    if (!bitmap.IsOk() || w <= 0 || h <= 0) {
        return;
    }
    wxMemoryDC dc(bitmap);
    dc.SetLogicalFunction(wxCOPY);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, w + 1, h);

    const int baseline = h - bottomMargin - textAreaHeight;
    const int plotHeight = baseline - topMargin;
    const int plotWidth = w - leftMargin - rightMargin;
    const double binWidth = static_cast<double>(plotWidth) / binCount;
    dc.SetPen(wxPen(axisColour, 1));
    dc.DrawLine(leftMargin, baseline, w - rightMargin, baseline);

    if (scale != 0 && plotWidth > 0) {
        const auto yOf = [&](double v) {
            return static_cast<int>(baseline - v * plotHeight / static_cast<double>(scale));
        };
        int previous[3] = {0, 0, 0};
        for (int x = 0; x < plotWidth; ++x) {
            // In style 2 the grey level runs across the plot: from 0 to 200 over 400 columns,
            // column 100 gets 50.
            const int fill =
                fillStyle == 2
                    ? static_cast<int>(gradientStart + (gradientEnd - gradientStart) *
                                                           static_cast<double>(x) / plotWidth)
                    : flatFill;
            const wxColour ground(fill, fill, fill);
            const int column = leftMargin + x;
            if (displayMode == ModeLuminance) {
                const int y = yOf(ColumnValue(Luminance, x, plotWidth));
                dc.SetPen(wxPen(ground, 1));
                dc.DrawLine(column, y, column, baseline);
                if (outline && x > 0) {
                    const wxColour line(outlineLevel, outlineLevel, outlineLevel);
                    dc.SetPen(wxPen(line, 1));
                    dc.SetBrush(wxBrush(line));
                    dc.DrawLine(column - 1, previous[0], column, y);
                    dc.DrawPoint(column, y);
                }
                previous[0] = y;
                continue;
            }
            const int ys[3] = {yOf(ColumnValue(Red, x, plotWidth)),
                               yOf(ColumnValue(Green, x, plotWidth)),
                               yOf(ColumnValue(Blue, x, plotWidth))};
            int order[3] = {0, 1, 2};
            // Screen y grows downwards, so the smallest y belongs to the tallest channel.
            std::stable_sort(order, order + 3, [&](int a, int b) { return ys[a] < ys[b]; });
            const int top = ys[order[0]];
            const int middle = ys[order[1]];
            const int bottom = ys[order[2]];
            if (fillStyle == 2) {
                dc.SetPen(wxPen(wxColour(0, 0, 0, 0), 1));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawLine(column, top, column, baseline);
                dc.DrawRectangle(column, top, 1, baseline - top);
            }
            // Mixes the channels whose curves reach at least up to the given height. With red at y
            // 20, green at 50 and blue at 80, the column is red from 20 to 50, yellow from 50 to
            // 80 and grey from there to the baseline.
            const auto mixAt = [&](int limit, int level) {
                return Mix(ys[0] <= limit, ys[1] <= limit, ys[2] <= limit, level);
            };
            dc.SetPen(wxPen(mixAt(top, fill), 1));
            dc.DrawLine(column, top, column, middle);
            dc.SetPen(wxPen(mixAt(middle, fill), 1));
            dc.DrawLine(column, middle, column, bottom);
            dc.SetPen(wxPen(ground, 1));
            dc.DrawLine(column, bottom, column, baseline);
            if (outline && x > 0) {
                dc.SetPen(wxPen(mixAt(top, outlineLevel), 1));
                dc.DrawLine(column - 1, previous[0], column, top);
                dc.SetPen(wxPen(mixAt(middle, outlineLevel), 1));
                dc.DrawLine(column - 1, previous[1], column, middle);
                dc.SetPen(wxPen(wxColour(outlineLevel, outlineLevel, outlineLevel), 1));
                dc.DrawLine(column - 1, previous[2], column, bottom);
            }
            if (x == 0) {
                std::copy(ys, ys + 3, previous);
            } else {
                previous[0] = top;
                previous[1] = middle;
                previous[2] = bottom;
            }
        }
    }
    if (showShadows || showHighlights) {
        DrawReadings(dc, baseline, plotHeight, binWidth);
    }
    // The bitmap must be released from the memory DC before OnPaint draws it through another one.
    dc.SelectObject(wxNullBitmap);
    Refresh();
}

// Draws the luminance bins from first to last, in either direction, with the pen the caller has
// selected. Other display modes and a zero scale draw nothing.
void HistogramDisplay::DrawBinLines(wxDC& dc, int first, int last, int baseline, int plotHeight,
                                    double binWidth) const {
    if (displayMode != ModeLuminance || scale == 0) {
        return;
    }
    const int step = first <= last ? 1 : -1;
    for (int bin = first; bin != last + step; bin += step) {
        const int x = static_cast<int>(leftMargin + bin * binWidth);
        const int y = static_cast<int>(baseline - static_cast<double>(tables[Luminance][bin]) *
                                                      plotHeight / static_cast<double>(scale));
        dc.DrawLine(x, y, x, baseline);
        // DrawLine leaves out its end point, so the pixel on the baseline is set separately.
        dc.DrawPoint(x, baseline);
    }
}

// Draws the bracket and percentage for each reading and recolours its bins. The pen set directly
// or by mark carries over into DrawBinLines, so the colour must be selected before that call.
void HistogramDisplay::DrawReadings(wxDC& dc, int baseline, int plotHeight, double binWidth) const {
    const int foot = static_cast<int>(GetClientSize().x * 0.06);
    const int s = font.GetPointSize();
    dc.SetFont(font);
    // Draws a tick down from the axis and a foot sideways from its end; a negative length turns
    // the foot left. The highlight readings use this to stay inside the right edge, and so measure
    // their text to place it left of the foot.
    const auto mark = [&](const wxColour& colour, int x, int depth, int length) {
        dc.SetPen(wxPen(colour, 1));
        dc.DrawLine(x, baseline + 5, x, baseline + depth);
        dc.DrawLine(x, baseline + depth, x + length, baseline + depth);
        dc.SetTextForeground(colour);
    };
    const auto textY = [&](int depth) { return static_cast<int>(baseline + depth - 0.5 * s); };
    if (showShadows) {
        dc.SetPen(wxPen(kRedMark, 1));
        DrawBinLines(dc, 0, 6, baseline, plotHeight, binWidth);
        const int xs = static_cast<int>(3 * binWidth + leftMargin);
        mark(kRedMark, xs, 25, foot);
        dc.DrawText(texts[Shadows], xs + foot + 2, textY(25));
        const int xn = static_cast<int>(13 * binWidth + leftMargin);
        mark(kGreenMark, xn, 15, 2 * foot);
        dc.DrawText(texts[NearShadows], xn + 2 * foot + 2, textY(15));
        DrawBinLines(dc, 7, 14, baseline, plotHeight, binWidth);
    }
    if (showHighlights) {
        const int wh = dc.GetTextExtent(texts[Highlights]).x;
        const int xh = static_cast<int>(252 * binWidth + leftMargin);
        mark(kRedMark, xh, 25, -foot);
        dc.DrawText(texts[Highlights], xh - foot - 2 - wh, textY(25));
        DrawBinLines(dc, binCount - 1, 249, baseline, plotHeight, binWidth);
        const int wn = dc.GetTextExtent(texts[NearHighlights]).x;
        const int xnh = static_cast<int>(245.5 * binWidth + leftMargin);
        mark(kGreenMark, xnh, 15, -2 * foot);
        dc.DrawText(texts[NearHighlights], xnh - 2 * foot - 2 - wn, textY(15));
        DrawBinLines(dc, 248, 242, baseline, plotHeight, binWidth);
    }
}

// The base call comes first so that GetClientSize returns the new size for the bitmap. An empty
// client area gets an invalid bitmap, which UpdateBitmap skips.
void HistogramDisplay::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    const wxSize client = GetClientSize();
    bitmap = client.x > 0 && client.y > 0 ? wxBitmap(client.x, client.y, 24) : wxBitmap();
    UpdateBitmap();
    Refresh();
}

void HistogramDisplay::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (!bitmap.IsOk()) {
        const wxSize client = GetClientSize();
        if (client.x <= 0 || client.y <= 0) {
            return;
        }
        bitmap = wxBitmap(client.x, client.y, 24);
        // UpdateBitmap also calls Refresh, which asks for another paint; the bitmap is valid by
        // then, so this branch is not repeated.
        UpdateBitmap();
    }
    dc.DrawBitmap(bitmap, 0, 0, true);
}

// A left press on or above the axis switches between luminance and channel view. Both sets of
// marks are turned off for channels and on for luminance, whatever they were before. The baseline
// must be computed as in UpdateBitmap for the press to match the drawing.
void HistogramDisplay::OnMouse(wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        const int baseline = GetClientSize().y - bottomMargin - textAreaHeight;
        if (event.GetY() <= baseline) {
            const bool toChannels = displayMode == ModeLuminance;
            displayMode = toChannels ? ModeChannels : ModeLuminance;
            showShadows = showHighlights = !toChannels;
        }
        UpdateBitmap();
    }
    // Lets default handling of the mouse event go on.
    event.Skip();
}

// Matches names without regard to case and returns -1 for an unknown one.
int HistogramDisplay::ReadingIndex(const wxString& key) const {
    for (int r = 0; r < 4; ++r) {
        if (key.IsSameAs(kReadingNames[r], false)) {
            return r;
        }
    }
    return -1;
}

// The type decides how value is read, so it must match what the pointer refers to. A histogram
// record replaces the counts, while a double or a string sets a single reading.
void HistogramDisplay::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (value == nullptr) {
        return;
    }
    if (type == HistogramParam::kType) {
        const auto* record = static_cast<const _lumoHistogram*>(value);
        if (record->bins == 0) {
            return;
        }
        // Number of record entries that go into one drawn bin: a record of 1024 gives 4, so bin 2
        // sums entries 8 to 11. Below 256 this is 0 and the tables stay cleared.
        const int per = record->bins >> 8;
        ClearAllValues();
        const int channels = std::min(record->count, kTables);
        for (int bin = 0; bin < binCount; ++bin) {
            for (int c = 0; c < channels; ++c) {
                if (per <= 0 || record->values[c] == nullptr) {
                    continue;
                }
                double sum = 0.0;
                for (int k = bin * per; k < bin * per + per; ++k) {
                    sum += record->values[c][k];
                }
                // Fractions become integer counts in steps of 1/8192, rounded by the added half:
                // 0.25 is stored as 2048. The limits are tested before the cast because converting
                // a double outside the int32_t range is undefined.
                const double scaled = sum * 8192.0 + 0.5;
                const int32_t stored = scaled >= 2147483647.0    ? 2147483647
                                       : scaled <= -2147483648.0 ? -2147483647 - 1
                                                                 : static_cast<int32_t>(scaled);
                tables[c][bin] = static_cast<uint64_t>(static_cast<int64_t>(stored));
            }
        }
        // The order matters: the percentages need the new total, and the bitmap needs the new
        // scale and texts.
        UpdateValueCount();
        UpdateShadowHighlights();
        UpdateBitmap();
        return;
    }
    // AfterLast returns the whole string if there is no dot, so both a prefixed and a bare reading
    // name are found.
    const int reading = ReadingIndex(name.AfterLast('.'));
    if (reading < 0) {
        return;
    }
    if (type == ParamTypeDouble) {
        percentages[reading] = *static_cast<const double*>(value);
        UpdateShadowHilightText();
        UpdateBitmap();
    } else if (type == ParamTypeString) {
        // Only the displayed text changes. GetDynamicValue still returns the stored percentage,
        // and the next UpdateShadowHilightText replaces this text.
        texts[reading] = wxString::FromAscii(static_cast<const char*>(value));
        UpdateBitmap();
    }
}

// Readings are returned only as doubles; for other types, a null pointer or an unknown name it
// returns false and writes nothing.
bool HistogramDisplay::GetDynamicValue(const wxString& name, int type, void* value) {
    if (type != ParamTypeDouble || value == nullptr) {
        return false;
    }
    // Only the bare reading names answer; any other name has no value here.
    const int reading = ReadingIndex(name);
    if (reading < 0) {
        return false;
    }
    *static_cast<double*>(value) = percentages[reading];
    return true;
}
