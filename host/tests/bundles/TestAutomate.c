/* An automation entry: opens each file of the descriptor's "filesList", plays the invert
   filter's event on it, saves it as a TIFF copy into the folder under 'T   ' and closes it;
   then marks its first run in the descriptor registry. */
#include <stdio.h>

#include "host/tests/bundles/ActionSupport.h"

/* Drives the host through a whole batch by playing events, with each step acting on the document
   the step before left as the target. actionMain filters the messages and holds the suites, run
   unpacks the parameters and walks the list, and processFile handles one file. The first error
   stops the batch and travels back as the entry's answer; the marker is only tried after every
   file has succeeded. */
#define KEY(a, b, c, d) ORVANE_FOUR_CC(a, b, c, d)

/* Stores the bare path bytes without a terminator, so the handle's size is the path's length. The
   caller disposes of the handle; NULL means it could not be made. */
static AliasHandle aliasOf(const ActionSuites* s, const char* path) {
    const size_t length = strlen(path);
    AliasHandle alias = s->handle->New((int32)length);
    if (alias) {
        memcpy(*alias, path, length);
    }
    return alias;
}

/* The path an alias names, into `path` of `size` bytes. */
static int pathOf(const ActionSuites* s, AliasHandle alias, char* path, size_t size) {
    const int32 length = s->handle->GetSize(alias);
    /* Equal length is refused too, because the terminator needs a byte: a buffer of 1024 takes
       paths of up to 1023 bytes. */
    if (length < 0 || (size_t)length >= size) {
        return -1;
    }
    memcpy(path, *alias, (size_t)length);
    path[length] = '\0';
    return 0;
}

static SPErr processFile(const ActionSuites* s, AliasHandle file, const char* folder) {
    PIActionDescriptor d = NULL;
    s->descriptor->Make(&d);
    s->descriptor->PutAlias(d, KEY('n', 'u', 'l', 'l'), file);
    /* Played directly instead of through playAndFree, because the result has to be read before it
       is freed. */
    PIActionDescriptor result = NULL;
    SPErr error = s->control->Play(&result, KEY('O', 'p', 'n', ' '), d, plugInDialogSilentOption);
    s->descriptor->Free(d);
    DescriptorEnumTypeID type = 0;
    DescriptorEnumID outcome = 0;
    /* Play answering 0 is not enough: the result must exist and hold 'OK  ' under 'Rslt',
       otherwise the open counts as failed. */
    if (!error && (!result ||
                   s->descriptor->GetEnumerated(result, KEY('R', 's', 'l', 't'), &type, &outcome) ||
                   outcome != KEY('O', 'K', ' ', ' '))) {
        error = -1;
    }
    if (result) {
        s->descriptor->Free(result);
    }
    if (error) {
        return error;
    }
    s->descriptor->Make(&d);
    s->descriptor->PutInteger(d, KEY('t', 'i', 'l', 'e'), 16);
    if ((error = playAndFree(s, stringId(s, "com.orvane.host.testinvert"), d,
                             plugInDialogSilentOption))) {
        return error;
    }
    /* The copy takes the document's title. */
    PIActionReference r = NULL;
    s->reference->Make(&r);
    /* The property goes in before the document it belongs to, which limits the answer to the title
       instead of the whole document. */
    s->reference->PutProperty(r, KEY('P', 'r', 'p', 'r'), KEY('T', 't', 'l', ' '));
    s->reference->PutEnumerated(r, KEY('D', 'c', 'm', 'n'), KEY('O', 'r', 'd', 'n'),
                                KEY('T', 'r', 'g', 't'));
    error = s->control->Get(&result, r);
    s->reference->Free(r);
    char title[256] = "";
    if (!error) {
        error = s->descriptor->GetString(result, KEY('T', 't', 'l', ' '), title, sizeof title);
        /* Freed only after a successful Get, since result still holds the pointer already freed
           above when Get writes nothing. */
        s->descriptor->Free(result);
    }
    if (error) {
        return error;
    }
    /* Large enough for the longest parts: 1023 for the folder, 1 for the slash, 255 for the title,
       4 for the extension and 1 for the terminator make 1284. */
    char target[2048];
    snprintf(target, sizeof target, "%s/%s.tif", folder, title);
    PIActionDescriptor options = NULL;
    s->descriptor->Make(&d);
    s->descriptor->Make(&options);
    s->descriptor->PutBoolean(options, KEY('L', 'Z', 'W', 'C'), 1);
    s->descriptor->PutObject(d, KEY('A', 's', ' ', ' '), KEY('T', 'I', 'F', 'F'), options);
    s->descriptor->Free(options);
    AliasHandle alias = aliasOf(s, target);
    s->descriptor->PutAlias(d, KEY('I', 'n', ' ', ' '), alias);
    s->handle->Dispose(alias);
    s->descriptor->PutBoolean(d, KEY('C', 'p', 'y', ' '), 1);
    if ((error = playAndFree(s, KEY('s', 'a', 'v', 'e'), d, plugInDialogSilentOption))) {
        return error;
    }
    /* The filter changed the open document and only a copy was saved, so the close says no to
       saving, which leaves the source file as it was. */
    s->descriptor->Make(&d);
    s->descriptor->PutEnumerated(d, KEY('S', 'v', 'n', 'g'), KEY('Y', 's', 'N', ' '),
                                 KEY('N', ' ', ' ', ' '));
    return playAndFree(s, KEY('C', 'l', 's', ' '), d, plugInDialogSilentOption);
}

