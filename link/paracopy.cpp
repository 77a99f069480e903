#include "link/para.h"

namespace {

// Words past this belong to no block the controller sends.
constexpr int kCopiedWordCount = 500;
// Filled by the receiver but no item of the parameter dialog; the document keeps its own.
constexpr int kReceiverOnlyProdIndex = 15;

}  // namespace

int CopyParaSet(const CPara& source, CPara& target, ParaSource as) {
    for (int w = 0; w < kCopiedWordCount; ++w) {
        target.m_wPara[w] = source.m_wPara[w];
        target.m_aWordSource[w] = source.WordReported(w) ? as : ParaSource::None;
    }
    for (int i = 0; i < kProdDataCount; ++i) {
        if (i != kReceiverOnlyProdIndex) {
            target.m_anProdData[i] = source.m_anProdData[i];
            target.m_aProdSource[i] = source.ProdDataReported(i) ? as : ParaSource::None;
        }
    }
    target.m_nCtrlCode = source.m_nCtrlCode;
    target.m_nModelNum = source.m_nModelNum;
    return 0;
}

void ForgetControllerParaReports() {
    g_ParaCtrl.ForgetReported();
}

int CopyParaSet(ParaSource as) {
    return CopyParaSet(g_ParaCtrl, g_ParaDoc, as);
}
