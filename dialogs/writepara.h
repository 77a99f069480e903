#pragma once
// The parameter dialog: one whole parameter set in four property grids, read
// from the controller, compared with it, written to it, and saved by it.
//
// This class holds the dialog's state and sequences; the window (four grids,
// a progress bar, the buttons and a 30 ms timer) forwards its events here and
// gets its grid contents through IWriteParaWindow. The dialog shows one of two
// layouts, chosen when it opens by the controller set's link flag:
//   LayoutCan     the CAN configuration block of the document set (newer dialect)
//   LayoutParams  the seventy working values, compared with the controller's
//
// Everything runs on the user-interface thread; between two ticks the receiver
// may change the controller set, the extended-block count and both link flags.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/localtime.h"
#include "app/noticequeue.h"
#include "link/canblock.h"
#include "link/frames.h"

class CLinkFrame;

constexpr int IDT_WRITEPARA = 1006;
constexpr int kWriteParaTimerMs = 30;
constexpr int kWriteParaGrids = 4;
constexpr int kWriteParaGroupSlots = 57;
constexpr int kCanItemNames = 53;  // the 52 record names, the last slot empty

// A block read that has not seen its 32 blocks after this many ticks (about
// five seconds) has failed.
constexpr int kReadTimeoutTicks = 167;

enum class WriteParaLayout { LayoutCan, LayoutParams };

// Block write steps (m_nWriteState).
constexpr int WriteIdle = 0;
constexpr int WriteSendImage = 1;
constexpr int WriteSendCan = 3;
constexpr int WritePauseFirst = 4;
constexpr int WritePauseLast = 10;

// "Save And Reset" steps (m_nResetStep).
constexpr int ResetIdle = 0;
constexpr int ResetSendDate = 1;
constexpr int ResetSendTime = 2;
constexpr int ResetSaveCommand = 3;

constexpr const char* kReadTimeoutText =
    "The controller did not answer the read: no parameter set was copied.";
constexpr const char* kNoLinkText = "The controller port is not open: nothing was sent.";
constexpr const char* kFrameRefusedText =
    "The port did not take a frame: the controller was not written.";
constexpr const char* kReadRefusedText =
    "The port did not take the read request: no parameter set was read.";
constexpr const char* kCanWrittenImageRefusedText =
    "The port did not take a frame: the CAN block was written; the parameter image was not.";
constexpr const char* kNothingToWriteText =
    "Neither a parameter file was opened nor the controller's set read, so there is nothing to "
    "write: open a file or press \"Read\" first. Nothing was written.";
constexpr const char* kImageNotGivenText =
    "Some parameter words were neither opened from a file nor read from the controller: open a "
    "file or press \"Read\" first. Nothing was written.";
constexpr const char* kCanBlockLeftAloneText =
    "The CAN block was neither opened from a file nor read from the controller, so it was left "
    "as the controller holds it: only the parameter image is written.";
constexpr const char* kCanTypedWithoutBlockText =
    "The CAN block was neither opened from a file nor read from the controller, so the values "
    "typed into it cannot be written: press \"Read\" first. Nothing was written.";

// What the dialog's window does for the core. Grids are 0..3 from left to
// right; groups are named by their slot in the group table (0..56); items by
// their place in the layout's grid order (0..348 for the CAN layout, 0..69 for
// the parameters).
class IWriteParaWindow {
  public:
    virtual ~IWriteParaWindow() = default;
    // The grid's header: the left column's title and width in pixels; the
    // right column is "Value".
    virtual void SetGridHeader(int grid, const std::string& title, int firstColumnWidth) = 0;
    // A top-level group row of the grid. A value-list group shows the values
    // of its items in its own row.
    virtual void AddGroup(int grid, int group, const std::string& name, bool valueList) = 0;
    virtual void AddItem(int group, int item, const std::string& name,
                         const std::string& description, const std::string& text) = 0;
    // A text the item may come to show while the dialog is open (a compared
    // text, a value read later): the window makes room for it from the start
    // rather than growing when it comes.
    virtual void AllowForText(int item, const std::string& text) = 0;
    virtual void SetItemText(int item, const std::string& text) = 0;
    virtual std::string GetItemText(int item) const = 0;
    // Marks an item whose typed text was refused, or clears the mark.
    virtual void MarkItem(int item, bool refused) = 0;
    virtual void SetProgress(int position) = 0;  // 0..100
};

