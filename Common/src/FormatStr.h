#pragma once

#include <string>

#include <fmt/printf.h>

// The formatting behind FormatStr, built once in FormatStr.cpp: fmt's printf
// engine is a template that costs seconds in every file that expands it.
std::string FormatStrArgs(const char* format, fmt::printf_args args);

// printf-style formatting that never fails: a pattern that does not fit its
// arguments yields a fixed error text naming the pattern, so a bad pattern
// shows up as readable text in a dialog instead of ending the program.
// std::string arguments are accepted for %s.
template <typename... Args>
std::string FormatStr(const char* format, const Args&... args)
{
    return FormatStrArgs(format, fmt::make_printf_args(args...));
}
