/*
 * Tests UnitText, which converts between the single-byte Windows-1252 text a unit stores and
 * wxString. The codec tests check the byte-to-character map, the round trip of all 256 bytes, the
 * refusal of characters with no byte, and upper-casing that stays in the code page. The dialog
 * tests pass bytes through an edit, a drop-down list and a read-only shadow edit via DataExchange
 * and EnumBox. They also check the warning that names the field when a typed character cannot be
 * stored.
 */
#include "UnitText.h"

#include "DataExchange.h"
#include "EnumBox.h"
#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace {

// The bounds are inclusive. b is an unsigned int, so a bound of 0xFF ends the loop without the
// wrap-around a char counter would hit.
std::string AllBytes(unsigned from, unsigned to)
{
    std::string bytes;
    for (unsigned b = from; b <= to; ++b)
        bytes += char(b);
    return bytes;
}

// Windows-1252 as published, row 0x80-0x9F, with the five unassigned bytes
// standing for the C1 controls of their own value.
TEST(UnitTextCodec, HighBytesMapToTheCodePage)
{
    struct Case {
        unsigned byte;
        wxUint32 character;
    };
    const Case cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
        {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8D, 0x008D},
        {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},
        {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
        {0x9C, 0x0153}, {0x9D, 0x009D}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xC9, 0x00C9}, {0xDF, 0x00DF},
        {0xFF, 0x00FF}, {0x41, 0x0041}, {0x00, 0x0000}};
    for (const Case& c : cases) {
        wxString text = UnitText::ToWx(std::string(1, char(c.byte)));
        // Each byte must become exactly one character before its value is compared.
        ASSERT_EQ(text.length(), 1u) << std::hex << c.byte;
        EXPECT_EQ(text[0].GetValue(), c.character) << std::hex << c.byte;
    }
}

TEST(UnitTextCodec, EveryByteGoesBackAsItCame)
{
    // All 256 bytes go through, including 0x00 and the five bytes that map to C1 controls. FromWx
    // must accept the whole string and return it byte for byte.
    std::string all = AllBytes(0x00, 0xFF);
    std::string back;
    ASSERT_TRUE(UnitText::FromWx(UnitText::ToWx(all), back));
    EXPECT_EQ(back, all);
}

TEST(UnitTextCodec, CharactersTheCodePageLacksAreRefused)
{
    // U+0080 and U+009F are refused even though other C1 controls map to bytes. In the table
    // above, bytes 0x80 and 0x9F decode to other characters, so no byte is left for these two.
    const wxUint32 refused[] = {0x03A9 /* Omega */, 0x0080, 0x009F, 0x0100, 0x4E2D, 0x1F600, 0x20AD};
    for (wxUint32 c : refused) {
        wxString text = wxString("AB") + wxUniChar(c);
        std::string bytes = "kept";
        wxUniChar which;
        // On refusal, the output string is left as it was and which names the character that
        // failed. The lossy form puts '?' in its place.
        EXPECT_FALSE(UnitText::FromWx(text, bytes, &which)) << std::hex << c;
        EXPECT_EQ(bytes, "kept");
        EXPECT_EQ(which.GetValue(), c);
        EXPECT_EQ(UnitText::FromWxLossy(text), "AB?");
        EXPECT_FALSE(UnitText::Encodable(wxUniChar(c)));
    }
}

TEST(UnitTextCodec, UpperCaseStaysInTheCodePage)
{
    struct Case {
        const char* lower; // code-page bytes
        const char* upper;
    };
    const Case cases[] = {
        {"site 4", "SITE 4"},
        {"\xE9t\xE9", "\xC9T\xC9"}, // été
        {"stra\xDF"
         "e",
         "STRA\xDF"
         "E"},                                    // ß has no capital in the code page
        {"\xFF\x9A\x9C\x9E", "\x9F\x8A\x8C\x8E"}, // ÿ š œ ž
        {"\xB5\xF7\xAA", "\xB5\xF7\xAA"},         // micro sign, division sign, ordinal stay
        {"\xC0\xDE", "\xC0\xDE"},
    };
    for (const Case& c : cases) {
        std::string upper;
        // The upper-cased string must still encode completely, and its bytes are compared with the
        // expected code-page bytes.
        ASSERT_TRUE(UnitText::FromWx(UnitText::Upper(UnitText::ToWx(c.lower)), upper)) << c.lower;
        EXPECT_EQ(upper, c.upper) << c.lower;
    }
}

