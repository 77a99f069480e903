#pragma once
// The Bluetooth module dialog's data and actions. A Bluetooth serial module
// on the COM port takes AT commands on the line the controller protocol uses;
// its answers to a device search come back through the receiver, which fills
// the rows here. The window (IScanBlueDialog) shows the rows in ten edits,
// one "Connect" button each, and the "Scan Bluetooth", "Reset Bluetooth" and
// "OK" buttons, and calls the handlers below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CLinkFrame;

constexpr int kScanRowCount = 10;
constexpr size_t kScanRowMaxText = 38;   // characters of a scan line kept in a row
constexpr size_t kScanEditMaxText = 40;  // characters a row's edit takes

// The module's commands: plain ASCII, no line end.
constexpr std::string_view kBluetoothInquiry = "AT+INQ";
constexpr std::string_view kBluetoothConnect = "AT+CONN=";  // followed by the row digit
constexpr std::string_view kBluetoothReset = "AT+RESET";

class CScanBlue {
  public:
    // Row k holds the last scan line whose row digit was k.
    std::array<std::string, kScanRowCount> m_strDevice;
    // 1 while the dialog is on screen: only then are its controls refreshed.
    uint8_t m_bShown = 0;
    CLinkFrame* m_pOwnerFrame = nullptr;
    std::array<char, 16> m_szCmd{};

    // Set by the dialog window: moves the rows into its edits (and sets the
    // Connect buttons by them).
    std::function<void()> m_onRowsChanged;

    // Stores a finished scan line in its row and refreshes a dialog on screen.
    void StoreRow(int row, const std::string& text);

    // "Scan Bluetooth": the rows of an earlier search are emptied (a device
    // not found again must not stay offered), then the search is sent.
    void OnScanBluetooth();
    // "Reset Bluetooth": sends the reset and empties the rows, on screen at
    // once, so ending the dialog cannot write the old rows back.
    void OnResetBluetooth();
    // Whether row k offers a device to connect to; Connect is disabled otherwise.
    bool CanConnect(int row) const;
    // "Connect" of row k: sends the connect command with the row digit. False
    // (nothing sent) for a row that offers no device; the window then keeps
    // the dialog open.
    bool OnConnectRow(int row);
    // The dialog ends with OK (the OK button, or after a Connect): the edits'
    // texts become the rows.
    void OnBnClickedOk(const std::array<std::string, kScanRowCount>& editTexts);
    // The dialog ends otherwise (Esc, close box): the rows keep their values.
    void OnCancel();

  private:
    void SendModuleCommand(std::string_view command);
    void RowsChanged();
};

// Shows the dialog modally; the window calls the handlers of `dialog` from
// its buttons and returns when the dialog has ended.
class IScanBlueDialog {
  public:
    virtual ~IScanBlueDialog() = default;
    virtual void DoModal(CScanBlue& dialog) = 0;
};
