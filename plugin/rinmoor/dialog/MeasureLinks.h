#pragma once

#include <wx/gdicmn.h>

#include "classic/preview/PreviewBufferLink.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

class FilterThreadManager;
class PreviewBufferPS;
struct FilterRecord;

// The two links through which the noise dialog reads the host's pixels for a
// measurement: one buffer at a time is queued with the dialog's filter-thread
// manager, and each filled buffer is processed on the main thread when the
// manager's completion step tells its links. A buffer whose load failed comes
// back with the failure notice and fails the measurement.
class MeasureLink : public PreviewBufferLink {
public:
    enum State { StateDone = 0, StateRunning = 1, StateFailed = 2 };

    ~MeasureLink() override;
    MeasureLink(const MeasureLink&) = delete;
    MeasureLink& operator=(const MeasureLink&) = delete;

    int GetState() const { return state; }
    double GetProgress() const { return progress; }
    PreviewBufferPS* GetBuffer() const { return buffer; }

    void BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) override;

    // The engine's YCbCr working tile over the pixels of a filled buffer; 34
    // for a colour mode the engine does not take. The caller destroys the tile.
    static int CreateYCbCrTile(PreviewBufferPS* buffer, lbTile** tile);

protected:
    MeasureLink(FilterRecord* record, FilterThreadManager* manager);
    // Queues a buffer over `rect` as the current one.
    void Queue(const wxRect& rect);
    // Works on the filled current buffer; false fails the link.
    virtual bool Process(PreviewBufferPS* filled) = 0;
    void Fail();

    FilterThreadManager* manager;
    FilterRecord* record;
    int state = StateRunning;
    double progress = 0.0;
    double progressStep = 0.0;
    PreviewBufferPS* buffer = nullptr;
};

// Walks the filter rectangle in 512 x 512 tiles, row by row, gathering the
// statistics of the automatic feature choice.
class AutoChooseHelper : public MeasureLink {
public:
    static constexpr int kTile = 512;

    AutoChooseHelper(FilterRecord* record, FilterThreadManager* manager);
    ~AutoChooseHelper() override;

    // The chosen rectangles, owned by the link; null when the engine finds none.
    rinmoor2_FeatureSet* GetFeatureSet();
    wxRect TileRect() const;

protected:
    bool Process(PreviewBufferPS* filled) override;

private:
    void StartTile();

    rinmoor2_AutoChooseFeatureSetData choiceData{};
    rinmoor2_FeatureSet featureSet{};
    bool choiceDataReady = false;
    wxRect filterRect;
    int tilesAcross = 0;
    int tilesDown = 0;
    int column = 0;
    int row = 0;
};

// Reads each rectangle of a feature set (borrowed, kept alive by the dialog)
// and measures its noise traits; at most 64 rectangles are taken.
class CreateProfileHelper : public MeasureLink {
public:
    CreateProfileHelper(const rinmoor2_FeatureSet* features, FilterRecord* record,
                        FilterThreadManager* manager);

    // The profile of the measured traits, owned by the link; null on failure.
    rinmoor2_Profile* GetProfile();

protected:
    bool Process(PreviewBufferPS* filled) override;

private:
    void StartTile();

    const rinmoor2_FeatureSet* features;
    rinmoor2_FeatureTraitSet traits{};
    rinmoor2_Profile profile{};
    int count = 0;
    int index = 0;
};
