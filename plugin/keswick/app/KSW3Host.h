#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "platform/hostapi/FilterRecord.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/UprightImage.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"

// The filter record of the stand-alone build: the host's record and the sample depth in bits.
struct StandaloneFilterRecord : FilterRecord {
    int32 depth;
};

// One accepted image. Its working copy is deleted with it.
struct ImageParameters {
    ImageParameters(const wxString& path, const wxString& tmpPath, uint64_t bufferSize);
    ~ImageParameters();
    ImageParameters(const ImageParameters&) = delete;
    ImageParameters& operator=(const ImageParameters&) = delete;

    wxString path;
    wxString tmpPath;
    bool copied = false;
    uint64_t bufferSize = 0;
    ParamBlockBytes parameters;  // empty until the host window stores the image's block
    bool needsInit = true;
};
using ImageParametersList = std::vector<std::unique_ptr<ImageParameters>>;

// What the host window offers the application.
class HostWindow {
public:
    virtual ~HostWindow() = default;
    virtual void CheckImages(int count) = 0;
    virtual void FailedImage(const wxString& path, int code, bool last) = 0;
};

// The callbacks through which the window and the final processing reach the application.
struct DialogCallbacks {
    void (*loadImage)(int index, int unused);
    int (*preLoad)();
    void (*getImageInfo)(wxString* fileName, double* iso, wxString* cameraModel, int* width,
                         int* height);
    wxString (*getPath)();
    wxString (*getTmpPath)();
    unsigned char* (*getCommonBufForOutput)();
    void (*useCommonBufForInput)();
    void (*openFile)(const wxString& path);
    bool (*openFiles)(const wxArrayString& paths);
    void (*closeFile)(int index);
    void (*enableImages)(bool on);
    bool (*isLoading)(double* progress, wxString* message);
};

// Intake failure codes.
enum { kIntakeOk = 0, kIntakeUnreadable = 1, kIntakeNoMemory = 2, kIntakeMissing = 3 };

// The image side of the stand-alone application: accepted images with their working copies
// in a private folder of the run, the image memory, the emulated filter record and its
// advance-state answer, and the callback table. The image state is used by one thread at a
// time (the load thread or the main thread) under its own lock; the progress values are
// atomic, for the main thread to read while the load runs.
class KSW3Host {
public:
    // `workingFolder` is created owner-only when missing; empty picks a private folder of
    // the run in the user's own temporary space. Working copies are named `copyStem`, the
    // process number, "_" and an index, and the file's own extension.
    explicit KSW3Host(const wxString& workingFolder = wxString(),
                      const wxString& copyStem = "LumoSoftKSW");
    virtual ~KSW3Host();
    KSW3Host(const KSW3Host&) = delete;
    KSW3Host& operator=(const KSW3Host&) = delete;

    // The one host the C callbacks reach.
    static KSW3Host* _theInstance;

    void SetWindow(HostWindow* window) { m_window = window; }
    // Colour samples served plane by plane (each plane's rows of whole 16-byte groups) in
    // place of interleaved pixels, input and output alike; the record then asks for the
    // planar layout.
    void SetPlanarSamples(bool planar);
    // Reports the collected failures to the window (the last flagged), then forgets them.
    void ReportFailures();

    // Image memory of `size` bytes replacing the current block; false, keeping the previous
    // size when it can, when it cannot be had.
    bool AllocImageMemory(uint64_t size);
    uint64_t ImageMemorySize() const { return m_imageMemorySize; }
    bool HasImageMemory() const { return m_imageMemory != nullptr; }

    // The open-documents request: accepts each path, makes the first image current for its
    // information, tells the window the count and reports failures.
    void MacOpenFiles(const wxArrayString& paths);
    void MacOpenFile(const wxString& path);
    bool openFiles(const wxArrayString& paths);

