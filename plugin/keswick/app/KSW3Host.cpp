/*
 * Keeps the list of open images and presents the current one through an emulated filter record and
 * a table of callbacks. Opening a file creates its working-copy file and an ImageParameters entry;
 * loadImage makes an entry current and resets the record, and preLoad then asks the record to
 * advance. One large memory block is shared by the images and serves either input or output, so a
 * layout held in it must be forgotten whenever the block changes hands or is replaced. State is
 * guarded by the recursive mutex m_state, while progress is polled without it.
 */
#include "plugin/keswick/app/KSW3Host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <wx/filename.h>
#include <wx/utils.h>

#include "plugin/keswick/app/FileHelper.h"
#include "plugin/keswick/builds/ColourSpaceSlot.h"

namespace {

// Larger requests are refused without asking the allocator.
constexpr uint64_t kLargestImageMemory = uint64_t(16) << 30;

// Zero and anything above 16 GiB give null, as does a failed malloc. The memory is uninitialised
// and must be released with std::free.
unsigned char* Allocate(uint64_t bytes) {
    if (bytes == 0 || bytes > kLargestImageMemory) {
        return nullptr;
    }
    return static_cast<unsigned char*>(std::malloc(size_t(bytes)));
}

// Uses the session's runtime folder, or .cache in the home folder when that is missing. The result
// is empty when no folder could be made.
wxString PrivateFolder() {
    wxString base;
    if (!wxGetEnv("XDG_RUNTIME_DIR", &base) || !wxDirExists(base)) {
        base = wxGetHomeDir() + "/.cache";
        wxFileName::Mkdir(base, 0700, wxPATH_MKDIR_FULL);
    }
    wxCharBuffer pattern = (base + "/KSW3-XXXXXX").utf8_str();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable copy, including
    // the terminating zero.
    std::vector<char> name(pattern.data(), pattern.data() + std::strlen(pattern.data()) + 1);
    return ::mkdtemp(name.data()) ? wxString::FromUTF8(name.data()) : wxString();
}

// The callback table holds plain functions with no context argument, so each wrapper reaches the
// host through _theInstance; they may be called only while a host exists.
void loadImageCallback(int index, int) {
    KSW3Host::_theInstance->loadImage(index);
}
int preLoadCallback() {
    return KSW3Host::_theInstance->preLoad();
}
void getImageInfoCallback(wxString* fileName, double* iso, wxString* model, int* width,
                          int* height) {
    KSW3Host::_theInstance->getImageInfo(fileName, iso, model, width, height);
}
wxString getPathCallback() {
    return KSW3Host::_theInstance->getPath();
}
wxString getTmpPathCallback() {
    return KSW3Host::_theInstance->getTmpPath();
}
unsigned char* getCommonBufForOutputCallback() {
    return KSW3Host::_theInstance->getCommonBufForOutput();
}
void useCommonBufForInputCallback() {
    KSW3Host::_theInstance->useCommonBufForInput();
}
void openFileCallback(const wxString& path) {
    KSW3Host::_theInstance->openFile(path);
}
void closeFileCallback(int index) {
    KSW3Host::_theInstance->closeFile(index);
}
bool openFilesCallback(const wxArrayString& paths) {
    return KSW3Host::_theInstance->openFiles(paths);
}
void enableImagesCallback(bool on) {
    KSW3Host::_theInstance->enableImages(on);
}
bool isLoadingCallback(double* progress, wxString* message) {
    return KSW3Host::_theInstance->isLoading(progress, message);
}

Boolean testAbortProc() {
    return 0;
}
void progressProc(int32, int32) {}
OSErr advanceStateProc() {
    return static_cast<OSErr>(KSW3Host::_theInstance->advanceState());
}

}  // namespace

KSW3Host* KSW3Host::_theInstance = nullptr;

