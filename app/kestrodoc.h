#pragma once
// The document: its content is the document parameter set g_ParaDoc, which
// also carries the settings file's values. New reads the settings file, Open
// loads a ".heb" file and shows it in the parameter dialog, Save writes what
// was last received from the controller. The program shell runs the File
// commands here and lends the dialogs and panes they need.
#include <string>
#include <vector>

#include "app/programidentity.h"
#include "app/uiservices.h"

class CMainFrame;

constexpr const char* kDocumentExtension = ".heb";
constexpr const char* kNewDocumentTitle = "New File";
constexpr const char* kNothingReceivedText =
    "No parameter set has been received from a controller yet: nothing was saved.";
constexpr const char* kOlderControllerSaveText =
    "This controller reports its settings as single values, not as the parameter words a "
    "file holds, so its set cannot be saved to a file: nothing was saved.";
constexpr const char* kSetIncompleteText =
    "The controller has not yet reported its whole parameter set since the port was opened: "
    "nothing was saved. Try again in a few seconds.";
constexpr const char* kCanBlockUnreadText =
    "The controller's CAN block has not been read: press \"Read\" in the parameter dialog "
    "first. Nothing was saved.";

// The program's parts a document command touches besides the main frame.
class IDocumentHost {
  public:
    virtual ~IDocumentHost() = default;
    // The properties pane's file-name box.
    virtual void ShowParaFileName(const std::string& path) = 0;
    // Shows the parameter dialog modally for the document set; returns when
    // it is closed. `path` names the file the set was loaded from, if any.
    virtual void ShowParameterDialog(const std::string& path) = 0;
    virtual void AddRecentFile(const std::string& path) = 0;
    // The window caption follows the document's title.
    virtual void TitleChanged(const std::string& title) = 0;
};

class CKestroDoc {
  public:
    CKestroDoc(CMainFrame& frame, IUiServices& ui, IDocumentHost& host);

    // The document's own steps; true when the command counts as done.
    bool OnNewDocument();
    // Loads the file and shows it in the parameter dialog. Always false, so
    // the title, the path and the recent-file list stay as they were.
    bool OnOpenDocument(const std::string& path);
    // Files dropped on the main window, each opened as File > Open opens it,
    // in the order given: one dialog closes before the next file loads.
    void OnDropFiles(const std::vector<std::string>& paths);
    // Writes the controller's set to the file; false (reported) when the
    // controller has not reported every word of it since its port opened
    // (an older controller never does; a newer one sends its CAN block only
    // for a read) or it could not be written, and then nothing is changed.
    bool OnSaveDocument(const std::string& path);

    // The parameter dialog on the document set as it stands (the properties
    // pane's "Write to Controller"); returns when the dialog is closed.
    void ShowParameterDialog();

    // The File commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();

    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetPathName() const { return m_strPathName; }

  private:
    void SetTitle(const std::string& title);
    bool DoSave(const std::string& path);
    // Says so when the controller has not reported every word a file holds.
    bool ControllerSetReceived();

    CMainFrame& m_frame;
    IUiServices& m_ui;
    IDocumentHost& m_host;
    std::string m_strTitle;
    std::string m_strPathName;  // empty until the document is saved
};
