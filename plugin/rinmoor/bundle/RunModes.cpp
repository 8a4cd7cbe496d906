/*
 * Prepares the parameters for a run, with the dialog or without it, and answers with the result
 * that decides whether to render. The dialog road leaves its profile choice in gData->profileMode,
 * and a later initBatch repeats that choice by reading the camera's or the last profile, or by
 * profiling the image. A requested profile that cannot be used leads to a warning and automatic
 * profiling, not to a stop. Both roads can call updateCPParams to fit the stored control points to
 * the current image.
 */
#include "plugin/rinmoor/bundle/RunModes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <wx/confbase.h>

#include "classic/host/Exif.h"
#include "classic/host/ExtColour.h"
#include "classic/host/PSDim.h"
#include "classic/params/ControlPoint.h"
#include "classic/params/DynamicParametersExt.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/debug/Log.h"
#include "plugin/rinmoor/bundle/PluginGlobals.h"
#include "plugin/rinmoor/bundle/Profiling.h"
#include "plugin/rinmoor/bundle/Warning.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/filter/ProfileFile.h"

namespace {

// The count is stored under this prefix plus Cnt, and the points under the prefix plus their
// index, from 0.
const char kControlPoints[] = "Rinmoor_2_0.Ctrl.NR.rmv.Velm.";

enum { kProfileNone = 0, kProfileAutomatic = 1, kProfileLast = 2, kProfileCamera = 3 };
constexpr unsigned short kTagModel = 272;
constexpr unsigned short kTagIso = 34855;

long IntParam(const wxString& name) {
    long value = 0;
    gParameters->GetIntParam(name, &value);
    return value;
}

// A requested profile that cannot be used: the run goes on with automatic profiling, and
// says so.
void WarnProfiledAutomatically(const wxString& why) {
    WarnUser(why.utf8_string() + "; the noise is profiled automatically from the image instead");
}

bool ReadCameraProfile(const wxString& installDir, rinmoor2_Profile* profile) {
    wxString folder = installDir + "/Profiles/";
    if (wxConfigBase* preferences = wxConfigBase::Get(false)) {
        folder = preferences->Read("ProfilesPath", folder);
    }
    const wxString iso = EXIF_GetTag(gFilterRecord, kTagIso);
    // Just the first line of the tag is matched, or the whole text when it has no line break.
    const wxString model = EXIF_GetTag(gFilterRecord, kTagModel).BeforeFirst('\n');
    if (iso.empty() || model.empty()) {
        WarnProfiledAutomatically(
            "the camera's profile was asked for, but the image's EXIF "
            "names no camera model and ISO speed");
        return false;
    }
    const wxString file = ProfileFile::GetMatchingProfileEXIF(model, iso, folder, nullptr);
    if (file.empty()) {
        WarnProfiledAutomatically("no profile in the profiles folder " + folder +
                                  " matches the camera " + model + " at ISO " + iso);
        return false;
    }
    if (!ProfileFile::Read(profile, file)) {
        WarnProfiledAutomatically("the camera's profile " + file + " cannot be read");
        return false;
    }
    return true;
}

bool ReadLastProfile(rinmoor2_Profile* profile) {
    const wxString file = getLastProfilePath();
    if (!ProfileFile::Read(profile, file)) {
        WarnProfiledAutomatically("the last profile " + file +
                                  " was asked for, but it is missing, is no regular file or "
                                  "is not a valid profile");
        return false;
    }
    return true;
}

}  // namespace

int doFilterDialog(wxWindow* parent) {
    const PIDescriptorParameters* descriptor = gFilterRecord->descriptorParameters;
    // Done before the early return, so a run that shows no dialog also gets its points fitted to
    // the image.
    updateCPParams();
    if (descriptor && descriptor->playInfo != plugInDialogDisplay) {
        return kResultApply;
    }
    int result = kResultCancel;
    {
        Rinmoor2Dialog dialog(parent, gParameters, gFilterRecord, gObjFilter);
        result = dialog.ShowModal();
    }
    if (gData) {
        gData->dialogResult = result;
        gData->profileMode = int32_t(IntParam("profile_is_auto"));
    }
    return result;
}

