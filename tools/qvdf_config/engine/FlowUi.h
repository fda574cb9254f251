#pragma once

#include <string>

class TransferProgress;

// What the unit and file flows need from the dialog: message boxes,
// questions, the connect and file dialogs, the status line, the busy
// cursor and the progress box. Tests answer it from a script.
class FlowUi {
public:
    enum class Icon { None, Error, Information, Warning };

    // How the connect dialog ended: a COM port chosen, Work Offline, or
    // cancelled (Escape, the close box).
    struct ConnectChoice {
        enum class Kind { Cancelled, Port, Offline };
        Kind kind = Kind::Cancelled;
        int port = 0; // COMn with Kind::Port
    };

    virtual ~FlowUi() = default;
    virtual void Message(const std::string& text, Icon icon) = 0;
    // Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) = 0;
    // Retry/Cancel question; true for Retry.
    virtual bool AskRetry(const std::string& text) = 0;
    virtual void Status(const std::string& text) = 0;

    // Runs the connect dialog; the window beneath it is redrawn once it
    // has ended with a choice.
    virtual ConnectChoice ChooseConnection() = 0;
    // The open (or save) dialog of a configuration file; false when
    // cancelled, else path holds the chosen file.
    virtual bool ChooseConfigFile(bool save, std::string& path) = 0;
    // The flow waits for the unit or a file from BeginWait to EndWait (the
    // busy cursor is up); pairs nest.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // A wait for the lifetime of the object.
    class Wait {
    public:
        explicit Wait(FlowUi& ui) : ui_(ui) { ui_.BeginWait(); }
        ~Wait() { ui_.EndWait(); }
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

    private:
        FlowUi& ui_;
    };

    // The progress box: shown with a title, retitled and stepped while an
    // operation runs, hidden before a message and when it ends.
    virtual void ShowProgress(const std::string& title) = 0;
    virtual void SetProgressTitle(const std::string& title) = 0;
    virtual void SetProgress(int position, int range) = 0;
    virtual void HideProgress() = 0;
    // Steps the progress box during a record transfer.
    virtual TransferProgress* Transfer() = 0;
};
