#pragma once

#include <string>

class EnumBox;
class TemplateWindow;

// Data exchange between a dialog's values and its controls, with the range
// checks and the standard prompts of the class library the dialogs were
// written for. Loading writes values into controls ("%u" for unsigned
// numbers, "%.*g" with six significant digits for floats). Saving reads and
// checks them in call order and stops at the first refused field: the
// prompt is shown (warning icon), that field gets the focus with its text
// selected, Failed() turns true and every later call does nothing.
class DataExchange {
public:
    static constexpr const char* kPromptUnsigned = "Please enter a positive integer.";
    static constexpr const char* kPromptNumber = "Please enter a number.";
    static constexpr const char* kPromptIntRange = "Please enter an integer between %1 and %2.";
    static constexpr const char* kPromptNumberRange = "Please enter a number between %1 and %2.";
    static constexpr const char* kPromptRefusedCharacter =
        "The character \"%1\" cannot be stored in %2: the unit's code page (Windows-1252) has no such character.";

    DataExchange(TemplateWindow& dialog, bool save) : dialog_(dialog), save_(save) {}

    bool Saving() const { return save_; }
    bool Failed() const { return failed_; }
    TemplateWindow& Dialog() { return dialog_; }

    // Code-page bytes (see UnitText); a character the code page cannot
    // hold is refused with a prompt that names the field by its label.
    void Text(int id, std::string& value);
    // Digits only (blanks around them allowed), at most 4294967295.
    void UInt(int id, unsigned& value);
    void UInt(int id, unsigned& value, unsigned min, unsigned max);
    void Float(int id, float& value);
    void Float(int id, float& value, float min, float max);
    // Attaches a value combo box to its control.
    void Control(int id, EnumBox& box);

    // Refuses the field id with the prompt (as a failing check does).
    void Fail(int id, const std::string& prompt);

    // Parsers of the saving direction, shared with the tests.
    static bool ParseUnsigned(const std::string& text, unsigned& value);
    static bool ParseFloat(const std::string& text, float& value);
    static std::string FormatFloat(float value);
    // The standard prompt's %1 and %2 filled in.
    static std::string RangePrompt(const char* pattern, const std::string& min, const std::string& max);
    // The refusal of a character (UTF-8) in a field named by its label.
    static std::string RefusedCharacterPrompt(const std::string& character, const std::string& field);

private:
    bool Active() const { return !failed_; }
    // The label text before the field, without its colon; empty when none.
    std::string FieldName(int id) const;

    TemplateWindow& dialog_;
    bool save_;
    bool failed_ = false;
};
