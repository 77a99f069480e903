#include "link/paraworking.h"

#include <array>

#include "link/para.h"
#include "link/paracatalogue.h"

int DeriveWorkingValues(CPara& set) {
    std::array<bool, kProdDataCount> derived{};
    for (const ParaField& row : ParaWordCatalogue()) {
        if (row.prodIndex < 0 || row.prodIndex >= kProdDataCount)
            continue;
        // Values built by a rule of their own are not read from a file.
        if (row.isPiece || row.scale == ParaScale::Special || row.scale == ParaScale::PrintableChar)
            continue;
        const int field = row.Extract(set.m_wPara[row.word]);
        set.m_anProdData[row.prodIndex] = ParaProdValue(row, field);
        derived[row.prodIndex] = true;
    }
    int unknown = 0;
    for (int k = 0; k < kProdDataCount; ++k) {
        set.m_abProdDataUnknown[k] = derived[k] ? 0 : 1;
        unknown += derived[k] ? 0 : 1;
    }
    return unknown;
}
