#pragma once

#include "QvdfFlowUi.h"
#include "WxFlowUi.h"

#include <functional>
#include <string>

class wxWindow;

namespace qvdf_config {

// The flows' view of the main dialog (the owner): the layer's boxes,
// status line, busy cursor and progress box, and the program's own connect
// dialog and configuration file dialogs.
class DialogFlowUi : public WxFlowUi, public QvdfFlowUi {
public:
    DialogFlowUi(wxWindow& owner, std::function<void(const std::string&)> status);

    ConnectChoice ChooseConnection() override;
    bool ChooseConfigFile(bool save, std::string& path) override;

private:
    wxWindow& owner_;
};

} // namespace qvdf_config
