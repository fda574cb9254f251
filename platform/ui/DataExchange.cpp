#include "DataExchange.h"

#include "EnumBox.h"
#include "FormatStr.h"
#include "Prompt.h"
#include "TemplateDialog.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <wx/choice.h>
#include <wx/textctrl.h>

namespace {

std::string TrimBlanks(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

bool DataExchange::ParseUnsigned(const std::string& text, unsigned& value)
{
    std::string digits = TrimBlanks(text);
    if (digits.empty())
        return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    unsigned parsed = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (err != std::errc() || end != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}

bool DataExchange::ParseFloat(const std::string& text, float& value)
{
    std::string number = TrimBlanks(text);
    if (number.empty())
        return false;
    const char* first = number.data();
    if (*first == '+')
        ++first;
    double parsed = 0;
    auto [end, err] = std::from_chars(first, number.data() + number.size(), parsed);
    if (err != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed)
        || std::fabs(parsed) > 3.402823466e38)
        return false;
    value = static_cast<float>(parsed);
    return true;
}

std::string DataExchange::FormatFloat(float value) { return FormatStr("%.*g", 6, double(value)); }

std::string DataExchange::RangePrompt(const char* pattern, const std::string& min, const std::string& max)
{
    std::string text = pattern;
    text.replace(text.find("%1"), 2, min);
    text.replace(text.find("%2"), 2, max);
    return text;
}

void DataExchange::Fail(int id, const std::string& prompt)
{
    if (failed_)
        return;
    failed_ = true;
    Prompt::Message(prompt, Prompt::Buttons::Ok, Prompt::Icon::Warning);
    dialog_.GotoControl(id);
}

void DataExchange::Text(int id, std::string& value)
{
    if (!Active())
        return;
    if (save_)
        value = dialog_.GetItemText(id);
    else
        dialog_.SetItemText(id, value);
}

void DataExchange::UInt(int id, unsigned& value)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetItemText(id, FormatStr("%u", value));
        return;
    }
    unsigned parsed = 0;
    if (!ParseUnsigned(dialog_.GetItemText(id), parsed)) {
        Fail(id, kPromptUnsigned);
        return;
    }
    value = parsed;
}

void DataExchange::UInt(int id, unsigned& value, unsigned min, unsigned max)
{
    // A refused value never reaches the dialog's member.
    unsigned checked = value;
    UInt(id, checked);
    if (Active() && save_ && (checked < min || checked > max))
        Fail(id, RangePrompt(kPromptIntRange, FormatStr("%u", min), FormatStr("%u", max)));
    if (Active())
        value = checked;
}

void DataExchange::Float(int id, float& value)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetItemText(id, FormatFloat(value));
        return;
    }
    float parsed = 0;
    if (!ParseFloat(dialog_.GetItemText(id), parsed)) {
        Fail(id, kPromptNumber);
        return;
    }
    value = parsed;
}

void DataExchange::Float(int id, float& value, float min, float max)
{
    float checked = value;
    Float(id, checked);
    if (Active() && save_ && (checked < min || checked > max))
        Fail(id, RangePrompt(kPromptNumberRange, FormatFloat(min), FormatFloat(max)));
    if (Active())
        value = checked;
}

void DataExchange::Control(int id, EnumBox& box)
{
    if (!box.Box())
        box.Attach(dialog_.ItemAs<wxChoice>(id));
}
