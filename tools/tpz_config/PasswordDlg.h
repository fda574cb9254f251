#pragma once

#include "TemplateDialog.h"

#include <string>

namespace tpz_config {

// "Enter Password" (template 133): asks for the edit password; ends with OK
// only when the typed text equals it exactly. Escape and the close box end
// it with Cancel.
class PasswordDlg : public TemplateDialog {
public:
    static constexpr int kPasswordEdit = 1029;

    PasswordDlg(wxWindow* parent, std::string password);

    void OnCheckPassword();

protected:
    bool DoDataExchange(DataExchange& dx) override;
    void OnOK() override { OnCheckPassword(); }

private:
    std::string password_;
    std::string typed_;
};

} // namespace tpz_config
