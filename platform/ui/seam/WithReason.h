#pragma once

#include <string>

// A message's own text, then why it happened on a line of its own with one
// empty line between: a text that already ends in a line break gets one
// more, any other text two. Without a reason the text stands alone.
inline std::string WithReason(const std::string& text, const std::string& reason)
{
    if (reason.empty())
        return text;
    const bool endsLine = !text.empty() && text.back() == '\n';
    return text + (endsLine ? "\n" : "\n\n") + reason;
}
