#pragma once
// Message boxes raised by the core while it handles a tick, a received byte or
// a command. The window shows them once the handler has returned, each as a
// plain box with an OK button, so the timer keeps ticking, repainting and
// polling while one is open, and the state behind a message is always updated
// before the message can be seen.
#include <deque>
#include <string>
#include <utility>

class CNoticeQueue {
  public:
    void Post(std::string text) { m_texts.push_back(std::move(text)); }

    // The oldest message not yet shown; false when none is waiting.
    bool Take(std::string& text) {
        if (m_texts.empty())
            return false;
        text = std::move(m_texts.front());
        m_texts.pop_front();
        return true;
    }

    bool Empty() const { return m_texts.empty(); }

  private:
    std::deque<std::string> m_texts;
};
