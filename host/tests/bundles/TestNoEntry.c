/* A bundle whose Info.plist names filterMain but which exports no entry. */
#include "platform/hostapi/Types.h"

int16 filterMainMissing(void) {
    return 0;
}