ImageParameters::ImageParameters(const wxString& path_, const wxString& tmpPath_,
                                 uint64_t bufferSize_)
    : path(path_), tmpPath(tmpPath_), bufferSize(bufferSize_) {}

// The entry owns its working copy on disk: removing it from the list deletes that file, but not
// the user's original.
ImageParameters::~ImageParameters() {
    if (!tmpPath.empty()) {
        ::unlink(tmpPath.utf8_str());
    }
}

// The working folder is settled first, since later copies go there. _theInstance is set last, when
// the record and callbacks are ready; a second host would take over the callbacks of the first.
KSW3Host::KSW3Host(const wxString& workingFolder, const wxString& copyStem) : m_copyStem(copyStem) {
    m_workingFolder = workingFolder;
    if (m_workingFolder.empty()) {
        m_workingFolder = PrivateFolder();
    } else if (!wxDirExists(m_workingFolder)) {
        wxFileName::Mkdir(m_workingFolder, 0700, wxPATH_MKDIR_FULL);
    }
    m_imageMemory = Allocate(m_imageMemorySize);
    initFilterRecord();
    m_callbacks = DialogCallbacks{loadImageCallback,
                                  preLoadCallback,
                                  getImageInfoCallback,
                                  getPathCallback,
                                  getTmpPathCallback,
                                  getCommonBufForOutputCallback,
                                  useCommonBufForInputCallback,
                                  openFileCallback,
                                  openFilesCallback,
                                  closeFileCallback,
                                  enableImagesCallback,
                                  isLoadingCallback};
    _theInstance = this;
}

KSW3Host::~KSW3Host() {
    if (m_layoutInCommonBuf) {
        m_colourData = nullptr;
    }
    // The pointer keeps its value after the free because ReleaseColourBlock compares m_colourBlock
    // with it. Setting it to null here would make a colour block that lies in this memory be freed
    // twice.
    std::free(m_imageMemory);
    ReleaseColourBlock();
    std::free(m_outBlock);
    // Destroying the entries unlinks the working copies, which must come before rmdir, as that
    // removes only an empty folder.
    m_images.clear();
    if (!m_workingFolder.empty()) {
        ::rmdir(m_workingFolder.utf8_str());
    }
    ReleaseGlobalColorSpace();
    if (_theInstance == this) {
        _theInstance = nullptr;
    }
}

// The colour block is either an allocation of its own or the shared image memory; only the former
// is freed here.
void KSW3Host::ReleaseColourBlock() {
    if (m_colourBlock && m_colourBlock != m_imageMemory) {
        std::free(m_colourBlock);
    }
    m_colourBlock = nullptr;
    m_colourData = nullptr;
    m_alphaData = nullptr;
    m_layoutInCommonBuf = false;
    m_planarBlock.clear();
    m_planarBlock.shrink_to_fit();
    m_planarData = nullptr;
}

// Drops only the note of what has been served; buffers and their pointers are left alone.
void KSW3Host::ForgetLayout() {
    m_served = false;
    m_wholeImage = false;
    m_servedRect[0] = m_servedRect[1] = -1;
    m_servedRect[2] = m_servedRect[3] = 0;
}

// A layout in a block of its own is unaffected by changes to the shared memory, so it stays valid
// and is kept.
void KSW3Host::ForgetLayoutInMemory() {
    if (m_layoutInCommonBuf) {
        m_colourData = nullptr;
        m_colourBlock = nullptr;
        m_alphaData = nullptr;
        m_layoutInCommonBuf = false;
        ForgetLayout();
    }
}

// Frees the old block before asking for the new one, so both are never held together. If the new
// size fails, a block of the former size is requested again, but the contents are lost either way.
bool KSW3Host::AllocImageMemory(uint64_t size) {
    // MacOpenFile calls this with m_state already held, which is why the mutex must be recursive.
    std::lock_guard<std::recursive_mutex> lock(m_state);
    // With no block held, only the wanted size is noted and nothing is allocated.
    if (!m_imageMemory) {
        m_imageMemorySize = size;
        return true;
    }
    std::free(m_imageMemory);
    m_imageMemory = nullptr;
    // Done before either allocation, since the pointers into the freed block are stale whichever
    // one succeeds.
    ForgetLayoutInMemory();
    if ((m_imageMemory = Allocate(size))) {
        m_imageMemorySize = size;
        return true;
    }
    m_imageMemory = Allocate(m_imageMemorySize);
    return false;
}

