#pragma once

#include <vector>

#include "classic/params/ParamObject.h"
#include "plugin/pellow/src/image/PixelColor.h"

// A histogram the filter module hands over (type 12): up to four channels of bins, held in
// arrays of the parameter's own. It lives only while the program runs: its block entry is
// empty, it has no text or preference form, and a backup keeps no second histogram.
class HistogramParam : public ParamObject {
public:
    static constexpr int kType = 12;

    // A copy of `histogram`; four channels of 256 zero bins for null.
    explicit HistogramParam(const _lumoHistogram* histogram = nullptr);
    HistogramParam(const HistogramParam&) = delete;
    HistogramParam& operator=(const HistogramParam&) = delete;

    int GetType() const override { return kType; }
    long GetParamEntrySpace(const wxString&) const override { return 0; }
    // Marks the place as holding no entry.
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter*, const wxString&) const override { return 0; }
    // Histograms are never read from a block: -1, changing nothing.
    int SetValue(const _ParamEntry*) override { return -1; }
    int SetValue(const wxString&, bool) override { return 0; }
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override {}
    void RestoreVal() override {}
    ParamObject* Copy() const override { return new HistogramParam(&_record); }
    bool Equals(const ParamObject*) const override { return false; }
    void WriteToConfig(wxConfigBase*, const wxString&) const override {}

    // Takes a copy of the bins (no channels for null; more than four channels keep four)
    // and shows the histogram on the bound control.
    int SetValue(const _lumoHistogram* histogram);
    // The held record, valid until the next change.
    const _lumoHistogram* GetValue() const { return &_record; }
    int ChannelCount() const { return _record.count; }
    int BinCount() const { return _record.bins; }
    const std::vector<double>& Channel(int channel) const { return _bins.at(channel); }

private:
    void Assign(const _lumoHistogram* histogram);
    void PointRecord();

    std::vector<std::vector<double>> _bins;
    _lumoHistogram _record{};
};
