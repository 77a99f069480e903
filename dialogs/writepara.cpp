#include "dialogs/writepara.h"

#include <algorithm>
#include <cstring>

#include "dialogs/writeparaitems.h"
#include "link/linkframe.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/parafile.h"

WritePara g_dlgWritePara;

namespace {

constexpr int kProgressDone = 100;
constexpr int kCompareIdleIndex = kWriteParaItemCount;  // one idle tick closes a pass
constexpr int kBlockReadRequest = 0x38;
constexpr int kSaveActionCode = 4;
constexpr int kCanBlockAddress = 0;
constexpr int kImageAddress = 1;
constexpr int kStampFirstByte = 68;  // words 34..36 of the image
constexpr int kStampFirstWord = kStampFirstByte / 2;
constexpr int kStampWords = 3;

// Grid 0 holds "CAN Control" and "CAN SendID"; grids 1..3 the Data, Stat and
// Alarm records, each record a value-list group in its own slot.
struct CanGrid {
    const char* header;
    int headerWidth;
};
constexpr std::array<CanGrid, kWriteParaGrids> kCanGrids{{
    {"CAN Control", 132},
    {"CAN Data", 120},
    {"CAN Stat", 100},
    {"CAN Alarm", 120},
}};
constexpr int kCanControlGroup = 0;
constexpr int kCanSendIdGroup = 1;
constexpr int kCanDataFirstGroup = 2;
constexpr int kCanStatFirstGroup = 25;
constexpr int kCanAlarmFirstGroup = 42;

int RecordGroup(int record) {
    if (record < kCanDataRecords)
        return kCanDataFirstGroup + record;
    if (record < kCanDataRecords + kCanStatRecords)
        return kCanStatFirstGroup + record - kCanDataRecords;
    return kCanAlarmFirstGroup + record - kCanDataRecords - kCanStatRecords;
}

int RecordGrid(int record) {
    if (record < kCanDataRecords)
        return 1;
    return record < kCanDataRecords + kCanStatRecords ? 2 : 3;
}

// Blocks whose bytes all hold one value: read through them, each CAN item
// shows the texts it can come to show, near enough for making room (every
// hexadecimal digit repeated through an identifier, the smallest SOP unit
// code, the widest numbers of each field).
const std::vector<CPara>& CanSampleBlocks() {
    static const std::vector<CPara> samples = [] {
        std::vector<CPara> sets;
        for (int digit = 0; digit < 16; ++digit) {
            CPara& set = sets.emplace_back();
            for (int b = 0; b < kCanBlockBytes; ++b)
                SetCanBlockByte(set, b, static_cast<uint8_t>(digit * 0x11));
        }
        for (uint8_t value : {0x01, 0x80}) {
            CPara& set = sets.emplace_back();
            for (int b = 0; b < kCanBlockBytes; ++b) SetCanBlockByte(set, b, value);
        }
        return sets;
    }();
    return samples;
}

void AllowForCanTexts(IWriteParaWindow& window, int item, const CanGridItem& field) {
    std::vector<std::string> texts;
    for (const CPara& set : CanSampleBlocks()) {
        std::string text = CanItemText(set, field);
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) window.AllowForText(item, text);
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty())
            joined += ", ";
        joined += name;
    }
    return joined;
}

// The words of the parameter image the document set gives: all of them, some
// or none. The stamp does not count: "Write" puts the PC's time there.
enum class ImageCover { Whole, Part, Nothing };
ImageCover DocImageCover() {
    int given = 0, total = 0;
    for (size_t r = 0; r < kParaFileShortRanges; ++r) {
        const auto [first, count] = kParaFileRanges[r];
        for (int w = first; w < first + count; ++w) {
            if (w >= kStampFirstWord && w < kStampFirstWord + kStampWords)
                continue;
            ++total;
            given += g_ParaDoc.WordGiven(w) ? 1 : 0;
        }
    }
    if (given == total)
        return ImageCover::Whole;
    return given == 0 ? ImageCover::Nothing : ImageCover::Part;
}

bool DocCanBlockGiven() {
    return g_ParaDoc.WordsGiven(kCanBlockFirstWord, kCanBlockWords);
}

// The words a parameter image write puts into the controller.
void ForgetImageReports() {
    for (size_t r = 0; r < kParaFileShortRanges; ++r)
        g_ParaCtrl.ForgetWordsReported(kParaFileRanges[r].first, kParaFileRanges[r].count);
}

}  // namespace

WritePara::WritePara() {
    const auto names = CanRecordNames();
    for (size_t r = 0; r < names.size(); ++r) m_astrCanItem[r] = std::string(names[r]);
}

