#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

// The proposed name of a new profile file, without folder and extension: the
// camera model (or "Profile"), "_" with the ISO label and value when there is
// one, and "_" with the date. The camera data comes from the image, so path
// separators, control characters and leading dots are replaced: the name
// always names a file inside the profiles folder.
wxString ProposedProfileName(const wxString& model, const wxString& isoLabel, const wxString& iso,
                             const wxDateTime& date);

// The number to append to `base` in `folder` ("_%d"): one more than the
// largest number of the files `base`_N.rinmoor found there, 1 when there are
// none; 0 when `base`.rinmoor itself does not exist (nothing to append).
int NextProfileNumber(const wxString& folder, const wxString& base);

// The labels of the recent-profiles box for `paths`, with an empty entry and
// the browse entry after them when there are any; the tooltips run parallel.
wxArrayString RecentProfileLabels(const wxArrayString& paths, const wxString& browseLabel,
                                  const wxString& browseTip, wxArrayString* tooltips);
