#include "link/paraworking.h"

#include <array>

#include "link/para.h"
#include "link/paracatalogue.h"

namespace {

// The function word: the parameter dialog's "SpeedLimitWay", "MOE", "Weak
// Response" and "Release Throttle" each show a field of it, and each writes
// it whole. No receiver row fills this working value, but a file's word 124
// is exactly it.
constexpr int kFunctionWord = 124;
constexpr int kFunctionWordProd = 66;

}  // namespace

int DeriveWorkingValues(CPara& set) {
    std::array<ParaSource, kProdDataCount> source{};
    for (const ParaField& row : ParaWordCatalogue()) {
        if (row.prodIndex < 0 || row.prodIndex >= kProdDataCount)
            continue;
        // Values built by a rule of their own are not read from a file.
        if (row.isPiece || row.scale == ParaScale::Special || row.scale == ParaScale::PrintableChar)
            continue;
        const int field = row.Extract(set.m_wPara[row.word]);
        set.m_anProdData[row.prodIndex] = ParaProdValue(row, field);
        source[row.prodIndex] = set.m_aWordSource[row.word];
    }
    set.m_anProdData[kFunctionWordProd] = set.m_wPara[kFunctionWord];
    source[kFunctionWordProd] = set.m_aWordSource[kFunctionWord];
    int unknown = 0;
    for (int k = 0; k < kProdDataCount; ++k) {
        set.m_aProdSource[k] = source[k];
        unknown += source[k] == ParaSource::None ? 1 : 0;
    }
    return unknown;
}