void WritePara::SetProgress(int position) {
    m_nProgress = position;
    if (m_pWindow)
        m_pWindow->SetProgress(position);
}

void WritePara::OnInitDialog(CLinkFrame& frame, IWriteParaWindow& window) {
    m_pWindow = &window;
    SetProgress(0);
    m_nItemIndex = 0;
    m_nWriteState = WriteIdle;
    m_bItemWriting = 0;
    // A read or save left over from an earlier opening would act on a set
    // the user no longer sees.
    m_bReadPending = 0;
    m_nResetStep = ResetIdle;
    m_layout = g_ParaCtrl.m_bCrcLink ? WriteParaLayout::LayoutCan : WriteParaLayout::LayoutParams;
    if (m_layout == WriteParaLayout::LayoutCan)
        BuildCanLayout();
    else
        BuildParamsLayout();
    m_pMainFrame = &frame;
    m_nMatchCount = 0;
    m_nCycleProgress = 0;
    m_astrUnwritable.clear();
    m_astrNotGiven.clear();
    m_astrItemsSent.clear();
    m_bCanTypedWithoutSource = false;
    if (m_layout == WriteParaLayout::LayoutCan)
        ShowCanBlock();
}

void WritePara::OnClose() {
    m_bReadPending = 0;
    m_nResetStep = ResetIdle;
    m_nWriteState = WriteIdle;
    m_bItemWriting = 0;
    m_pWindow = nullptr;
}

void WritePara::BuildCanLayout() {
    for (int g = 0; g < kWriteParaGrids; ++g)
        m_pWindow->SetGridHeader(g, kCanGrids[g].header, kCanGrids[g].headerWidth);
    const auto items = CanGridItems();
    int item = 0;
    m_pWindow->AddGroup(0, kCanControlGroup, "CAN Control", false);
    const auto add = [&](int group) {
        m_pWindow->AddItem(group, item, std::string(items[item].name),
                           std::string(items[item].description), "");
        AllowForCanTexts(*m_pWindow, item, items[item]);
        ++item;
    };
    while (item < kCanControlItems) add(kCanControlGroup);
    m_pWindow->AddGroup(0, kCanSendIdGroup, "CAN SendID", false);
    while (item < kCanControlItems + kCanSendIdItems) add(kCanSendIdGroup);
    for (int r = 0; r < kCanRecordCount; ++r) {
        const int group = RecordGroup(r);
        m_pWindow->AddGroup(RecordGrid(r), group, m_astrCanItem[r], true);
        for (int f = 0; f < kCanRecordFields; ++f) add(group);
    }
}

void WritePara::BuildParamsLayout() {
    const auto table = WriteParaItemTable();
    int grid = 0;
    for (const WriteParaGroup& group : WriteParaGroups()) {
        m_pWindow->SetGridHeader(grid, std::string(group.header), group.headerWidth);
        m_pWindow->AddGroup(grid, group.groupIndex, std::string(group.name), false);
        for (int i = group.first; i < group.first + group.count; ++i) {
            const WriteParaItem& item = table[i];
            m_pWindow->AddItem(group.groupIndex, i, std::string(item.name),
                               std::string(item.description),
                               InitialItemText(item, g_ParaDoc.m_anProdData[item.k]));
            for (const std::string& text : ItemTextsToAllowFor(item))
                m_pWindow->AllowForText(i, text);
        }
        ++grid;
    }
}

void WritePara::ShowCanBlock() {
    if (!m_pWindow || m_layout != WriteParaLayout::LayoutCan)
        return;
    const auto items = CanGridItems();
    m_astrShownCan.assign(items.size(), std::string());
    for (size_t i = 0; i < items.size(); ++i) {
        m_astrShownCan[i] = CanItemText(g_ParaDoc, items[i]);
        m_pWindow->SetItemText(static_cast<int>(i), m_astrShownCan[i]);
        m_pWindow->MarkItem(static_cast<int>(i), false);
    }
}

