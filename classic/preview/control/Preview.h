#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/control.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/dynarray.h>
#include <wx/image.h>
#include <wx/list.h>
#include <wx/thread.h>

#include <memory>

#include "classic/plugin/LumoApp.h"
#include "classic/preview/ChannelMode.h"
#include "classic/preview/PreviewBufferLists.h"
#include "classic/preview/PreviewInfo.h"
#include "classic/preview/PreviewSeparator.h"
#include "classic/preview/PreviewUpdateListener.h"
#include "classic/preview/control/PreviewNavigatorLink.h"
#include "classic/preview/control/PreviewTile.h"
#include "platform/hostapi/FilterRecord.h"

class BitmapHelper;
class ColourConverter;
class FilterData;
class FilterObjectPreview;
class FilterThreadManager;
class PreviewBuffer;
class PreviewChildObject;
class PreviewChildObjectList;
class Thumbnail;

WX_DECLARE_LIST(PreviewTile, TileList);

// The squared distance of two points.
int DistanceSquare(const wxPoint& a, const wxPoint& b);

// The allowed scales of a dialog, smallest first: entries are int[2] pairs
// (numerator, denominator); an optional first (0, 0) entry stands for the fit
// scale. Owned by the dialog.
using ScaleFactorArray = wxArrayPtrVoid;

// The image view of the classic dialogs: the host's filter rectangle at a scale
// n/1 or 1/n (refined by a continuous factor in that zoom mode), shown original,
// filtered, both side by side or stacked, or split; cut into display tiles fed
// by original and filtered preview buffers that the filter threads fill, framed
// by the appearance's decorations. Main thread only.
class Preview : public wxControl, public PreviewUpdateListener, public ModifierKeyHandler {
public:
    enum PreviewMode {
        MODE_ORIGINAL = 0,
        MODE_FILTERED = 1,
        MODE_DOUBLE_HORIZ = 2,
        MODE_DOUBLE_VERT = 3,
        MODE_DOUBLE_AUTO = 4,
        MODE_SPLIT_FREE = 5,
        MODE_SPLIT_HORIZ = 6,
        MODE_SPLIT_VERT = 7,
        MODE_SPLIT = 8,
    };
    enum PreviewZoom { ZOOM_FIXED = 0, ZOOM_FIT = 1, ZOOM_CONTINUOUS = 2 };
    enum MouseMode {
        MOUSE_STANDARD = 0,
        MOUSE_PAN = 1,
        MOUSE_POINTER = 2,
        MOUSE_LOUPE = 3,
        MOUSE_TOOL = 4,
        MOUSE_TOOL_ZOOMED = 5,
        // The loupe that zooms out; only products with a zoom-out tool select it.
        MOUSE_LOUPE_OUT = 6,
    };
    enum MouseCursor {
        CURSOR_NONE = -1,
        CURSOR_ARROW = 0,
        CURSOR_HAND = 1,
        CURSOR_FIST = 2,
        CURSOR_RESIZE_NWSE = 3,
        CURSOR_RESIZE_NESW = 4,
        CURSOR_LOUPE_PLUS = 5,
        CURSOR_LOUPE_MINUS = 6,
        CURSOR_TOOL = 7,
        CURSOR_TOOL_OUTSIDE = 8,
    };
    // What a point of the window lies on.
    enum HitCode {
        HIT_OUTSIDE = 0,
        HIT_CONTROL = 1,
        HIT_IMAGE = 2,
        HIT_OBJECT = 3,
        HIT_SEPARATOR = 4,
        HIT_ROTATE_BUTTON = 6,
    };
    // The integer of the notifications the preview sends its owner.
    enum Notification {
        NOTIFY_ZOOM = 1,
        NOTIFY_POINTER_CLICK = 2,
        NOTIFY_SELECT_RECT = 3,
        NOTIFY_TOOL_DOWN = 4,
        NOTIFY_TOOL_DRAG = 5,
        NOTIFY_TOOL_UP = 6,
        NOTIFY_DUPLICATE = 7,
        NOTIFY_MOVE_SELECTION = 8,
        NOTIFY_RIGHT_CLICK = 9,
        NOTIFY_PAN_END = 10,
    };
    enum PreviewAppearance {
        APPEARANCE_LIGHT = 0,
        APPEARANCE_MEDIUM = 1,
        APPEARANCE_DARK = 2,
        APPEARANCE_NONE = -1,
    };

