/*
 * Estimates the sky share from a sparse walk over the mask; the divisor stays 368.64 whatever the
 * array's real length.
 */
#include "app/sdkfacade/SkyData.h"

namespace KvApp::SDK {

double SkyData::SkyProportion() const {
    if (!maskBytes || maskBytes->empty()) return 0;
    int count = 0;
    for (std::size_t i = 0; i < maskBytes->size(); i += 100)
        if ((*maskBytes)[i] > 50) ++count;
    return count / (kMaskLength / 100.0);
}

}  // namespace KvApp::SDK