bool WritePara::ParseCanGrid() {
    if (!m_pWindow || m_layout != WriteParaLayout::LayoutCan)
        return true;
    const auto items = CanGridItems();
    if (m_astrShownCan.size() != items.size())
        m_astrShownCan.assign(items.size(), std::string());
    std::vector<std::string> refused;
    for (size_t i = 0; i < items.size(); ++i) {
        const int item = static_cast<int>(i);
        const std::string text = m_pWindow->GetItemText(item);
        // An untouched text is not read back: the texts do not name every
        // value exactly (a SOP unit code, a data format of 10), and the bits
        // the grid does not show must survive a write.
        if (text == m_astrShownCan[i])
            continue;
        if (!ParseCanItemText(g_ParaDoc, items[i], text)) {
            // Kept as typed, so the user can mend it; the block keeps its value.
            m_pWindow->MarkItem(item, true);
            refused.emplace_back(items[i].name);
            continue;
        }
        if (!DocCanBlockGiven())
            m_bCanTypedWithoutSource = true;
        // The item now shows what the block holds, and that is what the next
        // write compares against: typing a value back after a write, or a
        // valid edit stored during a refused write, is read again.
        m_astrShownCan[i] = CanItemText(g_ParaDoc, items[i]);
        m_pWindow->SetItemText(item, m_astrShownCan[i]);
        m_pWindow->MarkItem(item, false);
    }
    if (refused.empty())
        return true;
    m_notices.Post("Not a hexadecimal identifier of up to 8 digits: " + JoinNames(refused) +
                   ". Nothing was written.");
    return false;
}

bool WritePara::LineOpen() {
    // A closed port refuses every frame: a sequence run against it would
    // count its frames as sent and show a write as done.
    const IByteSink* line = m_pMainFrame->TxSink();
    if (line && (line != &m_pMainFrame->m_serialPort || m_pMainFrame->m_serialPort.IsOpen()))
        return true;
    m_notices.Post(kNoLinkText);
    return false;
}

void WritePara::OnBnClickedRead() {
    if (!m_pMainFrame)
        return;
    if (m_pMainFrame->m_bCrcProtocol) {
        if (!LineOpen())
            return;
        if (m_pMainFrame->SendRequest(kBlockReadRequest) != 0) {
            m_notices.Post(kReadRefusedText);
            return;
        }
        m_pMainFrame->m_nExtBlocks = 0;
        m_bReadPending = 1;
        m_nReadTicks = 0;
        // Blocks of an earlier read must not pass for this one's: until all
        // have come again, the controller's CAN block is not known.
        g_ParaCtrl.ForgetWordsReported(kCanBlockFirstWord, kCanBlockWords);
        return;
    }
    CopyParaSet(ParaSource::Read);
    ShowCanBlock();
}

void WritePara::OnBnClickedWrite() {
    if (!m_pMainFrame)
        return;
    if (!LineOpen())
        return;
    if (m_pMainFrame->m_bCrcProtocol) {
        if (!ParseCanGrid() || !BlockWriteGiven())
            return;
        m_bItemWriting = 0;
        m_bCanSent = false;
        SetProgress(0);
        m_nWriteState = m_bWriteCan ? WriteSendCan : WriteSendImage;
        return;
    }
    // Items whose working value neither the opened file nor the controller
    // gave are left out of the writing (and named when it stops), not a
    // reason to write nothing at all.
    if (!ItemWriteGiven())
        return;
    m_nWriteState = WriteIdle;
    m_astrItemsSent.clear();
    m_bItemWriting = 1;
}

bool WritePara::BlockWriteGiven() {
    // Only what a file, a read or the user gave goes out: the set's starting
    // values are nobody's, and the image and the block are whole frames.
    const bool canGiven = DocCanBlockGiven();
    switch (DocImageCover()) {
        case ImageCover::Whole:
            break;
        case ImageCover::Nothing:
            m_notices.Post(canGiven ? kImageNotGivenText : kNothingToWriteText);
            return false;
        case ImageCover::Part:
            m_notices.Post(kImageNotGivenText);
            return false;
    }
    if (!canGiven && m_bCanTypedWithoutSource) {
        m_notices.Post(kCanTypedWithoutBlockText);
        return false;
    }
    m_bWriteCan = canGiven;
    if (!canGiven)
        m_notices.Post(kCanBlockLeftAloneText);
    return true;
}

bool WritePara::ItemWriteGiven() {
    for (const WriteParaItem& item : WriteParaItemTable())
        if (item.encode && g_ParaDoc.ProdDataGiven(item.k))
            return true;
    m_notices.Post(kNothingToWriteText);
    return false;
}

void WritePara::OnBnClickedSaveAndReset() {
    if (!m_pMainFrame || !LineOpen())
        return;
    m_bSaveCrc = m_pMainFrame->m_bCrcProtocol;
    m_nResetStep = ResetSendTime;
    m_nSaveStepsSent = 0;
}

void WritePara::OnTimer() {
    if (!m_pMainFrame)
        return;
    StepRead();
    StepBlockWrite();
    if (!g_ParaCtrl.m_bCrcLink)
        StepCompare();
    StepSave();
}