// Rebuilds the record from zero, so procedures and layout wishes must be set again each time.
// Points and rectangles put the vertical value first: a 300 by 200 image gets the filter rectangle
// 0, 0, 200, 300.
void KSW3Host::initFilterRecord(int width, int height) {
    StandaloneFilterRecord& r = m_filterRecord;
    std::memset(&r, 0, sizeof r);
    r.abortProc = testAbortProc;
    r.progressProc = progressProc;
    r.advanceState = advanceStateProc;
    r.imageSize = Point{int16(height), int16(width)};
    r.wholeSize = r.imageSize;
    r.filterRect = Rect{0, 0, int16(height), int16(width)};
    r.planes = 3;
    r.imageMode = 1;
    r.imageHRes = r.imageVRes = 72 << 16;
    r.filterCase = 1;
    r.inputRate = r.maskRate = 0x10000;
    r.inLayerPlanes = 3;
    r.depth = 8;
    ApplyLayoutRequest();
}

// The choice is kept in m_planar as well, so that it survives the clearing in initFilterRecord.
void KSW3Host::SetPlanarSamples(bool planar) {
    m_planar = planar;
    ApplyLayoutRequest();
}

void KSW3Host::ApplyLayoutRequest() {
    // Every plane stored apart, rows within a plane.
    constexpr int16 kPlanesApart = 5;
    m_filterRecord.supportsAlternateLayouts = m_planar;
    m_filterRecord.wantLayout = m_planar ? kPlanesApart : int16(piLayoutTraditional);
}

