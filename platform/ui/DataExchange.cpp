/*
 * Moves values between a dialog's controls and its members. When not saving it writes members into
 * controls; when saving it parses control text back. The first failure shows a prompt, moves focus
 * to that control and sets failed_. After that, every later exchange in the pass does nothing, so
 * the user sees one problem at a time. The number fields share ExchangeNumber, which takes a parse
 * function, a format function and two prompts.
 */
#include "DataExchange.h"

#include "EnumBox.h"
#include "FormatStr.h"
#include "Prompt.h"
#include "TemplateWindow.h"
#include "UnitText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Only spaces and tabs are dropped; any other whitespace makes the number invalid.
std::string TrimBlanks(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The unsigned and float fields share one exchange; only their text
// forms and prompts differ.
template <typename T>
struct NumberField {
    bool (*parse)(const std::string& text, T& value);
    std::string (*format)(T value);
    const char* prompt;
    const char* rangePrompt;
};

std::string FormatUnsigned(unsigned value) { return FormatStr("%u", value); }

const NumberField<unsigned> kUnsignedField{DataExchange::ParseUnsigned, FormatUnsigned, DataExchange::kPromptUnsigned,
                                           DataExchange::kPromptIntRange};
const NumberField<float> kFloatField{DataExchange::ParseFloat, DataExchange::FormatFloat, DataExchange::kPromptNumber,
                                     DataExchange::kPromptNumberRange};

template <typename T>
void ExchangeNumber(DataExchange& dx, int id, T& value, const NumberField<T>& field)
{
    // After an earlier failure nothing runs, so the first bad field keeps the focus.
    if (dx.Failed())
        return;
    if (!dx.Saving()) {
        dx.Dialog().SetItemText(id, field.format(value));
        return;
    }
    T parsed{};
    // A parse failure leaves the member unchanged.
    if (!field.parse(dx.Dialog().GetItemText(id), parsed)) {
        dx.Fail(id, field.prompt);
        return;
    }
    value = parsed;
}

template <typename T>
void ExchangeNumber(DataExchange& dx, int id, T& value, T min, T max, const NumberField<T>& field)
{
    // A refused value never reaches the dialog's member.
    T checked = value;
    ExchangeNumber(dx, id, checked, field);
    // The range is checked only when saving. With min 1 and max 10, "12" fails with a prompt
    // naming 1 and 10.
    if (!dx.Failed() && dx.Saving() && (checked < min || checked > max))
        dx.Fail(id, DataExchange::RangePrompt(field.rangePrompt, field.format(min), field.format(max)));
    if (!dx.Failed())
        value = checked;
}

} // namespace

bool DataExchange::ParseUnsigned(const std::string& text, unsigned& value)
{
    std::string digits = TrimBlanks(text);
    if (digits.empty())
        return false;
    // Every character must be a digit, so a sign, "0x" or an inner blank is refused. from_chars
    // still refuses values beyond unsigned's range.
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
    // from_chars takes a leading '-' but not a '+', so a '+' is skipped here.
    if (*first == '+')
        ++first;
    double parsed = 0;
    auto [end, err] = std::from_chars(first, number.data() + number.size(), parsed);
    // Parsed as a double and refused when infinite, NaN or beyond float's largest finite value, so
    // the cast below cannot overflow.
    if (err != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed)
        || std::fabs(parsed) > 3.402823466e38)
        return false;
    value = static_cast<float>(parsed);
    return true;
}

// Six significant digits: 0.1f shows as "0.1", and 1234567 as "1.23457e+06".
std::string DataExchange::FormatFloat(float value) { return FormatStr("%.*g", 6, double(value)); }

// Replaces the first "%1" with min and the first "%2" with max; the pattern is expected to hold
// both.
std::string DataExchange::RangePrompt(const char* pattern, const std::string& min, const std::string& max)
{
    std::string text = pattern;
    text.replace(text.find("%1"), 2, min);
    text.replace(text.find("%2"), 2, max);
    return text;
}

void DataExchange::Fail(int id, const std::string& prompt)
{
    // Only the first failure of a pass prompts and takes the focus.
    if (failed_)
        return;
    failed_ = true;
    Prompt::Message(prompt, Prompt::Buttons::Ok, Prompt::Icon::Warning);
    dialog_.GotoControl(id);
}

std::string DataExchange::FieldName(int id) const
{
    // Built in template order, a field's label is the window just before it.
    wxWindow* field = dialog_.Item(id);
    // The previous sibling counts as the label only when it is a static text. Trailing colons and
    // blanks are cut, so "Name:" gives "Name".
    auto* label = field ? dynamic_cast<wxStaticText*>(field->GetPrevSibling()) : nullptr;
    if (!label)
        return std::string();
    std::string name = label->GetLabelText().utf8_string();
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    return name;
}

void DataExchange::Text(int id, std::string& value)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetItemText(id, value);
        return;
    }
    auto* edit = dialog_.ItemAs<wxTextCtrl>(id);
    // A control that is not a text edit is read through GetItemText, without the character check.
    if (!edit) {
        value = dialog_.GetItemText(id);
        return;
    }
    wxUniChar refused;
    std::string bytes;
    // Converts to the units' byte form. A character it cannot hold fails the field, with a prompt
    // naming that character and the label, or "this field" when there is no label.
    if (!UnitText::FromWx(edit->GetValue(), bytes, &refused)) {
        std::string name = FieldName(id);
        Fail(id, RefusedCharacterPrompt(wxString(refused).utf8_string(), name.empty() ? "this field" : name));
        return;
    }
    value = bytes;
}

std::string DataExchange::RefusedCharacterPrompt(const std::string& character, const std::string& field)
{
    std::string text = kPromptRefusedCharacter;
    text.replace(text.find("%1"), 2, character);
    text.replace(text.find("%2"), 2, field);
    return text;
}

void DataExchange::UInt(int id, unsigned& value) { ExchangeNumber(*this, id, value, kUnsignedField); }

void DataExchange::UInt(int id, unsigned& value, unsigned min, unsigned max)
{
    ExchangeNumber(*this, id, value, min, max, kUnsignedField);
}

void DataExchange::Float(int id, float& value) { ExchangeNumber(*this, id, value, kFloatField); }

void DataExchange::Float(int id, float& value, float min, float max)
{
    ExchangeNumber(*this, id, value, min, max, kFloatField);
}

void DataExchange::Control(int id, EnumBox& box)
{
    // Attaches the choice only once; later exchanges keep the first attachment.
    if (!box.Box())
        box.Attach(dialog_.ItemAs<wxChoice>(id));
}
