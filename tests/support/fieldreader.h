#pragma once
// A fresh program's main frame and view fed controller frames, and the fields
// a case reads back from them joined into one line, so a table row states
// what it expects as text.
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#include "support/decodefixture.h"

namespace fieldreader {

struct Rig : private FreshProcessState {
    CMainFrame frame;
    CKestroView view{frame};

    void Feed(const Bytes& bytes) {
        for (uint8_t b : bytes) ASSERT_EQ(view.OnRxByte(b, 3), 0);
    }
};

// Characters are bytes of the controller: shown as their unsigned value.
template <typename T>
void Put(std::ostringstream& out, const T& value) {
    if constexpr (std::is_same_v<T, char> || std::is_same_v<T, uint8_t>)
        out << static_cast<int>(static_cast<uint8_t>(value));
    else
        out << value;
}

template <typename... T>
std::string Fields(const T&... values) {
    std::ostringstream out;
    ((Put(out, values), out << ' '), ...);
    std::string s = out.str();
    s.pop_back();
    return s;
}

inline int Prod(int k) {
    return g_ParaCtrl.m_anProdData[k];
}

// The sample a recorder channel holds at the current position.
inline int Channel(const CControllerState& s, int channel) {
    return s.HistorySample(channel, s.m_nHistPos);
}

// The first word of each block the controller's cycle carries.
inline constexpr int kBlockStarts[] = {0,   6,   12,  18,  24,  30,  36,  42,  48,  93,  99,  105,
                                       124, 130, 136, 142, 148, 154, 160, 166, 172, 178, 184, 190,
                                       196, 202, 208, 214, 220, 226, 232, 238, 244, 250};

inline int IdOf(int address) {
    for (int id = 0; id < kAddressedBlockCount; ++id)
        if (BlockAddrTable[id] == address)
            return id;
    ADD_FAILURE() << "no block at " << address;
    return 127;
}

// A block carrying `value` at `word` and zero in its other words.
inline Bytes Carrying(int word, uint16_t value) {
    int start = -1;
    for (int a : kBlockStarts)
        if (a <= word && word < a + 6)
            start = a;
    EXPECT_GE(start, 0) << word;
    std::array<uint16_t, 6> words{};
    words[static_cast<size_t>(word - start)] = value;
    return MakeCrcFrame(IdOf(start), words);
}

// A block whose six words all hold `value`.
inline Bytes Filled(int start, uint16_t value) {
    std::array<uint16_t, 6> words;
    words.fill(value);
    return MakeCrcFrame(IdOf(start), words);
}

// An older-dialect frame of `type` with `value` in byte `n` (one byte) or in
// bytes n, n + 1 (high byte first), the other bytes zero.
inline Bytes Legacy(int type, int n, int bytes, int value) {
    std::array<uint8_t, 12> data{};
    if (bytes == 2) {
        data[static_cast<size_t>(n - 2)] = static_cast<uint8_t>(value >> 8);
        data[static_cast<size_t>(n - 1)] = static_cast<uint8_t>(value);
    } else {
        data[static_cast<size_t>(n - 2)] = static_cast<uint8_t>(value);
    }
    return MakeLegacyFrame(type, data);
}

using Reader = std::function<std::string(const CControllerState&, const CMainFrame&)>;

}  // namespace fieldreader

// Reads fields of the view's state `s` (and the main frame `f`) as one line.
#define READ(...)                                        \
    [](const CControllerState& s, const CMainFrame& f) { \
        (void)s;                                         \
        (void)f;                                         \
        return ::fieldreader::Fields(__VA_ARGS__);       \
    }