// A label and its field, as the programs' templates pair them.
class TextFields : public TemplateDialog {
public:
    // Edit 10 is paired with the "Site ID:" static and edit 11 has no label. Drop-down 12 and
    // read-only edit 13 serve as an EnumBox and its shadow.
    TextFields()
        : TemplateDialog(nullptr,
                         DialogTemplate{1,
                                        "Texts",
                                        200,
                                        80,
                                        8,
                                        {{ControlKind::Static, kIdStatic, "Site ID:", 5, 7, 40, 8},
                                         {ControlKind::Edit, 10, "", 50, 5, 140, 12},
                                         {ControlKind::Edit, 11, "", 50, 20, 140, 12},
                                         {ControlKind::DropDownList, 12, "", 50, 35, 140, 60},
                                         {ControlKind::Edit, 13, "", 50, 50, 140, 12, DialogStyle::kReadOnly}}})
    {
    }
    std::string site, other;

protected:
    // The return is false once any exchange has failed, which makes UpdateData(true) fail. Fields
    // are exchanged in order, 10 before 11.
    bool DoDataExchange(DataExchange& dx) override
    {
        dx.Text(10, site);
        dx.Text(11, other);
        return !dx.Failed();
    }
};

class UnitTextTest : public GuiFixture {};

TEST_F(UnitTextTest, EveryHighByteRoundTripsThroughTheControls)
{
    const std::string high = AllBytes(0x80, 0xFF);
    const std::string low = AllBytes(0x01, 0x7F);
    TextFields dialog;
    // High bytes and low bytes 0x01-0x7F are sent separately. Each pass pushes site into the
    // control, clears it, and reads it back.
    for (const std::string& bytes : {high, low}) {
        dialog.site = bytes;
        ASSERT_TRUE(dialog.UpdateData(false));
        dialog.site.clear();
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.site, bytes);
        EXPECT_EQ(dialog.GetItemText(10), bytes);
        EXPECT_EQ(dialog.ItemAs<wxTextCtrl>(10)->GetValue(), UnitText::ToWx(bytes));
    }

    EnumBox box;
    box.Attach(dialog.ItemAs<wxChoice>(12));
    // The shadow edit repeats the text of whatever item is selected in the list, as the next
    // checks show.
    box.SetShadow(dialog.ItemAs<wxTextCtrl>(13));
    box.AddItem(high, 1);
    box.AddItem("\xC9TAT", 2);
    box.SelectData(1);
    EXPECT_EQ(dialog.GetItemText(12), high);
    EXPECT_EQ(dialog.GetItemText(13), high);
    box.SelectData(2);
    EXPECT_EQ(dialog.ItemAs<wxTextCtrl>(13)->GetValue(), wxString::FromUTF8("ÉTAT"));
}

TEST_F(UnitTextTest, TypedCharacterTheCodePageLacksIsRefusedNamingTheField)
{
    PromptScript prompts(PROMPT_FAILURES);
    TextFields dialog;
    dialog.site = "OLD";
    dialog.UpdateData(false);
    // ChangeValue puts the text in without events, as if the user had typed it.
    dialog.ItemAs<wxTextCtrl>(10)->ChangeValue(wxString::FromUTF8("NEW Ω"));
    prompts.ExpectMessage("The character \"Ω\" cannot be stored in Site ID: the unit's code page (Windows-1252) "
                          "has no such character.",
                          Prompt::Answer::Ok, Prompt::Icon::Warning);
    // The exchange fails on field 10, so site keeps "OLD".
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.site, "OLD");

    // A field without a label is still named.
    dialog.ItemAs<wxTextCtrl>(10)->ChangeValue(wxString::FromUTF8("straße €"));
    dialog.ItemAs<wxTextCtrl>(11)->ChangeValue(wxString::FromUTF8("中"));
    prompts.ExpectMessagePrefix("The character \"中\" cannot be stored in this field:", Prompt::Answer::Ok);
    EXPECT_FALSE(dialog.UpdateData(true));
    // € is stored as the single byte 0x80, as in the code-page table.
    EXPECT_EQ(dialog.site,
              "stra\xDF"
              "e \x80")
        << "one byte per character, never UTF-8";
}

} // namespace