    // Width of the band between the two images of the double modes.
    static constexpr int kGap = 25;

    Preview(wxWindow* parent, int id, int scaleNum, int scaleDen, PreviewMode mode,
            FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
            FilterObjectPreview* alphaFilter, Thumbnail* thumbnail,
            FilterThreadManager* threadManager, PreviewChildObjectList** objectLists,
            unsigned long objectListCount, const wxPoint& pos, const wxSize& size, bool decorated,
            PreviewZoom zoom, bool rotateButton, PreviewAppearance appearance,
            ScaleFactorArray* scaleFactors, const wxString& caption1, const wxString& caption2);
    ~Preview() override;
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // Display and mouse modes.
    void SetMode(PreviewMode mode);
    // Selects, for the process, a whole-window redraw (background erased) after
    // every mode change that leaves the split line shown; by default entering a
    // split mode from a single view redraws the image rectangle only.
    static void SetRedrawAllWhileSplit(bool on) { s_redrawAllWhileSplit = on; }
    // Selects, for every preview made afterwards, the plain bitmap helper for its
    // tiles: the host's display conversion is never asked for (off by default).
    static void SetPlainBitmapHelper(bool on) { s_plainBitmapHelper = on; }
    // Whether a change from `oldMode` to `newMode` redraws the whole window
    // (erased) rather than the image rectangle; `splitShown` is the split line's
    // flag after the change.
    static bool RedrawsWholeWindow(PreviewMode oldMode, PreviewMode newMode, bool splitShown);
    PreviewMode GetMode() const { return m_mode; }
    bool IsModeDoubleHoriz() const;
    bool IsModeDoubleVert() const;
    void SetMouseMode(MouseMode mode);
    virtual void SetTmpMouseMode(long keys);
    void SetTmpMouseMode(MouseMode mode);
    MouseMode GetTmpMouseMode() const { return m_tmpMouseMode; }
    MouseMode GetMouseMode() const { return m_mouseMode; }
    void SetMouseModeTool(const wxString& name, const wxCursor& inside, const wxCursor& outside);
    // A hot-spot coordinate below 0 is 6 for the first cursor; the second
    // cursor's take the first's; no second picture gives the arrow outside.
    void SetMouseModeTool(const wxString& name, const char** xpmInside, const char** xpmOutside,
                          int hotX, int hotY, int hotX2, int hotY2);
    static wxCursor XPMCursor(const char** xpm, int hotX, int hotY);
    bool IsInMouseModeTool() const;
    bool IsInLoupeMode() const {
        return m_mouseMode == MOUSE_LOUPE || m_mouseMode == MOUSE_LOUPE_OUT;
    }
    const wxString& GetToolName() const { return m_toolName; }

    // Mouse modes: each handler takes the event type, the client point and the
    // modifier-key mask.
    void HandleMouse(int type, const wxPoint& point, long keys);
    void HandleMouseModePan(int type, const wxPoint& point, long keys);
    void HandleMouseModePointer(int type, const wxPoint& point, long keys);
    virtual void HandleMouseModeLoupe(int type, const wxPoint& point, long keys);
    void HandleMouseModeTool(int type, const wxPoint& point, long keys);
    void HandleDClick(const wxPoint& point, long keys);
    void HandleModifierKey(long keys) override;
    bool GetSpaceKeyState() const { return m_spaceDown; }
    int HitTestImg(const wxPoint& client) const;
    int HitTestSeparator(const wxPoint& area, td_PreviewInfo* info);
    int HitTestChildren(const wxPoint& area, td_PreviewInfo* info);
    void ChangeCursor(int cursor);
    int GetCursorKind() const { return m_cursor; }
    bool Moveable() const;
    bool AcceptsFocusFromKeyboard() const override;
    void DropChildObject(const wxPoint& client, int kind);
    void UpdateSelection(const wxPoint& client);
    bool HasRubberBand() const { return m_rubberBand; }
    const wxRect& GetRubberBandRect() const { return m_rubberBandRect; }
    void OnRotationButton();

