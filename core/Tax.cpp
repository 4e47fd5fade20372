/*
 * Instantiates the two formula templates with Extended, so that callers pass and receive plain
 * doubles and need no template themselves.
 */
#include "core/Tax.h"

#include "core/Extended.h"
#include "core/TaxFormulas.h"

namespace merniks {

TaxBreakdown ComputeDirect(double amount, TaxRates rates, TaxSwitches switches) {
    return ComputeDirectIn<Extended>(amount, rates, switches);
}

TaxBreakdown ComputeReverse(double amount, TaxRates rates, TaxSwitches switches) {
    return ComputeReverseIn<Extended>(amount, rates, switches);
}

} // namespace merniks