void WritePara::StepRead() {
    if (!m_bReadPending)
        return;
    if (m_pMainFrame->m_nExtBlocks >= kExtBlockCount) {
        CopyParaSet(ParaSource::Read);
        m_bCanTypedWithoutSource = false;
        ShowCanBlock();
        SetProgress(kProgressDone);
        m_bReadPending = 0;
        return;
    }
    if (++m_nReadTicks >= kReadTimeoutTicks) {
        m_bReadPending = 0;
        m_notices.Post(kReadTimeoutText);
    }
}

void WritePara::StepBlockWrite() {
    switch (m_nWriteState) {
        case WriteSendCan:
            m_nMatchCount = 0;
            SetProgress(0);
            if (!SendCanBlock()) {
                StopRefused();
                break;
            }
            m_bCanSent = true;
            g_ParaCtrl.ForgetWordsReported(kCanBlockFirstWord, kCanBlockWords);
            m_nWriteState = WritePauseFirst;
            break;
        case WriteSendImage:
            if (!SendParameterImage()) {
                StopRefused(m_bCanSent ? kCanWrittenImageRefusedText : "");
                break;
            }
            ForgetImageReports();
            m_nWriteState = WriteIdle;
            SetProgress(kProgressDone);
            break;
        case WriteIdle:
            break;
        default:  // the pause between the two frames
            ++m_nMatchCount;
            SetProgress(m_nMatchCount);
            m_nWriteState = m_nWriteState >= WritePauseLast ? WriteSendImage : m_nWriteState + 1;
            break;
    }
}

void WritePara::StopRefused(const std::string& reached) {
    m_nWriteState = WriteIdle;
    m_bItemWriting = 0;
    m_nResetStep = ResetIdle;
    m_notices.Post(reached.empty() ? std::string(kFrameRefusedText) : reached);
}

bool WritePara::SendCanBlock() {
    uint8_t* payload = m_pMainFrame->m_abyLongFrame.data() + kLongFrameHeaderSize;
    for (int b = 0; b < kCanBlockBytes; ++b) payload[b] = CanBlockByte(g_ParaDoc, b);
    return m_pMainFrame->SendFrame(kCanBlockAddress, kCanBlockBytes) == 0;
}

bool WritePara::SendParameterImage() {
    const LocalDateTime now = m_readLocalTime();
    const uint8_t stamp[6] = {static_cast<uint8_t>((now.year + 48) & 0xFF),
                              static_cast<uint8_t>(now.month),
                              static_cast<uint8_t>(now.day),
                              static_cast<uint8_t>(now.hour),
                              static_cast<uint8_t>(now.minute),
                              static_cast<uint8_t>(now.second)};
    for (int i = 0; i < 6; i += 2)
        g_ParaDoc.m_wPara[(kStampFirstByte + i) / 2] =
            static_cast<uint16_t>(stamp[i] | (stamp[i + 1] << 8));
    const std::vector<uint8_t> image = EncodeParaFile(g_ParaDoc, kParaFileShortSize);
    std::memcpy(m_pMainFrame->m_abyLongFrame.data() + kLongFrameHeaderSize, image.data(),
                image.size());
    return m_pMainFrame->SendFrame(kImageAddress, image.size()) == 0;
}

void WritePara::StepCompare() {
    if (m_nItemIndex >= kCompareIdleIndex) {
        m_nItemIndex = 0;
        return;
    }
    if (m_nItemIndex == 0) {
        m_nMatchCount = 0;
        m_astrUnwritable.clear();
        m_astrNotGiven.clear();
    }
    const WriteParaItem& item = WriteParaItemTable()[m_nItemIndex];
    const int v = g_ParaDoc.m_anProdData[item.k];
    // Only what the controller reported since its port opened is its value:
    // anything else the set holds (defaults, an earlier controller's values)
    // says nothing about this controller, so such an item differs.
    const bool equal = g_ParaCtrl.ProdDataReported(item.k) && v == g_ParaCtrl.m_anProdData[item.k];
    if (equal) {
        ++m_nMatchCount;
    } else if (m_bItemWriting) {
        const bool given = g_ParaDoc.ProdDataGiven(item.k);
        const int sent = !given || !item.encode ? -1 : item.encode(*m_pMainFrame, v);
        if (sent == kFrameRefused) {
            StopRefused(m_astrItemsSent.empty()
                            ? std::string()
                            : "The port did not take a frame: these items had been sent to the "
                              "controller: " +
                                  JoinNames(m_astrItemsSent) + "; the others were not written.");
        } else if (!given) {
            m_astrNotGiven.emplace_back(item.name);
        } else if (sent != 0) {
            m_astrUnwritable.emplace_back(item.name);
        } else {
            // The controller holds v now, but it is its value only once it
            // reports it.
            g_ParaCtrl.ForgetProdDataReported(item.k);
            const std::string name(item.name);
            if (std::find(m_astrItemsSent.begin(), m_astrItemsSent.end(), name) ==
                m_astrItemsSent.end())
                m_astrItemsSent.push_back(name);
        }
    }
    if (m_pWindow && m_layout == WriteParaLayout::LayoutParams)
        m_pWindow->SetItemText(m_nItemIndex, ComparedItemText(item, v, equal));
    if (m_nItemIndex == kWriteParaItemCount - 1)
        EndComparePass();
    ++m_nItemIndex;
}

