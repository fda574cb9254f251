/*
 * Builds the "Enter Password" dialog and checks the typed text against the password given at
 * construction. A match ends the dialog with OK. A mismatch shows an error box, clears the edit
 * and puts the focus back in it for another try.
 */
#include "PasswordDlg.h"

#include "DataExchange.h"
#include "Prompt.h"

namespace tpz_config {

namespace {

const DialogTemplate& PasswordTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{
        133,
        "Enter Password",
        160,
        64,
        8,
        {
            {K::GroupBox, kIdStatic, "Enter Configuration Password", 7, 7, 146, 32},
            {K::Static, kIdStatic, "Password:", 14, 20, 40, 8, kRight},
            {K::Edit, PasswordDlg::kPasswordEdit, "", 58, 18, 88, 12, kPassword | kUpperCase},
            {K::DefPushButton, kIdOk, "OK", 55, 44, 50, 14},
        }};
    return tmpl;
}

// Compares without stopping at the first difference.
bool SameText(const std::string& a, const std::string& b)
{
    // A length difference sets diff before the loop, so a typed prefix still fails. For example,
    // "AB" against "ABC" compares two equal bytes and still returns false.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

PasswordDlg::PasswordDlg(wxWindow* parent, std::string password)
    : TemplateDialog(parent, PasswordTemplate()), password_(std::move(password))
{
}

bool PasswordDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(kPasswordEdit, typed_);
    return !dx.Failed();
}

void PasswordDlg::OnCheckPassword()
{
    // Reads the edit into typed_ before the comparison, so the check uses what is on screen.
    UpdateData(true);
    if (SameText(typed_, password_)) {
        EndDialog(wxID_OK);
        return;
    }
    Prompt::Message("Invalid Password", Prompt::Buttons::Ok, Prompt::Icon::Error);
    // Clearing typed_ and then transferring to the controls empties the edit for the next attempt.
    typed_.clear();
    UpdateData(false);
    GotoControl(kPasswordEdit);
}

} // namespace tpz_config
