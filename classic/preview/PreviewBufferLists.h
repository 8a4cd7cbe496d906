/*
 * Declares the wxWidgets list types that hold buffers and their links.
 */
#pragma once

#include <wx/list.h>

#include "classic/preview/PreviewBufferLink.h"

WX_DECLARE_LIST(PreviewBufferLink, PreviewBufferLinkList);
WX_DECLARE_LIST(PreviewBuffer, BufferList);
