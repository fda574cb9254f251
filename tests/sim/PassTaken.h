#pragma once

#include "GzpLink.h"

#include <optional>
#include <stdexcept>

// A window command's pass taken from link's gate now, as a command given now
// takes it; a test that finds the gate shut fails.
inline CommandPass PassTaken(const GzpLink& link)
{
    std::optional<CommandPass> pass;
    if (link.Gate().TakePass(pass) != LinkFailure::None)
        throw std::logic_error("the gate is shut: no command may be given now");
    return *pass;
}
