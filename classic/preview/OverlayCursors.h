#pragma once

// 16-by-16 cursor pictures of the overlay objects.
extern const char* CursorLineVert_xpm[];
extern const char* CursorLineHoriz_xpm[];
extern const char* CursorResizeNWSE_xpm[];
extern const char* CursorResizeNESW_xpm[];
extern const char* CursorMoveCP_xpm[];
extern const char* CursorDupCP_xpm[];
