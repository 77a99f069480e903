#pragma once
// One controller parameter set together with the program's own settings.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// Outcome of reading a parameter file. The caller reports anything but Loaded to the user:
// WrongSize and NotRegular (a FIFO, a device or a folder, refused unread) as
// kParaFileErrorText, Unreadable as a file that could not be opened.
enum class ParaFileLoad { Loaded, WrongSize, NotRegular, Unreadable };
constexpr const char* kParaFileErrorText = "File Error";

constexpr int kParaWordCount = 512;
constexpr int kProdDataCount = 68;
constexpr int kCurveChannelCount = 24;

// Where a word or a working value of the document set came from. What the
// program starts a set with (zeros, the product defaults) is no source: such
// a value is nobody's and must never reach a controller or a file.
enum class ParaSource : uint8_t {
    None,
    File,      // the opened parameter file
    Read,      // a completed "Read" of the controller's set
    Reported,  // the controller's reports, taken when the document was saved
};

class CPara {
  public:
    CPara() { m_abShowCurve.fill(1); }
    virtual ~CPara() = default;

    std::array<uint16_t, kParaWordCount> m_wPara{};
    int m_bCrcLink = 0;
    // Meaningful in g_ParaCtrl only: 1 once a controller has sent frames into
    // it since the program started, so it holds a controller's set and not
    // the initial defaults.
    int m_bFromController = 0;
    std::array<int, kProdDataCount> m_anProdData{};
    int m_nComPort = 0;
    int m_nBaudRate = 0;
    int m_nCtrlCode = 0;
    int m_nModelNum = 0;
    std::array<int, kCurveChannelCount> m_abShowCurve{};
    int m_nCurveOffset = 0;
    float m_fCurveGain = 1.0f;
    float m_fCurveTimeScale = 1.0f;
    int m_nVS1 = 0;
    int m_nVS2 = 0;
    int m_bSettingsValid = 0;
    // Meaningful in g_ParaDoc: where each word and each working value came
    // from. Only values with a source are written to a controller.
    std::array<ParaSource, kParaWordCount> m_aWordSource{};
    std::array<ParaSource, kProdDataCount> m_aProdSource{};
    // Meaningful in g_ParaCtrl only: which words and which working values
    // the controller reported since its port was last opened. Only those are
    // the controller's; the others hold defaults, an earlier controller's
    // values or nothing at all.
    std::bitset<kParaWordCount> m_wordsReported;
    std::array<uint8_t, kProdDataCount> m_abProdDataReported{};

    void MarkWordReported(int word) {
        if (word >= 0 && word < kParaWordCount)
            m_wordsReported.set(static_cast<size_t>(word));
    }
    bool WordReported(int word) const {
        return word >= 0 && word < kParaWordCount &&
               m_wordsReported.test(static_cast<size_t>(word));
    }
    void MarkProdDataReported(int k) {
        if (k >= 0 && k < kProdDataCount)
            m_abProdDataReported[k] = 1;
    }
    bool ProdDataReported(int k) const {
        return k >= 0 && k < kProdDataCount && m_abProdDataReported[k] != 0;
    }
    void ForgetReported() {
        m_wordsReported.reset();
        m_abProdDataReported.fill(0);
    }
    // What the program has just written there: the controller holds it now,
    // but it is the controller's value only once it reports it again.
    void ForgetWordsReported(int first, int count) {
        for (int w = first; w < first + count; ++w)
            if (w >= 0 && w < kParaWordCount)
                m_wordsReported.reset(static_cast<size_t>(w));
    }
    void ForgetProdDataReported(int k) {
        if (k >= 0 && k < kProdDataCount)
            m_abProdDataReported[k] = 0;
    }

    void SetWordSource(int first, int count, ParaSource source) {
        for (int w = first; w < first + count; ++w)
            if (w >= 0 && w < kParaWordCount)
                m_aWordSource[w] = source;
    }
    bool WordGiven(int word) const {
        return word >= 0 && word < kParaWordCount && m_aWordSource[word] != ParaSource::None;
    }
    // Every word of first..first+count-1 has a source.
    bool WordsGiven(int first, int count) const {
        for (int w = first; w < first + count; ++w)
            if (!WordGiven(w))
                return false;
        return true;
    }
    // A new document: nothing it holds came from anywhere.
    void ForgetSources() {
        m_aWordSource.fill(ParaSource::None);
        m_aProdSource.fill(ParaSource::None);
    }
    bool ProdDataGiven(int k) const {
        return k >= 0 && k < kProdDataCount && m_aProdSource[k] != ParaSource::None;
    }

    // The program's starting working values; they are no source, so each
    // one set loses the source it had.
    void SetProductDefaults();
    int IsSettingsValid() const { return m_bSettingsValid; }

    // The parameter file: always written whole (with the CAN block); false when it could not
    // be written, in which case an existing file is left as it was.
    bool SaveParaFile(const std::string& path) const;
    // Reads a short or whole parameter file into m_wPara; any other size, or a file that
    // cannot be read, changes nothing.
    ParaFileLoad LoadParaFile(const std::string& path);

    // The settings file; without a path the one of SettingsFilePath(). Loading returns 0.
    // The saves return false when the file could not be written (the members are set anyway).
    int LoadSettings();
    int LoadSettings(const std::string& path);
    bool SaveComSettings(int port, int baud);
    bool SaveComSettings(const std::string& path, int port, int baud);
    bool SaveCurveSettings() const;
    bool SaveCurveSettings(const std::string& path) const;
};

// The document's set (edited, loaded and saved) and the set as last received
// from the controller.
extern CPara g_ParaDoc;
extern CPara g_ParaCtrl;

// A port has just been opened: whatever is on the line now has reported
// nothing yet, so nothing g_ParaCtrl holds counts as its values.
void ForgetControllerParaReports();

// "<current directory>/kestro.ini".
std::string SettingsFilePath();

// Takes the controller's set into the document's set: the parameter words, the working values
// (all but index 15, which belongs to no dialog item) and the model bytes; nothing else.
// What the controller reported gets `as` for its source, everything else none: a value it
// did not report is not its value. Returns 0.
int CopyParaSet(const CPara& source, CPara& target, ParaSource as);
int CopyParaSet(ParaSource as);  // g_ParaCtrl into g_ParaDoc
