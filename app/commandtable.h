#pragma once
// The core's ribbon commands by command id. Each command area registers its
// handlers here once, when the view is built; the program binds every id found
// here to its ribbon control (a control no handler binds stays disabled), and
// tests issue commands through Run() as a click would.
#include <functional>
#include <map>

class CCommandTable {
  public:
    using Handler = std::function<void()>;

    // A command id is bound once: the framework dispatches to the first
    // binding, so a second one for the same id is dropped and reported.
    bool Add(int id, Handler handler) { return m_handlers.emplace(id, std::move(handler)).second; }
    bool Has(int id) const { return m_handlers.count(id) != 0; }
    // Runs the command; false when nothing binds the id.
    bool Run(int id) const {
        const auto it = m_handlers.find(id);
        if (it == m_handlers.end())
            return false;
        it->second();
        return true;
    }
    const std::map<int, Handler>& All() const { return m_handlers; }

  private:
    std::map<int, Handler> m_handlers;
};
