/*
 * Turns the view's controller state into the text, colour and rectangle of three status lines. The
 * frame line is built first, because the product number line takes over its final colour. The
 * status line ignores that colour and chooses its own from the fault flag and the low-voltage bit.
 */
#include "app/statuslines.h"

#include <cstdio>

#include "app/gbktext.h"
#include "app/kestroview.h"

namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

// Status word bits the lines look at.
constexpr int kWord3AutoLearn = 0x0020;
constexpr int kWord3Running = 0x2000;
constexpr int kWord4LowVoltageControl = 0x0020;
constexpr int kWord6FlashNoCopy = 0x0002;

constexpr const char* kLowVoltageControl =
    "\xE4\xBD\x8E\xE5\x8E\x8B\xE6\x8E\xA7\xE5\x88\xB6";  // 低压控制

// Output is cut to 159 bytes plus the terminator, so strings of open length are appended to the
// result instead of being passed in.
std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

StatusLineText FrameLine(const CKestroView& view) {
    const int word3 = view.m_ctrl.m_anStatus[3];
    std::string text =
        (word3 & kWord3AutoLearn)
            ? Format("Received Frame%d [AutoLearn PhaseOffset%d] Code%d ",
                     view.m_ctrl.m_nRxFrameCount, view.m_ctrl.m_nPhaseOffset, view.m_ctrl.m_nCode)
            : Format("Received Frame%d Code%d ", view.m_ctrl.m_nRxFrameCount, view.m_ctrl.m_nCode);
    Rgb colour = view.m_ctrl.m_nAccessState == ACCESS_SAVE_PERMITTED ? kBlue : kRed;
    // Each prefix goes in front of the text built so far, so with both the running and the flash
    // bit set the line starts "FLASH No CopyProfessionalRunningReceived Frame".
    if (word3 & kWord3Running)
        text = "Running" + text;
    text += AccessStateText(view.m_ctrl.m_nAccessState);
    text = "Professional" + text;
    if (view.m_ctrl.m_anStatus[6] & kWord6FlashNoCopy) {
        text = "FLASH No Copy" + text;
        // Overrides the blue of a permitted save, and turns the product number line red as well.
        colour = kRed;
    }
    return {{20, 450, 600, 490}, text, colour};
}

}  // namespace

const char* AccessStateText(int accessState) {
    switch (accessState) {
        case ACCESS_SAVE_FORBIDDEN:
            return "Save Forbidden";
        case ACCESS_PASSWORD:
            return "Password Protected";
        case ACCESS_SAVE_PERMITTED:
            return "Save permitted";
        default:
            return "No Access";
    }
}

StatusLines BuildStatusLines(const CKestroView& view) {
    StatusLines lines;
    lines.frame = FrameLine(view);

    lines.productNumber = {{20, 490, 1000, 510},
                           Format("%d ", view.m_nStatusLineNumber) + view.m_strProductNumberPrev +
                               ":" + view.m_ctrl.m_strProductNumberShown,
                           lines.frame.colour};

    const bool lowVoltage = (view.m_ctrl.m_anStatus[4] & kWord4LowVoltageControl) != 0;
    if (view.m_ctrl.m_bFault || lowVoltage) {
        lines.status.colour = kRed;
        // A fault takes precedence: when both conditions hold, the controller's own status text is
        // shown and the low-voltage notice is not.
        lines.status.text = view.m_ctrl.m_bFault ? view.m_ctrl.m_strStatus : kLowVoltageControl;
    } else {
        lines.status.colour = kBlue;
        lines.status.text = view.m_ctrl.m_strStatus;
    }
    // Sized by the text that is drawn, so the low-voltage notice shows even
    // when the controller has sent no status text.
    lines.status.rect = {20, 470, 20 + TextSpanPixels(lines.status.text), 490};
    return lines;
}
