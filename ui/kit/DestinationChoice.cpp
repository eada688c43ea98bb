#include "ui/kit/DestinationChoice.h"

#include "core/Parameters.h"

#include <vector>

namespace ui
{
int destinationChoiceOf (int parameterIndex)
{
    // Inverse of the destination table, built once: knobs ask for it on every refresh.
    static const std::vector<int> inverse = []
    {
        std::vector<int> result ((size_t) numParameters, -1);
        const auto& table = modDestinationTable();
        for (int entry = (int) table.size() - 1; entry >= 1; --entry)
            if (table[(size_t) entry] >= 0 && table[(size_t) entry] < numParameters)
                result[(size_t) table[(size_t) entry]] = entry;
        return result;
    }();
    return parameterIndex >= 0 && parameterIndex < numParameters ? inverse[(size_t) parameterIndex] : -1;
}
} // namespace ui
