#pragma once
// The status bar's panes as the core writes them; the window implements it.
#include <map>
#include <optional>
#include <string>

constexpr int kStatusPaneMessage = 120;  // "Message"
constexpr int kStatusPaneCode = 121;     // "Code"

class IStatusBar {
  public:
    virtual ~IStatusBar() = default;
    // Replaces the text of pane 120 or 121; any other id is ignored.
    virtual void SetPaneText(int paneId, const std::string& text) = 0;
    // Shows a note for the user in a pane. The refresh writes the panes'
    // regular texts every cycle; a note stays over them until the regular
    // text changes, so it can be read. Without that distinction a note is
    // simply the pane's text.
    virtual void ShowNote(int paneId, const std::string& text) { SetPaneText(paneId, text); }
};

// What a pane shows when regular texts and notes arrive: a window keeps one
// of these and writes the pane only when Regular() or Note() returns a text.
class CStatusPaneTexts {
  public:
    std::optional<std::string> Regular(int paneId, const std::string& text) {
        Pane& pane = m_panes[paneId];
        // A note stays until the regular text moves on from what it was when
        // the note came (or, before any regular text, from the first one).
        const bool keepNote = pane.noteShown && (!pane.regular || *pane.regular == text);
        pane.regular = text;
        if (keepNote)
            return std::nullopt;
        pane.noteShown = false;
        return text;
    }
    std::string Note(int paneId, const std::string& text) {
        m_panes[paneId].noteShown = true;
        return text;
    }

  private:
    struct Pane {
        std::optional<std::string> regular;
        bool noteShown = false;
    };
    std::map<int, Pane> m_panes;
};
