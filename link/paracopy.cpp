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
            target.m_abProdDataUnknown[i] = 0;
        }
    }
    target.m_nCtrlCode = source.m_nCtrlCode;
    target.m_nModelNum = source.m_nModelNum;
    return 0;
}

int CopyParaSet() {
    return CopyParaSet(g_ParaCtrl, g_ParaDoc);
}