    // The callbacks' work.
    void loadImage(int index);
    int preLoad();
    void getImageInfo(wxString* fileName, double* iso, wxString* cameraModel, int* width,
                      int* height) const;
    wxString getPath() const;
    wxString getTmpPath() const;
    unsigned char* getCommonBufForOutput();
    void useCommonBufForInput();
    void openFile(const wxString& path);
    void closeFile(int index);
    // Allows or stops decoding.
    void enableImages(bool on = true) { m_imagesEnabled = on; }
    bool isLoading(double* progress, wxString* message) const;

    // Answers the request the record holds.
    int advanceState();
    // The empty state of the record for a size (0 by 0 for none).
    void initFilterRecord(int width = 0, int height = 0);

    StandaloneFilterRecord* Record() { return &m_filterRecord; }
    DialogCallbacks* Callbacks() { return &m_callbacks; }
    ImageParametersList* Images() { return &m_images; }
    int ImageCount() const { return m_imageCount; }
    int FailureCode() const { return m_failureCode; }
    const wxArrayString& FailedFiles() const { return m_failedFiles; }
    const wxString& WorkingFolder() const { return m_workingFolder; }
    // The decoded working copy of the current image, once read.
    const orvane::imagefile::ImageFile* CurrentFile() const { return m_file.get(); }
    // The upright facts of the current image, once read.
    const ImageFacts& CurrentFacts() const { return m_facts; }

private:
    void SetupImageInfo(const wxString& path);
    void ApplyLayoutRequest();
    wxString WorkingCopyPath(const wxString& path) const;
    void ForgetLayout();
    // The layout that lives in the image memory is given up with the memory.
    void ForgetLayoutInMemory();
    bool ReadCurrent(const Rect& inRect);
    // Copies the interleaved colour samples into the planar block.
    bool SplitPlanes(int width, int height, const ImageFacts& facts);
    void AnswerRequest();
    void ReleaseColourBlock();

    HostWindow* m_window = nullptr;
    StandaloneFilterRecord m_filterRecord;
    DialogCallbacks m_callbacks;
    mutable std::recursive_mutex m_state;

    bool m_imagesEnabled = false;
    int m_imageWidth = 0, m_imageHeight = 0;
    int m_bytesPerSample = 1;
    int m_colourPlanes = 3;
    unsigned char* m_colourData = nullptr;
    unsigned char* m_outData = nullptr;
    unsigned char* m_colourBlock = nullptr;
    unsigned char* m_outBlock = nullptr;
    unsigned char* m_alphaData = nullptr;
    uint64_t m_colourRowBytes = 0, m_outRowBytes = 0, m_alphaRowBytes = 0;
    bool m_planar = false;
    // The planar copy of the colour samples, and its steps.
    std::vector<unsigned char> m_planarBlock;
    unsigned char* m_planarData = nullptr;
    uint64_t m_planarRowBytes = 0, m_planarPlaneBytes = 0;
    uint64_t m_outPlaneBytes = 0;
    int m_outWidth = 0, m_outHeight = 0;
    bool m_served = false;
    bool m_wholeImage = false;
    int m_servedRect[4] = {-1, -1, 0, 0};
    unsigned char* m_imageMemory = nullptr;
    bool m_commonBufForOutput = false;
    bool m_layoutInCommonBuf = false;
    wxString m_currentPath, m_currentTmpPath;
    ImageParameters* m_current = nullptr;
    bool m_copyPending = false;
    bool m_copyInProgress = false;
    std::atomic<double> m_copyProgress{0.0}, m_readProgress{0.0};
    std::atomic<bool> m_copyPendingShown{false};
    std::atomic<bool> m_hasCurrent{false};
    wxString m_currentFileName;
    double m_currentIso = 0;
    wxString m_currentCameraModel;
    int m_imageCount = 0;
    uint64_t m_imageMemorySize = 50000000;
    ImageParametersList m_images;
    wxArrayString m_failedFiles;
    int m_failureCode = 0;
    wxString m_workingFolder;
    wxString m_copyStem;
    std::unique_ptr<orvane::imagefile::ImageFile> m_file;
    ImageFacts m_facts;
};
