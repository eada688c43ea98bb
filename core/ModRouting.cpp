/*
 * Decides which modulation routes have an effect.
 */
#include "core/ModRouting.h"

#include "core/ModSource.h"
#include "core/Parameters.h"

bool isGlobalOnlyDestination (int parameterIndex) noexcept
{
    return (parameterIndex >= ParamIndex::fxFirst && parameterIndex < ParamIndex::fxFirst + ParamIndex::fxCount)
           || parameterIndex == ParamIndex::arpGate || parameterIndex == ParamIndex::arpSwing;
}

bool destinationAcceptsSource (int parameterIndex, int source)
{
    // Rejects modNone, ids past the last source, and parameters whose destination choice is below
    // 1, meaning the parameter is not a destination.
    if (source <= modNone || source >= numModSources || destinationChoice (parameterIndex) < 1)
        return false;
    return isGlobalModSource (source) || ! isGlobalOnlyDestination (parameterIndex);
}
