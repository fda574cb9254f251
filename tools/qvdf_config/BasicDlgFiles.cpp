// "Load from File" and "Save to File".
#include "BasicDlg.h"

#include "BusyCursor.h"
#include "FileFlows.h"
#include "Prompt.h"

namespace {

Prompt::FileRequest ConfigFileRequest(bool save)
{
    Prompt::FileRequest request;
    request.save = save;
    request.caption = save ? "Save As" : "Open";
    request.wildcard = save ? "QVDF Config File (*.qvd.cfg)|*.qvd.cfg" : "QVDF Config Files (*.qvd.cfg)|*.qvd.cfg";
    request.defaultExtension = "qvd.cfg";
    return request;
}

} // namespace

bool BasicDlg::LoadFromFile()
{
    std::string path;
    if (!Prompt::File(ConfigFileRequest(false), path))
        return false;
    QvdfConfig loaded;
    bool ok;
    {
        BusyCursor busy;
        ok = LoadConfigFromFile(path, loaded, ui_);
    }
    if (!ok)
        return false;
    // The records the open edit and the selections named are gone.
    CancelOpenEdit();
    config_ = loaded;
    selection_.Clear();
    AdoptConfig();
    PostAppMessage(kForceRefresh);
    return true;
}

void BasicDlg::OnSaveToFile()
{
    std::string path;
    if (!Prompt::File(ConfigFileRequest(true), path))
        return;
    BusyCursor busy;
    SaveConfigToFile(path, config_, ui_);
}
