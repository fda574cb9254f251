/*
 * Prefers the system's errno text, else the result's own sentence.
 */
#include "ConfigFileOutcome.h"

#include <cstring>

std::string ConfigFileOutcome::Reason() const
{
    return Error != 0 ? std::string(std::strerror(Error)) : std::string(ConfigFileResultText(Result));
}
