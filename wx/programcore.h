#pragma once
// The program's core objects and their ties to the windows: the main frame's
// link state and serial port, the main view, the document. The window
// classes stay thin: paint, File commands, close and received bytes come here.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "app/kestrodoc.h"
#include "app/kestroview.h"
#include "app/mainframeclose.h"
#include "app/mainfrm.h"

class MainWindow;
class ModalWatch;
class CListenSocket;
class WxDownloadDialog;
class WxPasswordDialog;
class WxScanBlueDialog;
class WxFuncSwitchDialog;

class ProgramCore {
  public:
    explicit ProgramCore(MainWindow& window);
    ~ProgramCore();
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    // The start-up's empty document: reads the settings file.
    void NewDocument();

    CMainFrame& Frame() { return m_frame; }
    CKestroView& View() { return *m_view; }
    CKestroDoc& Doc() { return *m_doc; }

    // One tick of the view's 40 ms timer: the scheduler, the repaint it asks
    // for, then its messages.
    void OnViewTick();

    // The program's record of its open modal windows; the label file's
    // message waits until none is up.
    void SetModalWatch(const ModalWatch* watch) { m_modalWatch = watch; }
    // The view takes its labels from `listener` (null: none), whose write
    // failures are shown as the label file's message.
    void UseLabelListener(std::shared_ptr<CListenSocket> listener);

  private:
    class ViewWindowLink;
    class DocumentHost;
    class StatusBarLink;

    void ConnectReceivePath();
    // The UDP label listener of the link start-up.
    void OpenLabelListener();
    // Hands the bytes the port has received to the view.
    void DispatchReceived();
    // Shows the view's waiting messages once the running handler has
    // returned, so a box never holds up the tick or command that raised it.
    void ShowNoticesLater();
    // Shows the label file's message, if one waits, once no modal window is up.
    void ShowLabelMessageWhenFree();
    bool ModalWindowUp() const;

    MainWindow& m_window;

    CMainFrame m_frame;
    std::unique_ptr<CKestroView> m_view;
    std::unique_ptr<ViewWindowLink> m_viewWindow;
    std::unique_ptr<StatusBarLink> m_statusBar;
    std::unique_ptr<DocumentHost> m_docHost;
    std::unique_ptr<WxPasswordDialog> m_passwordDialog;
    std::unique_ptr<WxDownloadDialog> m_downloadDialog;
    std::unique_ptr<WxScanBlueDialog> m_scanBlueDialog;
    std::unique_ptr<WxFuncSwitchDialog> m_funcSwitchDialog;
    std::unique_ptr<CKestroDoc> m_doc;
    CMainFrameCloseTargets m_closeTargets{m_frame};
    // Cleared when the core or the window goes, so a hand-over still queued
    // in the event loop finds nothing to deliver to.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Set once the view's timer runs: its ticks hand the received bytes over.
    std::atomic<bool> m_ticksTakeReceived{false};
    const ModalWatch* m_modalWatch = nullptr;
    // The label listener's message not shown yet (the newest, if several),
    // and whether its box is on its way or up.
    std::optional<std::string> m_labelMessage;
    bool m_labelMessageUp = false;
};
