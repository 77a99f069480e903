#pragma once
// Data of the Bluetooth module dialog: the rows of devices the module found.
// The receiver fills the rows from the module's scan answers; the dialog
// window shows them and sends the module's commands.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CLinkFrame;

constexpr int kScanRowCount = 10;
constexpr size_t kScanRowMaxText = 38;  // characters of a scan line kept in a row

class CScanBlue {
public:
    // Row k holds the last scan line whose row digit was k.
    std::array<std::string, kScanRowCount> m_strDevice;
    // 1 while the dialog is on screen: only then are its controls refreshed.
    uint8_t m_bShown = 0;
    CLinkFrame* m_pOwnerFrame = nullptr;
    std::array<char, 16> m_szCmd{};

    // Set by the dialog window: moves the rows into its edits.
    std::function<void()> m_onRowsChanged;

    // Stores a finished scan line in its row and refreshes a dialog on screen.
    void StoreRow(int row, const std::string& text);
};
