/*
 * Converts between the single-byte text of units and wxString. Bytes 0x80-0x9F go through one
 * fixed table, and every other byte is the code point of the same value. FromWx, FromWxLossy and
 * Encodable all go through Encode, which reads the same table in reverse, so a byte turned into a
 * character and back is the byte it was.
 */
#include "UnitText.h"

namespace UnitText {
namespace {

// Windows-1252 0x80-0x9F; the unassigned bytes stand for themselves.
const wchar_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Codes below 0x80 and from 0xA0 to 0xFF are their own byte. Any other code is searched for among
// the 32 table entries, and its index plus 0x80 gives the byte, so the entry at index 0 becomes
// 0x80. On false, byte is left as it was.
bool Encode(wxUniChar c, char& byte)
{
    wxUint32 code = c.GetValue();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        byte = static_cast<char>(code);
        return true;
    }
    for (unsigned i = 0; i < 32; ++i) {
        if (wxUint32(kHigh[i]) == code) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

wxString ToWx(const std::string& bytes)
{
    wxString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        unsigned byte = static_cast<unsigned char>(b);
        text += wxUniChar(byte >= 0x80 && byte < 0xA0 ? wxUint32(kHigh[byte - 0x80]) : wxUint32(byte));
    }
    return text;
}

bool FromWx(const wxString& text, std::string& bytes, wxUniChar* refused)
{
    // Built in a local string and moved into bytes only at the end, so an early false leaves the
    // caller's bytes untouched.
    std::string encoded;
    encoded.reserve(text.length());
    for (wxUniChar c : text) {
        char byte = 0;
        if (!Encode(c, byte)) {
            if (refused)
                *refused = c;
            return false;
        }
        encoded += byte;
    }
    bytes = std::move(encoded);
    return true;
}

std::string FromWxLossy(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text) {
        char byte = '?';
        // Encode writes byte only on success, so a refused character keeps the preset '?'.
        Encode(c, byte);
        bytes += byte;
    }
    return bytes;
}

bool Encodable(wxUniChar c)
{
    char byte = 0;
    return Encode(c, byte);
}

wxString Upper(const wxString& text)
{
    // By table rather than towupper, whose answer above ASCII depends on the
    // locale the program happens to run in.
    wxString upper;
    upper.reserve(text.length());
    for (wxUniChar c : text) {
        wxUint32 code = c.GetValue();
        // Code 0xE9 becomes 0xC9; 0xF7 is excluded from the shift and stays as it is.
        if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
            code -= 0x20;
        else if (code == 0xFF)
            code = 0x0178;
        else if (code == 0x0161 || code == 0x0153 || code == 0x017E)
            code -= 1; // š, œ, ž: their capitals come just before them
        upper += wxUniChar(code);
    }
    return upper;
}

} // namespace UnitText
