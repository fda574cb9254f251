#pragma once

#include <exception>
#include <string>

#include <fmt/printf.h>

// printf-style formatting that never fails: a pattern that does not fit its
// arguments yields a fixed error text naming the pattern, so a bad pattern
// shows up as readable text in a dialog instead of ending the program.
// std::string arguments are accepted for %s.
template <typename... Args>
std::string FormatStr(const char* format, const Args&... args)
{
    static const char kInvalid[] = "FormatStr() Error: Invalid arguments: 'format' is invalid";
    if (!format)
        return kInvalid;
    try {
        return fmt::sprintf(format, args...);
    } catch (...) {
        try {
            return std::string("FormatStr() Error: Invalid arguments: 'format'=\"") + format + "\"";
        } catch (...) {
            return kInvalid;
        }
    }
}