    // Zoom and navigation.
    void ZoomToFull();
    void ZoomTo100(const wxRealPoint& image);
    void ChangeScaleFactor(bool zoomIn, const wxRealPoint& image);
    void ShowAt(const wxRealPoint& image, int align);
    void SetCenter(const wxPoint& image, bool recentre);
    const wxPoint& GetCenterMarker() const { return m_centerMarker; }
    wxRect SetVisibleRect(const wxRect& image);
    const wxRect& GetPreviewRect() const { return m_filterRect; }
    void SetNavigator(PreviewNavigatorLink* navigator) { m_navigator = navigator; }
    void RemoveNavigator() { m_navigator = nullptr; }

    // Geometry and scale.
    void CalcImgRectMaxSize();
    // Makes the request the current scale, checked against the allowed scales.
    virtual void CalcScaleFactor(int num, int den);
    void CalcVisibleRect(const wxRealPoint& point, int align);
    void CalcVisibleRect(const wxPoint& point, int align);
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void SetImageRect();
    wxRealPoint GetCenterPixel() const;
    wxPoint GetPosInImg(wxPoint point, bool* inFirst) const;
    void SetScaleFactor(int num, int den, double factor);
    // The same with the view around `centre` instead of the current centre, so
    // that a zoom step makes its tiles once, where they are shown.
    void SetScaleFactorAt(int num, int den, double factor, const wxRealPoint& centre);
    virtual double SetScalingFactor(int num, int den, double factor);
    void GetScaleFactor(int* num, int* den) const;
    int GetBestScaleDenominator() const;
    int GetScaleFactorIndex() const;
    PreviewZoom GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(PreviewZoom zoom);
    double GetZoomFactor() const { return m_zoomFactor; }
    const wxSize& GetMaxImageSize() const { return m_maxImageSize; }
    const wxRect& GetImageRect() const { return m_imageRect; }
    const wxRect& GetImageRect2() const { return m_imageRect2; }
    const wxRect& GetVisibleRect() const { return m_visibleRect; }
    const wxPoint& GetDisplayOffset() const { return m_displayOffset; }
    const wxRect& GetFilterRect() const { return m_filterRect; }
    // The first image area, with the second and the band between (double modes).
    wxRect GetCombinedImageRect() const;

    // Buffers and display tiles.
    void CreateTiles(bool rebuild);
    void CreateFilterData(bool buffersGone);
    void DeleteTiles();
    void DeleteTileList();
    void DeleteTileList(const wxRect& keep);
    bool DeleteFilteredBuffers(bool all);
    bool DeleteAlphaBuffers(bool all);
    bool DeleteUnreferencedBuffersFromList(BufferList* list);
    void CreateFilteredBuffers(wxSize tile, bool unaligned);
    void CreateAlphaBuffers(wxSize tile, bool unaligned);
    void CreateDisplayTiles(wxSize base);
    void PrepareTiles();
    // Queues the buffer with the filter threads; the estimated wait, 0 without.
    int LoadBuffer(PreviewBuffer* buffer);
    void RefreshTile(const wxRect& rect);
    void RefreshImg();
    void SetChannelMode(ChannelMode mode);
    ChannelMode GetChannelMode() const { return m_channelMode; }
    const TileList& GetTiles() const { return m_tiles; }
    const BufferList& GetOrigBuffers() const { return m_origBuffers; }
    const BufferList& GetFilteredBuffers() const { return m_filteredBuffers; }
    const BufferList& GetAlphaBuffers() const { return m_alphaBuffers; }
    int GetBufferScaleDen() const { return m_bufferScaleDen; }

    // Drawing and image access.
    void DrawBitmap(wxMemoryDC& dc, bool filtered);
    void DrawSeparatedBitmap(wxMemoryDC& dc);
    wxImage* GetImage(bool filtered);
    void SetImageAlphaData(wxImage* image);
    wxColour GetPixel(const wxPoint& point);
    bool GetPixelNative(const wxPoint& point, unsigned short* values);
    void ParamChange(bool refresh);
    void MaskChange();
    void SetFilter(FilterObjectPreview* filter, Thumbnail* thumbnail);
    virtual void RereadFilterRecord();
    void InvalidateFilterRecord();
    bool IsImageValid() const { return m_imageValid; }
    bool HasAlpha() const { return m_hasAlpha; }
    int GetAutoDoubleMode() const { return m_autoDoubleMode; }

