/* A filter that asks the host, through the action suites of its record's basic suite, whether
   the layer it filters is a smart object, and records the answer under 'smrt' (1 or 0). It
   asks for no pixels, so the layer stays as it was. */
#include "host/tests/bundles/ActionSupport.h"
#include "host/tests/bundles/BundleSupport.h"

static int isSmartObject(const SPBasicSuite* basic) {
    const PSActionDescriptorProcs* descriptor = NULL;
    const PSActionReferenceProcs* reference = NULL;
    const PSActionControlProcs1* control = NULL;
    int answer = 0;
    if (basic &&
        !basic->AcquireSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion2,
                             (const void**)&descriptor) &&
        !basic->AcquireSuite(kPSActionReferenceSuite, kPSActionReferenceSuiteVersion2,
                             (const void**)&reference) &&
        !basic->AcquireSuite(kPSActionControlSuite1, kPSActionControlSuiteVersion1,
                             (const void**)&control)) {
        PIActionReference r = NULL;
        PIActionDescriptor layer = NULL;
        DescriptorKeyID key = 0;
        Boolean smart = 0;
        if (!reference->Make(&r) &&
            !reference->PutEnumerated(r, ORVANE_FOUR_CC('L', 'y', 'r', ' '),
                                      ORVANE_FOUR_CC('O', 'r', 'd', 'n'),
                                      ORVANE_FOUR_CC('T', 'r', 'g', 't')) &&
            !control->Get(&layer, r) && !control->StringIDToTypeID("smartObject", &key) &&
            !descriptor->GetBoolean(layer, key, &smart)) {
            answer = smart != 0;
        }
        if (layer) {
            descriptor->Free(layer);
        }
        if (r) {
            reference->Free(r);
        }
    }
    if (descriptor) {
        basic->ReleaseSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion2);
    }
    if (reference) {
        basic->ReleaseSuite(kPSActionReferenceSuite, kPSActionReferenceSuiteVersion2);
    }
    if (control) {
        basic->ReleaseSuite(kPSActionControlSuite1, kPSActionControlSuiteVersion1);
    }
    return answer;
}

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    (void)result;
    if (selector == filterSelectorStart) {
        recordInteger(record, ORVANE_FOUR_CC('s', 'm', 'r', 't'), isSmartObject(record->sSPBasic));
    }
}
