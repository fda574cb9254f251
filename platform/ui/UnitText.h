#pragma once

#include <string>
#include <wx/string.h>

// The one codec between the texts of units and files, which are single
// bytes in the Windows-1252 code page, and the toolkit's Unicode strings.
// Every byte 0x00-0xFF maps to one character and back: the five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control characters of the same value, so no byte of a unit's text is
// lost on its way through a control. A table rather than the system's
// converter, which refuses those five bytes.
namespace UnitText {

wxString ToWx(const std::string& bytes);
// False, with the first character the code page cannot hold in refused,
// when the text cannot be stored; bytes is then left unchanged.
bool FromWx(const wxString& text, std::string& bytes, wxUniChar* refused = nullptr);
// The bytes, with '?' for a character the code page cannot hold; for texts
// that are checked elsewhere (numbers, captions).
std::string FromWxLossy(const wxString& text);
bool Encodable(wxUniChar c);
// Upper case as far as the code page goes: a letter whose capital the code
// page lacks (such as the micro sign) stays as it is.
wxString Upper(const wxString& text);

} // namespace UnitText
