#include "ConnectScript.h"

#include "DialogDriver.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <utility>

ConnectScript::ConnectScript(std::string title, int portListId, int comPort)
    : title_(std::move(title)), portListId_(portListId), comPort_(comPort)
{
}

void ConnectScript::Pick(TemplateDialog& connect) const
{
    auto* list = connect.ItemAs<wxChoice>(portListId_);
    ASSERT_NE(list, nullptr) << "no port list " << portListId_;
    const int index = list->FindString("COM" + std::to_string(comPort_));
    ASSERT_NE(index, wxNOT_FOUND) << "COM" << comPort_ << " is not offered";
    DialogDriver::Choose(connect, portListId_, index);
    DialogDriver::Click(connect, kIdOk);
}

void ConnectScript::ExpectConnect(PromptScript& prompts) const
{
    prompts.ExpectDialog(title_, [script = *this](TemplateDialog& connect) { script.Pick(connect); });
}

void ConnectScript::ExpectCancel(PromptScript& prompts) const
{
    prompts.ExpectDialog(title_, [](TemplateDialog& connect) { connect.EndDialog(wxID_CANCEL); });
}