// Tries the current image count as the index, then 0, 1, 2 and so on until a name is free. The
// count alone is not enough: after opening three images and closing the first, it is 2, which the
// third still uses, so the search falls back to 0.
wxString KSW3Host::WorkingCopyPath(const wxString& path) const {
    const wxString extension = wxFileName(path).GetExt();
    auto named = [&](int index) {
        wxString name =
            m_workingFolder + "/" + m_copyStem + wxString::Format("%d_%d", int(::getpid()), index);
        return extension.empty() ? name : name + "." + extension;
    };
    wxString candidate = named(m_imageCount);
    // With NO_FOLLOW a symbolic link counts as existing even when its target is missing, so its
    // name is not chosen.
    for (int index = 0; wxFileName::Exists(candidate, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
         ++index) {
        if (index != m_imageCount) {
            candidate = named(index);
        }
    }
    return candidate;
}

// Reads the file once to check that it decodes and to learn how much memory its layout needs. The
// entry is added only after the working-copy file has been created; failures are collected for
// ReportFailures.
void KSW3Host::MacOpenFile(const wxString& path) {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    int failure = kIntakeOk;
    if (!wxFileName::FileExists(path)) {
        failure = kIntakeMissing;
    } else {
        try {
            const orvane::imagefile::ImageFile image =
                orvane::imagefile::readImageFile(path.utf8_string());
            const uint64_t estimate = LayoutBytes(FactsOf(image));
            const wxString tmpPath = WorkingCopyPath(path);
            // The shared block only ever grows here: it is replaced when this image needs more
            // than the present size, so it suits the largest image accepted.
            if (estimate > m_imageMemorySize && !AllocImageMemory(estimate)) {
                failure = kIntakeNoMemory;
            } else if (!FileHelper::CreateFile(tmpPath)) {
                failure = kIntakeUnreadable;
            } else {
                m_images.push_back(std::make_unique<ImageParameters>(path, tmpPath, estimate));
                ++m_imageCount;
            }
        } catch (const std::exception&) {
            failure = kIntakeUnreadable;
        }
    }
    if (failure != kIntakeOk) {
        // One code covers the whole batch. A single missing file reports kIntakeMissing, but a
        // second failure of whatever kind turns the code into kIntakeUnreadable.
        m_failureCode = m_failedFiles.empty() ? failure : kIntakeUnreadable;
        m_failedFiles.Add(path);
    }
}

// Without a window the list is kept, so files that failed before the window existed can be
// reported later. The last argument is true for the final file only.
void KSW3Host::ReportFailures() {
    if (!m_window) {
        return;
    }
    for (size_t i = 0; i < m_failedFiles.size(); ++i) {
        m_window->FailedImage(m_failedFiles[i], m_failureCode, i + 1 == m_failedFiles.size());
    }
    m_failedFiles.clear();
    m_failureCode = 0;
}

// Unlike openFiles, this makes the first image in the list current and tells the window the count
// even when nothing was added. The record is not reset here; loadImage does that.
void KSW3Host::MacOpenFiles(const wxArrayString& paths) {
    for (const wxString& path : paths) {
        MacOpenFile(path);
    }
    if (!m_images.empty()) {
        std::lock_guard<std::recursive_mutex> lock(m_state);
        ImageParameters* first = m_images.front().get();
        m_currentPath = first->path;
        m_currentTmpPath = first->tmpPath;
        m_current = first;
        m_hasCurrent = true;
        SetupImageInfo(first->path);
    }
    if (m_window) {
        m_window->CheckImages(m_imageCount);
        ReportFailures();
    }
}

// Returns true when at least one file was accepted, even if others failed.
bool KSW3Host::openFiles(const wxArrayString& paths) {
    const int before = m_imageCount;
    for (const wxString& path : paths) {
        MacOpenFile(path);
    }
    ReportFailures();
    if (m_imageCount > before && m_window) {
        m_window->CheckImages(m_imageCount);
    }
    return m_imageCount > before;
}

void KSW3Host::openFile(const wxString& path) {
    const int before = m_imageCount;
    MacOpenFile(path);
    if (m_imageCount > before && m_window) {
        m_window->CheckImages(m_imageCount);
    }
}

void KSW3Host::SetupImageInfo(const wxString& path) {
    try {
        const orvane::imagefile::ImageFile image =
            orvane::imagefile::readImageFile(path.utf8_string());
        const ImageFacts facts = FactsOf(image);
        // These are the dimensions as stored in the file, which may differ from the upright ones
        // when the orientation turns the image.
        m_imageWidth = facts.storedWidth;
        m_imageHeight = facts.storedHeight;
        m_currentFileName = path.AfterLast('/');
        double iso = 0;
        if (ExifIso(image, &iso)) {
            m_currentIso = iso;
        }
        std::string model;
        if (ExifModel(image, &model)) {
            m_currentCameraModel = wxString::FromUTF8(model);
        }
    } catch (const std::exception&) {
        // An unreadable file leaves the information as it was.
    }
}

// Selects the image and resets the loading state without asking the record for pixels; preLoad
// does that afterwards. An index out of range changes nothing.
void KSW3Host::loadImage(int index) {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    if (index < 0 || index >= m_imageCount || size_t(index) >= m_images.size()) {
        return;
    }
    ForgetLayout();
    m_copyPending = false;
    m_copyInProgress = false;
    m_copyProgress = 0.0;
    m_readProgress = 0.0;
    initFilterRecord();
    ImageParameters* image = m_images[size_t(index)].get();
    m_currentPath = image->path;
    m_currentTmpPath = image->tmpPath;
    m_current = image;
    m_hasCurrent = true;
    SetupImageInfo(image->path);
    // An image whose working copy is already filled skips the copying stage. The second flag tells
    // isLoading which progress scale to use.
    m_copyPending = !image->copied;
    m_copyPendingShown = m_copyPending;
}

int KSW3Host::preLoad() {
    return m_filterRecord.advanceState();
}

// Null outputs are skipped, so a caller can ask for the size alone, as PrepareImage does.
void KSW3Host::getImageInfo(wxString* fileName, double* iso, wxString* cameraModel, int* width,
                            int* height) const {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    if (fileName) {
        *fileName = m_currentFileName;
    }
    if (iso) {
        *iso = m_currentIso;
    }
    if (cameraModel) {
        *cameraModel = m_currentCameraModel;
    }
    if (width) {
        *width = m_imageWidth;
    }
    if (height) {
        *height = m_imageHeight;
    }
}

wxString KSW3Host::getPath() const {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    return m_currentPath;
}

// Stays empty until the working copy has been filled, so a caller cannot mistake the newly created
// file for a complete one.
wxString KSW3Host::getTmpPath() const {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    return m_current && m_current->copied ? m_currentTmpPath : wxString();
}

// Hands the shared block over to output, so a layout read into it is dropped first. The pointer
// may be null, and it becomes stale when AllocImageMemory replaces the block.
unsigned char* KSW3Host::getCommonBufForOutput() {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    m_commonBufForOutput = true;
    ForgetLayoutInMemory();
    return m_imageMemory;
}

void KSW3Host::useCommonBufForInput() {
    std::lock_guard<std::recursive_mutex> lock(m_state);
    m_commonBufForOutput = false;
    ForgetLayout();
    // Pointers, strides, rectangles and planes are cleared together, so the record no longer
    // refers to data served before the switch.
    FilterRecord& r = m_filterRecord;
    r.inData = r.outData = r.maskData = nullptr;
    r.inRowBytes = r.outRowBytes = r.maskRowBytes = 0;
    r.inRect = r.outRect = r.maskRect = Rect{0, 0, 0, 0};
    r.inLoPlane = r.inHiPlane = r.outLoPlane = r.outHiPlane = 0;
    r.inColumnBytes = r.inPlaneBytes = r.outColumnBytes = r.outPlaneBytes = 0;
}

// The lock covers only the inner block; the window is called after it is released, and is told the
// count even for an index out of range.
void KSW3Host::closeFile(int index) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_state);
        if (index >= 0 && index < m_imageCount && size_t(index) < m_images.size()) {
            if (m_images[size_t(index)].get() == m_current) {
                // Nothing may refer to the record once it is gone.
                m_current = nullptr;
                m_hasCurrent = false;
            }
            // Destroys the entry and with it the working copy; later images move down by one
            // index.
            m_images.erase(m_images.begin() + index);
            --m_imageCount;
            if (m_imageCount == 0) {
                m_currentPath.clear();
                m_currentTmpPath.clear();
                m_currentFileName.clear();
                m_currentCameraModel.clear();
                m_current = nullptr;
                m_hasCurrent = false;
                m_imageWidth = m_imageHeight = 0;
                m_currentIso = 0;
                ForgetLayout();
                initFilterRecord();
            }
        }
    }
    if (m_window) {
        m_window->CheckImages(m_imageCount);
    }
}

// Reads flags and progress without taking m_state, so polling does not wait for an operation that
// holds it. The message argument is left untouched.
bool KSW3Host::isLoading(double* progress, wxString*) const {
    if (!m_hasCurrent) {
        return false;
    }
    double value;
    bool loading;
    const double copy = m_copyProgress.load();
    const double read = m_readProgress.load();
    if (m_copyPendingShown) {
        // Copying fills the first 70 percent and reading the rest: half copied gives 0.35, and a
        // finished copy with half the reading done gives 0.85.
        value = copy < 1.0 ? 0.7 * copy : 0.7 + 0.3 * read;
        loading = true;
    } else {
        value = read;
        loading = read < 1.0;
    }
    if (progress) {
        *progress = value;
    }
    return loading;
}