    // Decorations.
    void DrawBorder(wxDC& dc, wxRect image, int, const wxRect& clip);
    void DrawSubtitle();
    void DrawSubtitle(const wxColour& text, const wxColour& shadow);
    void UpdateSubtitle(int imageWidth, int spaceBelow);
    virtual void SetImageInfo(const wxString& line1, const wxString& line2);
    wxColour GetBGCol() const;
    void DrawWorkingIndicator(wxDC& dc, const wxSize& area);
    void DrawZoomNr(wxDC& dc, int areaWidth);
    void DrawRuler(wxDC& dc, int areaWidth, int areaHeight);
    void SetWorking(bool working);
    void SetWorkingInfo(double progress, const wxString& text);
    void SetWorkingProgress(double progress);
    void SetImageResolution(int resX, int resY, int unit);
    void SetZoomScaledCaption(wxString caption) { m_zoomCaption = caption; }
    const wxBitmap& GetSubtitleBitmap() const { return m_subtitleBitmap; }
    const wxBitmap& GetWorkingBitmap() const { return m_workingBitmap; }

    // Painting, appearances and input.
    void SetBGColourScheme(PreviewAppearance appearance, bool force);
    void InitWorkingIndicator();
    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;
    PreviewChildObject* GetHotObject() const { return m_hotObject; }
    PreviewChildObject* GetActiveObject() const { return m_activeObject; }
    // The split line; null while the image is not valid.
    PreviewSeparator* GetSeparator() const;

    // The modifier-key mask of a mouse event.
    long ModifierKeys(const wxMouseEvent& event) const;
    td_PreviewInfo MakeInfo(long keys) const;

protected:
    // What a product's form of the preview changes at construction: the side of
    // a base tile in buffer pixels (also the quantum of the continuous zoom), the
    // plain bitmap helper in place of the host's display conversion, and mask
    // buffers without a mask filter loading unscaled (a selection read at full
    // resolution and reduced here), and tiles whose scaled bitmaps follow every step of
    // their conversion (which then runs in blocks of the tile span). Its painting: the
    // selection outlined black under the white dots in the first image, the strip between
    // side-by-side images decorated only with 40 pixels to spare (else plain), the split
    // view's rotation button chosen by the line's orientation and drawn once per paint,
    // the zoom label at every zoom step with its true percentage, and the outer shadow
    // never clipped off the image.
    struct Form {
        int tileSpan = 256;
        bool plainBitmapHelper = false;
        bool unscaledMasks = false;
        bool scaleTilesEveryStep = false;
        bool twoToneSelection = false;
        bool plainNarrowDoubleBand = false;
        bool rotateButtonByLine = false;
        bool zoomLabelAtEveryStep = false;
        bool unclippedOuterShadow = false;
    };
    Preview(const Form& form, wxWindow* parent, int id, int scaleNum, int scaleDen,
            PreviewMode mode, FilterRecord* record, ColourConverter* converter,
            FilterObjectPreview* filter, FilterObjectPreview* alphaFilter, Thumbnail* thumbnail,
            FilterThreadManager* threadManager, PreviewChildObjectList** objectLists,
            unsigned long objectListCount, const wxPoint& pos, const wxSize& size, bool decorated,
            PreviewZoom zoom, bool rotateButton, PreviewAppearance appearance,
            ScaleFactorArray* scaleFactors, const wxString& caption1, const wxString& caption2);

    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    // The two halves of reading the host record anew: taking its image (size,
    // filter rectangle, alpha, double orientation), and showing it (view around
    // the middle, tiles, split flag, refresh).
    void AdoptFilterRecord(const wxSize& imageSize);
    // With `separator` the split line is made too when the own list has none.
    void ShowFilterRecord(bool separator);
    // The split line as the first object of the own list, for the current mode.
    void CreateSeparatorChild();
    int GetTileSpan() const { return m_tileSpan; }
    FilterRecord* GetFilterRecord() const { return m_filterRecord; }
    bool IsDecorated() const { return m_decorated; }
    // Shadow pieces of the frame: 0 to 3 inner top, right, bottom, left; 4 to 7
    // the same outer.
    const wxImage& GetEdgePiece(int i) const { return m_edgePieces[i]; }
    void Notify(int code, long extra, void* data, const wxString& text = wxEmptyString);

