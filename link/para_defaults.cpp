/*
 * Writes a fixed table of index and value pairs into a CPara's m_anProdData and resets
 * m_aProdSource at the same indexes; index 11, for example, is not in the table, so both its value
 * and its source stay.
 */
#include "link/para.h"

namespace {

struct ProdDefault {
    int index;
    int value;
};

// Working values a fresh set starts from; entries not listed keep their value.
constexpr ProdDefault kProductDefaults[] = {
    {0, 0},    {1, 0},    {2, 0},    {3, 0},    {4, 0},    {5, 0},    {6, 0},
    {7, 0},    {8, 0},    {9, 0},    {10, 0},   {18, 0},   {20, 160}, {21, 140},
    {22, 100}, {23, 80},  {24, 92},  {25, 92},  {26, 0},   {27, 0},   {31, 400},
    {32, 300}, {33, 224}, {34, 168}, {35, 134}, {36, 110}, {37, 110}, {38, 110},
    {39, 110}, {40, 110}, {41, 60},  {42, 30},  {43, 30},  {44, 30},  {45, 30},
    {46, 30},  {47, 30},  {48, 30},  {49, 30},  {50, 50},  {51, 0},   {52, 0},
};

}  // namespace

void CPara::SetProductDefaults() {
    for (const auto& d : kProductDefaults) {
        m_anProdData[d.index] = d.value;
        // Reset with the value, so a source noted earlier does not outlive it.
        m_aProdSource[d.index] = ParaSource::None;
    }
}
