// "Load from File" and "Save to File".
#include "BasicDlg.h"

#include "BusyCursor.h"
#include "FileFlows.h"

namespace qvdf_config {

// A cancelled or failed load leaves the configuration as it was; on success the file is adopted
// and kForceRefresh is posted so the map resets its scroll range.
bool BasicDlg::LoadFromFile()
{
    QvdfConfig loaded;
    if (!LoadChosenConfigFile(loaded, ui_))
        return false;
    TakeConfig(loaded);
    PostAppMessage(kForceRefresh);
    return true;
}

void BasicDlg::OnSaveToFile()
{
    std::string path;
    if (!ui_.ChooseConfigFile(true, path))
        return;
    BusyCursor busy;
    SaveConfigToFile(path, config_, ui_);
}

} // namespace qvdf_config