    // What the mouse modes of a product's form share with the shared ones.
    // Whether an Alt press on `object` drags a duplicate of it.
    virtual bool MayDuplicate(const PreviewChildObject* object) const;
    // Sets the temporary mode also during a drag.
    void ForceTmpMouseMode(MouseMode mode) { m_tmpMouseMode = mode; }
    // The hovered object, if any, gets its leave call and is hovered no more.
    void LeaveHotObject(long keys);
    bool IsCaptured() const { return m_captured; }
    bool IsLeftDown() const { return m_leftDown; }
    const wxPoint& GetMouseDownPos() const { return m_mouseDownPos; }
    bool AltAtMouseDown() const { return m_altAtMouseDown; }
    void ClearRubberBand() { m_rubberBand = false; }
    void StartRubberBand(const wxPoint& client);
    void UpdateRotateHover(int code);
    // The image point under a client point for the loupe, (-1, -1) off the images.
    wxPoint LoupePoint(const wxPoint& client) const;
    PreviewNavigatorLink* GetNavigator() const { return m_navigator; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnLooseMouseCapture(wxMouseCaptureLostEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPreviewTileCopyImg(wxCommandEvent& event);

    // One axis of the visible rectangle flush with the filter rectangle's start
    // or end: where it starts, its extent and the display offset.
    struct AxisPlacement {
        int start, extent, offset;
    };
    AxisPlacement alignAxis(bool toEnd, int filterStart, int filterExtent, int maxExtent) const;
    // After a change of the window or the mode: the largest area, the fit
    // scale in fit mode and the view around `centre`, then the tiles.
    void Relayout(const wxRealPoint& centre);
    // One image area composed off screen: checkerboard, image, overlays.
    void ComposeArea(wxMemoryDC& dc, const wxSize& size, bool first, td_PreviewInfo* info,
                     bool mouseInside);
    void DrawDoubleBand(wxDC& dc, const wxRect& clip);
    void DrawEdge(wxDC& dc, const wxImage& piece, const wxRect& where);
    void LoadAppearance(PreviewAppearance appearance);
    // Every buffer of a filtered list and then of its original list, or only
    // the unreferenced ones; false when a filter thread keeps one.
    bool DeleteBufferPair(BufferList* filtered, BufferList* originals, bool all);
    // Deletes one buffer unless a filter thread uses it; false then.
    bool DeleteBuffer(PreviewBuffer* buffer);
    void DropFilterData(bool buffersGone);
    // The buffer denominators and the three grids for the current scale.
    void CalcGrids(wxSize* bufferGrid, wxSize* alphaGrid, wxSize* displayGrid);
    // The display position of a tile rectangle in its image area.
    wxPoint TilePosition(const wxRect& tile) const;
    bool IsSplitMode() const { return m_mode >= MODE_SPLIT_FREE; }
    // The split line and its rotate button over the window.
    void DrawSeparatorDecoration(wxDC& dc, const wxRect& image);
    // The split view's rotation button by the line's orientation: to the right for an
    // upright line, to the top otherwise.
    void DrawRotationButtonByLine(wxDC& dc);
    // Puts the split line where the current split mode wants it.
    void PlaceSeparator();
    // Area point to image pixels (integer, multiplication first).
    wxPoint AreaToImage(const wxPoint& area) const;
    // An area point moved onto the nearest pixel of the first image area.
    wxPoint ClampToArea(const wxPoint& area) const;
    // Separator, then objects, then the image: the hit code of a point.
    int Classify(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info);
    bool IsSeparator(const PreviewChildObject* object) const;
    bool ShiftOnlyAtPress() const { return m_shiftAtMouseDown && !m_altAtMouseDown; }
    // The parts the pan and pointer modes share.
    // A left press on the split line, an object or the rotate button; the hit
    // code (HIT_SEPARATOR when the line took the press).
    int LeftPress(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info);
    void PressObject(const wxPoint& area, td_PreviewInfo* info);
    void ReleaseObject(const wxPoint& area, td_PreviewInfo* info);
    void RightPress(const wxPoint& area, td_PreviewInfo* info);
    void Hover(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info, bool pan);
    void DragObject(const wxPoint& client, const wxPoint& area, td_PreviewInfo* info);
    void SendToolNotification(int code, const wxPoint& client);
    static inline bool s_redrawAllWhileSplit = false;
    static inline bool s_plainBitmapHelper = false;

    static bool IsDoubleMode(PreviewMode mode) {
        return mode == MODE_DOUBLE_HORIZ || mode == MODE_DOUBLE_VERT || mode == MODE_DOUBLE_AUTO;
    }

    int m_tileSpan = 256;
    bool m_unscaledMasks = false;
    PreviewTileForm m_tileForm;
    Form m_form;
    double m_zoomFactor = 1.0;
    FilterObjectPreview* m_filter = nullptr;
    FilterObjectPreview* m_alphaFilter = nullptr;
    FilterRecord* m_filterRecord = nullptr;
    TileList m_tiles;
    BufferList m_origBuffers;
    BufferList m_alphaOrigBuffers;
    BufferList m_filteredBuffers;
    BufferList m_alphaBuffers;
    Thumbnail* m_thumbnail = nullptr;
    FilterThreadManager* m_threadManager = nullptr;
    FilterData* m_filterData = nullptr;
    wxRect m_filterRect;
    wxSize m_imageSize;
    wxSize m_maxImageSize;
    wxRect m_imageRect;
    wxRect m_imageRect2;
    wxPoint m_displayOffset;
    wxRect m_visibleRect;
    wxSize m_resolution{300, 300};
    int m_resolutionUnit = 1;
    wxBitmap m_rulerLeft, m_rulerRight, m_rulerMiddle;
    int m_scaleNum = 1;
    int m_scaleDen = 1;
    int m_alphaScaleDen = 1;
    int m_bufferScaleDen = 1;
    bool m_captured = false;
    bool m_leftDown = false;
    PreviewChildObject* m_hotObject = nullptr;
    PreviewChildObject* m_activeObject = nullptr;
    wxPoint m_mouseDownPos;
    bool m_mouseDownInFirst = false;
    wxRealPoint m_mouseDownCenter;
    MouseMode m_mouseMode = MOUSE_PAN;
    MouseMode m_tmpMouseMode = MOUSE_PAN;
    bool m_altAtMouseDown = false;
    bool m_shiftAtMouseDown = false;
    bool m_rubberBand = false;
    wxRect m_rubberBandRect;
    bool m_hasFilter = false;
    bool m_hasAlpha = false;
    PreviewMode m_mode = MODE_ORIGINAL;
    bool m_doubleMode = false;
    int m_autoDoubleMode = 2;
    bool m_rotateButton = false;
    wxBrush* m_transparencyBrush = nullptr;
    PreviewChildObjectList** m_objectLists = nullptr;
    size_t m_objectListCount = 0;
    bool m_splitActive = false;
    PreviewChildObjectList* m_ownObjects = nullptr;
    wxMutex m_paintMutex;
    wxMutex m_tileMutex;
    bool m_decorated = false;
    int m_borderWidth = 3;
    bool m_hasCaption1 = false;
    bool m_hasCaption2 = false;
    wxString m_zoomCaption;
    ChannelMode m_channelMode = ChannelModeAll;
    PreviewAppearance m_appearance = APPEARANCE_NONE;
    wxBitmap m_cornerPieces[8];
    wxPoint m_cornerPos[8];
    wxImage m_edgePieces[8];
    wxRect m_edgeRects[8];
    wxBitmap m_subtitleBitmap;
    wxBitmap m_subtitleTab;
    wxSize m_subtitleTabSize;
    wxRect m_rotateButtonRect;
    wxBitmap m_gapEndTop, m_gapEndBottom, m_gapEndLeft, m_gapEndRight;
    wxImage m_gapMiddleVert, m_gapMiddleHoriz;
    wxBitmap m_rotateBitmaps[6];
    bool m_rotateButtonHover = false;
    PreviewZoom m_zoomMode = ZOOM_FIXED;
    ScaleFactorArray* m_scaleFactors = nullptr;
    wxString m_caption1, m_caption2;
    wxPoint m_centerMarker;
    wxBitmap m_zoomNumberLeft, m_zoomNumberRight;
    ColourConverter* m_colourConverter = nullptr;
    int m_wheelRemainder = 0;
    wxBitmap m_workingBitmap;
    bool m_working = false;
    wxString m_workingText;
    double m_workingProgress = -1.0;
    std::unique_ptr<BitmapHelper> m_bitmapHelper;
    bool m_spaceDown = false;
    bool m_imageValid = false;
    int m_cursor = CURSOR_NONE;
    wxString m_toolName;
    wxCursor m_toolCursor;
    wxCursor m_toolCursorOutside;
    bool m_duplicatePending = false;
    wxPoint m_dropPos;
    PreviewNavigatorLink* m_navigator = nullptr;

    wxDECLARE_EVENT_TABLE();
};
