#include "link/para.h"

namespace {

// Words past this belong to no block the controller sends.
constexpr int kCopiedWordCount = 500;
// Filled by the receiver but no item of the parameter dialog; the document keeps its own.
constexpr int kReceiverOnlyProdIndex = 15;

}  // namespace

int CopyParaSet(const CPara& source, CPara& target) {
    for (int w = 0; w < kCopiedWordCount; ++w) target.m_wPara[w] = source.m_wPara[w];
    for (int i = 0; i < kProdDataCount; ++i) {
        if (i != kReceiverOnlyProdIndex) {
            target.m_anProdData[i] = source.m_anProdData[i];
            // A value the controller never reported is not its value.
            target.m_abProdDataUnknown[i] = source.ProdDataReported(i) ? 0 : 1;
        }
    }
    target.m_nCtrlCode = source.m_nCtrlCode;
    target.m_nModelNum = source.m_nModelNum;
    return 0;
}

void ForgetControllerParaReports() {
    g_ParaCtrl.ForgetReported();
}

int CopyParaSet() {
    return CopyParaSet(g_ParaCtrl, g_ParaDoc);
}
