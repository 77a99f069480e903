/*
 * Remembers, one bit per parameter word, which words have arrived, and holds the table from block
 * id to first word address.
 */
#include "link/liveimage.h"

#include <bitset>

namespace {
std::bitset<kLiveImageWords> g_wordsReceived;  // reset with the process state
}

bool WordReceived(int word) {
    // The range test must come first, since bitset::test throws on a position outside the set;
    // such a word counts as not received.
    return word >= 0 && word < kLiveImageWords && g_wordsReceived.test(static_cast<size_t>(word));
}

void MarkWordReceived(int word) {
    if (word >= 0 && word < kLiveImageWords)
        g_wordsReceived.set(static_cast<size_t>(word));
}

void ForgetReceivedWords() {
    g_wordsReceived.reset();
}

const std::array<uint8_t, kAddressedBlockCount> BlockAddrTable = {
    226, 232, 238, 0,   6,   12,  18,   //
    226, 232, 238, 24,  30,  36,  42,   //
    226, 232, 238, 48,  93,  99,  105,  //
    226, 232, 238, 124, 130, 136, 142,  //
    226, 232, 238, 148, 154, 160, 166,  //
    226, 232, 238, 172, 178, 184, 190,  //
    226, 232, 238, 196, 202, 208,       //
    226, 232, 238, 214, 220, 244, 250,
};