int initBatch(wxWindow*, const wxString& installDir) {
    // A scripted run brings its own parameters, so it starts no profiling; missing data counts as
    // no profile too.
    const int mode = gData && gData->scriptedResult ? kProfileNone : gData ? gData->profileMode : 0;
    auto profile = std::make_unique<rinmoor2_Profile>();
    bool read = false;
    if (mode == kProfileCamera) {
        read = ReadCameraProfile(installDir, profile.get());
    } else if (mode == kProfileLast) {
        read = ReadLastProfile(profile.get());
    } else if (mode != kProfileNone && mode != kProfileAutomatic) {
        WarnProfiledAutomatically(wxString::Format(
            "the profile choice (AuLd) %d is none of 0 (no profile), 1 (automatic), 2 (the last "
            "profile) and 3 (the camera's)",
            mode));
    }
    // Automatic mode arrives here with read still false, as does a failed camera or last profile.
    // Mode 3 on an image without EXIF thus warns and then calls doAutoProfile, and an unknown mode
    // such as 7 does the same.
    if (mode != kProfileNone && !read) {
        const int profiled = doAutoProfile(profile.get());
        read = profiled == LB_ERROR_NONE;
        if (!read) {
            WarnUser("the image could not be profiled automatically (error " +
                     std::to_string(profiled) + "); the run goes on without a new profile");
        }
    }
    if (read) {
        gParameters->SetProfileParam("profile", profile.get(), false);
    }
    // Even when nothing new was read, a profile from earlier settings may be in the store;
    // profile_rev is kept just while there is one.
    if (gParameters->GetProfileParam("profile")) {
        gParameters->SetIntParam("profile_rev", 1, false);
    } else {
        gParameters->Delete("profile_rev");
    }
    if (!(gData && gData->scriptedResult) && IntParam("Rinmoor_2_0.Ctrl.NR.rmv.method") == 0) {
        updateCPParams();
    }
    if (gData) {
        gData->dialogResult = kResultApply;
    }
    return kResultApply;
}

void updateCPParams() {
    // A damaged count can claim any number: no more points than the store
    // holds parameters can be stored.
    const long count =
        std::min(IntParam(wxString(kControlPoints) + "Cnt"), long(gParameters->GetParamCount()));
    if (count < 1) {
        return;
    }
    const wxSize size = PSDimGetImageSize(gFilterRecord);
    for (long i = 0; i < count; ++i) {
        const wxString name = wxString(kControlPoints) + wxString::Format("%ld", i);
        ControlPoint* point = nullptr;
        // A gap in the numbering is skipped and does not end the loop.
        if (!gParameters->GetControlPointParam(name, &point) || !point) {
            continue;
        }
        wxPoint position = point->GetPosition();
        wxPoint stored;
        wxSize storedSize;
        // A position stored for another image size is scaled to this one: x 100 in a width of 1000
        // becomes 300 in a width of 3000. The product is taken in 64 bits, since 60000 times 60000
        // exceeds a 32-bit int. Zero sizes are kept out of the division.
        if (gParameters->GetPointParam(name + ".Pos", &stored) &&
            gParameters->GetSizeParam(name + ".ImgSize", &storedSize) && size.x > 0 && size.y > 0 &&
            storedSize.x > 0 && storedSize.y > 0) {
            position = wxPoint(int(int64_t(size.x) * stored.x / storedSize.x),
                               int(int64_t(size.y) * stored.y / storedSize.y));
            point->SetPosition(position);
        }
        // A point outside the image has no pixel to sample and keeps its colour.
        if (wxRect(0, 0, size.x, size.y).Contains(position)) {
            stExtColourInfo colour{};
            if (PSGetColourSample(gFilterRecord, position, &colour)) {
                point->SetColour(&colour);
            }
        }
    }
}

void showWarningDialog(wxWindow*, const wxString& message, const wxString& key) {
    wxConfigBase* preferences = wxConfigBase::Get(false);
    // A preference of false under this key switches the warning off; with an empty key or no
    // preferences it is given regardless. The message goes to the log and stderr, and no window
    // opens.
    if (!key.empty() && preferences && !preferences->ReadBool(key, true)) {
        return;
    }
    const wxString title = Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarning");
    LUMO_LOG(lumo::debug::LOG_WARNING, "%*") % message.utf8_string();
    std::fprintf(stderr, "Rinmoor 2: %s: %s\n", title.utf8_str().data(), message.utf8_str().data());
}
