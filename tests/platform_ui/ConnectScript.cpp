/*
 * Plays the user's side of a connect dialog through a PromptScript. ExpectConnect and ExpectCancel
 * register a handler under the dialog title; when that dialog runs, the handler either picks the
 * port with Pick or ends the dialog with wxID_CANCEL. Pick looks the port up by its full text
 * "COM<n>" and only selects it and clicks OK when the list offers it; otherwise WhyNotOffered
 * builds the failure message from the list contents and a fresh probe of the device path.
 */
#include "ConnectScript.h"

#include "ComPortTable.h"
#include "DialogDriver.h"
#include "PromptScript.h"
#include "SerialPort.h"
#include "TemplateDialog.h"

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <cstring>
#include <utility>

namespace {

// What the list offers, and what a look at the port finds now: enough to
// tell a unit not started from a port another holds.
std::string WhyNotOffered(const wxChoice& list, int comPort)
{
    // Entries joined as "COM12, COM3"; an empty list gives an empty string between the brackets.
    std::string offered;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        offered += (offered.empty() ? "" : ", ") + list.GetString(i).ToStdString();
    const std::string path = ComPortTable::DevicePath(comPort);
    int error = 0;
    // Probes the port now, so the message reports its state at failure time rather than when the
    // list was filled; error is only read when the open fails.
    const bool opens = SerialPort::Probe(path, &error);
    return "COM" + std::to_string(comPort) + " is not offered: its path is " + path + ", the list offers [" + offered
        + "], and a look at the port now finds " + (opens ? std::string("it opens") : std::strerror(error));
}

} // namespace

ConnectScript::ConnectScript(std::string title, int portListId, int comPort)
    : title_(std::move(title)), portListId_(portListId), comPort_(comPort)
{
}

void ConnectScript::Pick(TemplateDialog& connect) const
{
    auto* list = connect.ItemAs<wxChoice>(portListId_);
    ASSERT_NE(list, nullptr) << "no port list " << portListId_;
    // FindString matches the whole entry, so asking for COM1 finds "COM1" and not "COM12".
    const int index = list->FindString("COM" + std::to_string(comPort_));
    // ASSERT_NE returns from Pick on failure, so neither the selection nor the OK click happens
    // and the dialog stays open.
    ASSERT_NE(index, wxNOT_FOUND) << WhyNotOffered(*list, comPort_);
    DialogDriver::Choose(connect, portListId_, index);
    DialogDriver::Click(connect, kIdOk);
}

void ConnectScript::ExpectConnect(PromptScript& prompts) const
{
    // The lambda captures a copy of the script, because the dialog may run after a temporary
    // ConnectScript is gone.
    prompts.ExpectDialog(title_, [script = *this](TemplateDialog& connect) { script.Pick(connect); });
}

void ConnectScript::ExpectCancel(PromptScript& prompts) const
{
    prompts.ExpectDialog(title_, [](TemplateDialog& connect) { connect.EndDialog(wxID_CANCEL); });
}
