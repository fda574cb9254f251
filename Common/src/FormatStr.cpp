/*
 * Formats printf-style through fmt; a null pattern, or any exception while formatting, yields an
 * error text, with a fixed one if even that fails.
 */
#include "FormatStr.h"

std::string FormatStrArgs(const char* format, fmt::printf_args args)
{
    static const char kInvalid[] = "FormatStr() Error: Invalid arguments: 'format' is invalid";
    if (!format)
        return kInvalid;
    try {
        return fmt::vsprintf(fmt::string_view(format), args);
    } catch (...) {
        try {
            return std::string("FormatStr() Error: Invalid arguments: 'format'=\"") + format + "\"";
        } catch (...) {
            return kInvalid;
        }
    }
}
