#pragma once
// The visual styles a user can pick (commands 205..219) and what each selects.
#include <optional>

constexpr unsigned kAppLookFirst = 205;
constexpr unsigned kAppLookLast = 219;
constexpr unsigned kAppLookDefault = 215;  // Office 2007, blue
constexpr const char* kAppLookKey = "ApplicationLook";

enum class VisualStyle {
    Basic,
    OfficeXP,
    Windows,
    Office2003,
    VS2005,
    VS2008,
    Office2007,
    Windows7
};
enum class Office2007Tone { Blue, Black, Silver, Aqua };

struct AppLookScheme {
    VisualStyle style = VisualStyle::Office2007;
    Office2007Tone tone = Office2007Tone::Blue;  // meaningful for Office2007 only
    bool smartDocking = true;                    // false: docking mode left as it was
    bool windows7Look = false;
    friend bool operator==(const AppLookScheme&, const AppLookScheme&) = default;
};

// Tracks the applied style. Apply mirrors the frame's style command: every id
// is stored as the current look; an id outside the named ones selects Office
// 2007 and keeps the tone it had.
class AppLook {
  public:
    explicit AppLook(unsigned look = kAppLookDefault) { Apply(look); }
    const AppLookScheme& Apply(unsigned look);
    unsigned Current() const { return m_nAppLook; }
    const AppLookScheme& Scheme() const { return m_scheme; }

  private:
    unsigned m_nAppLook = kAppLookDefault;
    AppLookScheme m_scheme;
};
