/* A persistent palette: registers a notifier at Startup and removes it at Shutdown. When the
   invert filter's event comes by with 'dRes' 5102 it copies the filtered layer into a work
   layer under a hide-all mask, plays the filter again on the work layer ('dRes' 1), reveals
   the mask and merges the work layer down. "Do It" with playInfo 2 removes the notifier
   early, so that Shutdown's removal is refused. */
#include "host/tests/bundles/ActionSupport.h"

#define KEY(a, b, c, d) ORVANE_FOUR_CC(a, b, c, d)

/* Filled at Startup and released at Shutdown. It is global because the notifier is registered with
   a null data pointer and has no other way to reach the suites. */
static ActionSuites gSuites;
/* Refreshed on each call that carries a basic suite; AddNotify and RemoveNotify must be given the
   same plug-in reference. */
static SPPluginRef gSelf;

/* Makes one channel the target of the events that follow: the composite 'RGB ' for the layer's
   colours or 'Msk ' for its mask. The result is that of playing the event. */
static SPErr selectChannel(const ActionSuites* s, DescriptorEnumID channel) {
    PIActionDescriptor d = NULL;
    PIActionReference r = NULL;
    s->descriptor->Make(&d);
    s->reference->Make(&r);
    s->reference->PutEnumerated(r, KEY('C', 'h', 'n', 'l'), KEY('C', 'h', 'n', 'l'), channel);
    s->descriptor->PutReference(d, KEY('n', 'u', 'l', 'l'), r);
    s->reference->Free(r);
    s->descriptor->PutBoolean(d, KEY('M', 'k', 'V', 's'), 0);
    return playAndFree(s, KEY('s', 'l', 'c', 't'), d, plugInDialogSilentOption);
}

/* Plays the events in a fixed order, each acting on the layer and channel the one before left
   selected. The first error skips all later steps and is returned. A new descriptor is made for
   every event, and none is freed here, as playAndFree takes that over. */
static SPErr brushWorkLayer(const ActionSuites* s, DescriptorEventID filter) {
    PIActionDescriptor d = targetDescriptor(s, KEY('L', 'y', 'r', ' '));
    s->descriptor->PutString(d, KEY('N', 'm', ' ', ' '), "* Orvane *");
    SPErr error = playAndFree(s, KEY('D', 'p', 'l', 'c'), d, plugInDialogSilentOption);
    if (!error) {
        PIActionReference at = NULL;
        s->descriptor->Make(&d);
        s->descriptor->PutClass(d, KEY('N', 'w', ' ', ' '), KEY('C', 'h', 'n', 'l'));
        s->reference->Make(&at);
        s->reference->PutEnumerated(at, KEY('C', 'h', 'n', 'l'), KEY('C', 'h', 'n', 'l'),
                                    KEY('M', 's', 'k', ' '));
        s->descriptor->PutReference(d, KEY('A', 't', ' ', ' '), at);
        s->reference->Free(at);
        s->descriptor->PutEnumerated(d, KEY('U', 's', 'n', 'g'), KEY('U', 's', 'r', 'M'),
                                     KEY('H', 'd', 'A', 'l'));
        error = playAndFree(s, KEY('M', 'k', ' ', ' '), d, plugInDialogSilentOption);
    }
    if (!error) {
        /* Making a mask leaves the mask selected, so the colours are selected again; otherwise the
           filter would run on the mask. */
        error = selectChannel(s, KEY('R', 'G', 'B', ' '));
    }
    if (!error) {
        s->descriptor->Make(&d);
        /* The value 1 stops a loop: this event has the same id as the one the notifier waits for,
           but only 5102 makes it start a work layer. */
        s->descriptor->PutInteger(d, KEY('d', 'R', 'e', 's'), 1);
        error = playAndFree(s, filter, d, plugInDialogDontDisplayOption);
    }
    if (!error) {
        /* Back to the mask, so that the white fill below reveals the filtered pixels instead of
           painting over them. */
        error = selectChannel(s, KEY('M', 's', 'k', ' '));
    }
    if (!error) {
        s->descriptor->Make(&d);
        s->descriptor->PutEnumerated(d, KEY('U', 's', 'n', 'g'), KEY('F', 'l', 'C', 'n'),
                                     KEY('W', 'h', 't', ' '));
        error = playAndFree(s, KEY('F', 'l', ' ', ' '), d, plugInDialogSilentOption);
    }
    if (!error) {
        s->descriptor->Make(&d);
        s->descriptor->PutBoolean(d, KEY('A', 'p', 'l', 'y'), 1);
        /* Merging comes last, because the filter and the fill both need the work layer and its
           mask to be separate still. */
        error = playAndFree(s, KEY('M', 'r', 'g', '2'), d, plugInDialogSilentOption);
    }
    return error;
}

/* Registered for 'All ', so it also sees the events brushWorkLayer plays while an outer call is
   still running; the conditions below must reject those. */
static void notifier(DescriptorEventID event, PIActionDescriptor descriptor,
                     PIDialogPlayOptions options, void* data) {
    (void)options;
    (void)data;
    const ActionSuites* s = &gSuites;
    const DescriptorEventID filter = stringId(s, "com.orvane.host.testinvert");
    int32 request = 0;
    /* The event is compared first, so the descriptor is read only for the filter's own event. One
       without 'dRes' fails GetInteger and is ignored. */
    if (event == filter &&
        s->descriptor->GetInteger(descriptor, KEY('d', 'R', 'e', 's'), &request) == 0 &&
        request == 5102) {
        brushWorkLayer(s, filter);
    }
}

/* Sorts calls by caller, then selector, and answers 0 to those it does not handle. The message is
   first read only as SPMessageData, the part needed to reach the basic suite. */
ORVANE_TEST_EXPORT SPErr plugin_main(const char* caller, const char* selector, void* message) {
    SPMessageData* m = (SPMessageData*)message;
    if (!m || !m->basic) {
        return paramErr;
    }
    const SPBasicSuite* basic = m->basic;
    gSelf = m->self;
    if (basic->IsEqual(caller, kSPInterfaceCaller)) {
        if (basic->IsEqual(selector, kSPStartupSelector)) {
            /* The suites come first, since AddNotify is reached through the control suite among
               them. */
            SPErr error = acquireActionSuites(basic, &gSuites);
            if (!error) {
                error = gSuites.control->AddNotify(gSelf, KEY('A', 'l', 'l', ' '), notifier, NULL);
            }
            return error;
        }
        if (basic->IsEqual(selector, kSPShutdownSelector)) {
            /* The notifier is removed while the control suite is still held. A refusal is kept in
               error and returned only after the suites have been released. */
            const SPErr error = gSuites.control->RemoveNotify(gSelf, KEY('A', 'l', 'l', ' '));
            releaseActionSuites(&gSuites);
            return error;
        }
        return 0;
    }
    if (basic->IsEqual(caller, kPSPhotoshopCaller) && basic->IsEqual(selector, kPSDoIt)) {
        /* The larger message type is used only once caller and selector have shown that this is a
           "Do It" call. */
        const PSActionsPlugInMessage* doIt = (const PSActionsPlugInMessage*)message;
        if (doIt->actionParameters && doIt->actionParameters->playInfo == plugInDialogSilent) {
            return gSuites.control->RemoveNotify(gSelf, KEY('A', 'l', 'l', ' '));
        }
    }
    return 0;
}