class WritePara {
  public:
    WritePara();

    // The dialog opens: builds the layout into the window and resets the
    // sequences. The window starts the 30 ms timer itself.
    void OnInitDialog(CLinkFrame& frame, IWriteParaWindow& window);
    // The dialog closes: no sequence outlives it.
    void OnClose();
    // One 30 ms tick.
    void OnTimer();
    void OnBnClickedRead();
    void OnBnClickedWrite();
    void OnBnClickedSaveAndReset();

    // The CAN layout's texts from the document set's block, and back: only
    // texts that differ from what was shown are stored, so an untouched value
    // keeps its bits, and a stored item then shows what the block holds.
    // False when a typed text was refused (the item is marked, keeps its text
    // and the block its value).
    void ShowCanBlock();
    bool ParseCanGrid();

    WriteParaLayout Layout() const { return m_layout; }
    int Progress() const { return m_nProgress; }
    bool ItemWriting() const { return m_bItemWriting != 0; }

    // Messages for the window to show once the running handler has returned.
    CNoticeQueue m_notices;
    // The clock the time stamps come from (replaced by tests).
    std::function<LocalDateTime()> m_readLocalTime = ReadLocalDateTime;

    CLinkFrame* m_pMainFrame = nullptr;
    int m_nItemIndex = 0;
    int m_nResetStep = ResetIdle;
    std::array<uint8_t, kShortFrameSize> m_abySaveFrame{};
    int m_nMatchCount = 0;
    int m_bReadPending = 0;
    int m_nCycleProgress = 0;
    std::array<std::string, kCanItemNames> m_astrCanItem;
    int m_nWriteState = WriteIdle;

  private:
    void BuildCanLayout();
    void BuildParamsLayout();
    void SetProgress(int position);
    void StepRead();
    void StepBlockWrite();
    void StepCompare();
    void StepSave();
    bool SendCanBlock();
    bool SendParameterImage();
    // Whether "Write" in the newer dialect has something to send; says why
    // not when it has not. Sets whether the CAN block goes with the image.
    bool BlockWriteGiven();
    // Whether "Write" in the older dialect has any item to send; says so
    // when it has not.
    bool ItemWriteGiven();
    // A frame the port did not take ends every sequence; `reached` says how
    // far the one it belonged to got (empty: nothing of it reached the
    // controller).
    void StopRefused(const std::string& reached = {});
    std::string SaveStepsReached() const;
    void EndComparePass();
    // Whether frames can reach a controller; says so when not.
    bool LineOpen();

    IWriteParaWindow* m_pWindow = nullptr;
    WriteParaLayout m_layout = WriteParaLayout::LayoutParams;
    int m_nProgress = 0;
    // Item writing in the older dialect, kept apart from the block write so a
    // state of one is never taken for a step of the other.
    int m_bItemWriting = 0;
    int m_nReadTicks = 0;
    // The dialect "Save And Reset" was pressed in; every frame of the
    // sequence goes out in it.
    int m_bSaveCrc = 0;
    // Steps of "Save And Reset" that have gone out (0..3).
    int m_nSaveStepsSent = 0;
    // Items of the current compare pass that differ and cannot be written:
    // no command (or one that refuses the value), or no known working value.
    std::vector<std::string> m_astrUnwritable;
    std::vector<std::string> m_astrNotGiven;
    // The block write in hand sends the CAN block (it has a source), and
    // whether it has gone out.
    bool m_bWriteCan = false;
    bool m_bCanSent = false;
    // Items of the older dialect that this writing has sent, in the order sent.
    std::vector<std::string> m_astrItemsSent;
    // A value was typed into a CAN block that has no source.
    bool m_bCanTypedWithoutSource = false;
    // What ShowCanBlock put into each CAN item.
    std::vector<std::string> m_astrShownCan;
};

// The process-wide dialog.
extern WritePara g_dlgWritePara;
