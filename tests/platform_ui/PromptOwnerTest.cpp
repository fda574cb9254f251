// The desktop's own message boxes and file dialogs while a modal dialog runs
// over a shown main window: a box belongs to the modal dialog, and once it
// has closed the dialog is still above the main window.
#include "GuiTestEnvironment.h"
#include "Prompt.h"
#include "TemplateDialog.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

using K = ControlKind;

namespace {

// Notes the owner of every box and file dialog; answers a box with its
// first button once it is on the screen, and a file dialog at once,
// cancelled, without showing it.
class BoxAnswerer : public wxModalDialogHook {
public:
    BoxAnswerer()
    {
        Register();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (box_ && box_->GetHandle())
                gtk_dialog_response(GTK_DIALOG(box_->GetHandle()), GTK_RESPONSE_YES);
        });
    }

    std::vector<wxWindow*> owners;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog)) {
            owners.push_back(dialog->GetParent());
            return wxID_CANCEL;
        }
        if (dynamic_cast<wxMessageDialog*>(dialog)) {
            owners.push_back(dialog->GetParent());
            box_ = dialog;
            timer_.StartOnce(300);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == box_)
            box_ = nullptr;
    }

private:
    wxDialog* box_ = nullptr;
    wxTimer timer_;
};

// Whether a's top-level window lies above b's in the X server's stacking
// order (a window manager's frames included).
bool StackedAbove(wxWindow& a, wxWindow& b)
{
    GdkWindow* gdkA = gtk_widget_get_window(a.GetHandle());
    GdkWindow* gdkB = gtk_widget_get_window(b.GetHandle());
    if (!gdkA || !gdkB)
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(gdkA);
    const Window rootWindow = DefaultRootWindow(display);
    auto topOf = [display, rootWindow](Window w) {
        for (;;) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, w, &root, &parent, &children, &count))
                return w;
            if (children)
                XFree(children);
            if (parent == rootWindow || parent == 0)
                return w;
            w = parent;
        }
    };
    const Window topA = topOf(GDK_WINDOW_XID(gdkA)), topB = topOf(GDK_WINDOW_XID(gdkB));
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, rootWindow, &root, &parent, &children, &count);
    int placeA = -1, placeB = -1; // bottom first
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == topA)
            placeA = int(i);
        if (children[i] == topB)
            placeB = int(i);
    }
    if (children)
        XFree(children);
    return placeA >= 0 && placeB >= 0 && placeA > placeB;
}

class ModalDialog : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{12, "Modal", 160, 80, 8, {{K::PushButton, 100, "Clear", 8, 8, 50, 14}}};
        return t;
    }
    ModalDialog() : TemplateDialog(nullptr, Tmpl()) {}
};

class PromptOwnerTest : public GuiFixture {};

TEST_F(PromptOwnerTest, BoxesOfAModalDialogBelongToItAndLeaveItOnTop)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(600, 400));
    wxTheApp->SetTopWindow(main);
    main->Show();
    ASSERT_TRUE(GuiTest::WaitShown(*main)) << "the main window never came on the screen";

    BoxAnswerer answerer;
    ModalDialog dialog;
    dialog.Move(200, 200);
    bool aboveBefore = false, aboveAfter = false;
    dialog.CallAfter([&] {
        // The dialog is mapped once its loop runs; the server stacks it then.
        aboveBefore = GuiTest::RunUntil([&] { return StackedAbove(dialog, *main); }, 5000);
        // As Clear Log does when the unit refuses: the question, then the failure.
        EXPECT_EQ(Prompt::Message("Clear?", Prompt::Buttons::YesNo), Prompt::Answer::Yes);
        Prompt::Message("Could not clear", Prompt::Buttons::Ok, Prompt::Icon::Error);
        std::string path;
        Prompt::FileRequest request;
        request.save = true;
        EXPECT_FALSE(Prompt::File(request, path));
        // Whatever the boxes asked of the server has been done.
        GuiTest::Settle();
        aboveAfter = StackedAbove(dialog, *main);
        dialog.EndDialog(wxID_OK);
    });
    EXPECT_EQ(Prompt::RunModal(dialog), wxID_OK);

    ASSERT_EQ(answerer.owners.size(), 3u);
    for (wxWindow* owner : answerer.owners)
        EXPECT_EQ(owner, &dialog);
    EXPECT_TRUE(aboveBefore) << "the dialog starts above the main window";
    EXPECT_TRUE(aboveAfter) << "and is still above it after the boxes";
    wxTheApp->SetTopWindow(nullptr);
    EXPECT_TRUE(GuiTest::DestroyAndSettle(main)) << "the main window was never deleted";
}

} // namespace
