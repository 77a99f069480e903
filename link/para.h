#pragma once
// One controller parameter set together with the program's own settings.
#include <array>
#include <cstdint>
#include <string>

constexpr int kParaWordCount = 512;
constexpr int kProdDataCount = 68;
constexpr int kCurveChannelCount = 24;

class CPara {
public:
    CPara() { m_abShowCurve.fill(1); }
    virtual ~CPara() = default;

    std::array<uint16_t, kParaWordCount> m_wPara{};
    int m_bCrcLink = 0;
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

    void SetProductDefaults();
    int IsSettingsValid() const { return m_bSettingsValid; }
};

// The document's set (edited, loaded and saved) and the set as last received
// from the controller.
extern CPara g_ParaDoc;
extern CPara g_ParaCtrl;