void WritePara::EndComparePass() {
    m_nCycleProgress = m_nMatchCount * 90 / kWriteParaItemCount;
    if (m_nMatchCount == kWriteParaItemCount) {
        SetProgress(kProgressDone);
        m_bItemWriting = 0;
        return;
    }
    SetProgress(m_nCycleProgress);
    if (!m_bItemWriting)
        return;
    // Every item that differs now is one no command can change: sending the
    // others again would not bring them closer.
    const int differing = kWriteParaItemCount - m_nMatchCount;
    if (static_cast<int>(m_astrUnwritable.size() + m_astrNotGiven.size()) != differing)
        return;
    m_bItemWriting = 0;
    std::string text = "Writing stopped.";
    if (!m_astrUnwritable.empty())
        text += " These items differ from the controller but cannot be written: " +
                JoinNames(m_astrUnwritable) + ".";
    if (!m_astrNotGiven.empty())
        text +=
            " These items were not written, as neither the opened file nor the "
            "controller gives their values: " +
            JoinNames(m_astrNotGiven) + ".";
    m_notices.Post(text);
}

void WritePara::StepSave() {
    if (m_nResetStep == ResetIdle)
        return;
    const LocalDateTime now = m_readLocalTime();
    const bool crc = m_bSaveCrc != 0;
    int sent = 0;
    switch (m_nResetStep) {
        case ResetSendTime:
            sent = m_pMainFrame->SendTime(now.hour, now.minute, now.second, crc);
            m_nResetStep = ResetSendDate;
            break;
        case ResetSendDate:
            sent = m_pMainFrame->SendDate(now.year, now.month, now.day, crc);
            m_nResetStep = ResetSaveCommand;
            break;
        case ResetSaveCommand:
            if (crc) {
                sent = m_pMainFrame->SendActionCommand(kSaveActionCode);
            } else {
                BuildShortFrame(m_abySaveFrame.data(), 0x05, 0x01, 0x5F, 0x5F);
                IByteSink* line = m_pMainFrame->TxSink();
                sent = line && line->SendBlock(m_abySaveFrame.data(), m_abySaveFrame.size())
                           ? 0
                           : kFrameRefused;
            }
            m_nResetStep = ResetIdle;
            break;
        default:
            m_nResetStep = ResetIdle;
            break;
    }
    // The controller must not save (or be stamped) half a sequence.
    if (sent != 0) {
        StopRefused(SaveStepsReached());
        return;
    }
    // The date went into words 34..36; the set holds the old stamp.
    if (crc && m_nResetStep == ResetSaveCommand)
        g_ParaCtrl.ForgetWordsReported(kStampFirstWord, kStampWords);
    m_nSaveStepsSent = m_nResetStep == ResetIdle ? 0 : m_nSaveStepsSent + 1;
}

std::string WritePara::SaveStepsReached() const {
    // What each dialect's steps put on the line; in the newer one the time
    // goes with the date.
    static const std::vector<std::string> older{"the time", "the date", "the save command"};
    static const std::vector<std::string> newer{"", "the date and time", "the save command"};
    const std::vector<std::string>& steps = m_bSaveCrc ? newer : older;
    std::vector<std::string> sent, notSent;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        if (steps[i].empty())
            continue;
        (i < m_nSaveStepsSent ? sent : notSent).push_back(steps[i]);
    }
    if (sent.empty())
        return {};
    auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
        return text;
    };
    return "The port did not take a frame: " + join(sent) + (sent.size() > 1 ? " were" : " was") +
           " sent; " + join(notSent) + (notSent.size() > 1 ? " were" : " was") +
           " not, so the controller did not save.";
}
