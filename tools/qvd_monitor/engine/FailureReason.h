#pragma once

#include "LinkFailure.h"

#include <string>

namespace qvd_monitor {

// The line under a failure's text that says why an exchange with the unit
// failed; empty when the exchange did not fail (nothing to add).
inline std::string FailureReason(LinkFailure failure)
{
    return failure == LinkFailure::None ? std::string() : LinkFailureText(failure);
}

} // namespace qvd_monitor