static SPErr run(const ActionSuites* s, PIActionDescriptor descriptor) {
    PIActionList files = NULL;
    AliasHandle folderAlias = NULL;
    char folder[1024];
    SPErr error = 0;
    if (!descriptor ||
        (error = s->descriptor->GetList(descriptor, stringId(s, "filesList"), &files)) ||
        (error = s->descriptor->GetAlias(descriptor, KEY('T', ' ', ' ', ' '), &folderAlias))) {
        /* A missing descriptor gets here with error still 0 and must not pass for success, hence
           paramErr. */
        return error ? error : paramErr;
    }
    /* A path that doesn't fit sets the error, which makes the loop below run zero times while the
       list is still freed. */
    error = pathOf(s, folderAlias, folder, sizeof folder) ? paramErr : 0;
    s->handle->Dispose(folderAlias);
    uint32 count = 0;
    s->list->GetCount(files, &count);
    for (uint32 i = 0; i < count && !error; ++i) {
        AliasHandle file = NULL;
        if (!(error = s->list->GetAlias(files, i, &file))) {
            error = processFile(s, file, folder);
            /* Disposed of whether or not the file succeeded; the loop condition then looks at the
               error. */
            s->handle->Dispose(file);
        }
    }
    s->list->Free(files);
    if (!error) {
        const PSDescriptorRegistryProcs* registry = NULL;
        if (s->basic->AcquireSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion1,
                                   (const void**)&registry)) {
            return errPlugInHostInsufficient;
        }
        PIActionDescriptor marker = NULL;
        /* Finding an entry is the failure here, so a second run within the same host answers -1.
           An empty descriptor will do as marker because only its presence is tested. */
        if (registry->Get("com.orvane.host.testautomate.ran", &marker) == 0) {
            error = -1; /* a fresh host holds no marker */
            s->descriptor->Free(marker);
        } else {
            s->descriptor->Make(&marker);
            error = registry->Register("com.orvane.host.testautomate.ran", marker, 0);
            s->descriptor->Free(marker);
        }
        s->basic->ReleaseSuite(kPSDescriptorRegistrySuite, kPSDescriptorRegistrySuiteVersion1);
    }
    return error;
}

ORVANE_TEST_EXPORT SPErr actionMain(const char* caller, const char* selector, void* message) {
    PSActionsPlugInMessage* m = (PSActionsPlugInMessage*)message;
    /* The checks run in this order because each relies on the one before: the message must exist
       before its fields are read, and the basic suite before IsEqual is called. Other callers and
       selectors get 0, as nothing was asked of this bundle. */
    if (!m || m->d.SPCheck != kSPCheck || !m->d.basic ||
        !m->d.basic->IsEqual(caller, kPSPhotoshopCaller) ||
        !m->d.basic->IsEqual(selector, kPSDoIt)) {
        return 0;
    }
    ActionSuites s;
    SPErr error = acquireActionSuites(m->d.basic, &s);
    if (!error) {
        /* Missing parameters are passed on as NULL, which run turns into paramErr. */
        error = run(&s, m->actionParameters ? m->actionParameters->descriptor : NULL);
    }
    /* Also runs after a failed acquire, to give back the suites obtained before the failure. */
    releaseActionSuites(&s);
    return error;
}
