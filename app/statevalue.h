#pragma once
// One value of the controller state, named for the tables that show and set
// settings: a member of CControllerState (an element of it for the
// coefficient arrays), read and written as a number whatever its type. The
// name is the member's own, as the word catalogue names its targets.
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "link/ctrlstate.h"

class StateValue {
  public:
    using CoeffArray = std::array<int, kCoeffPointSlots>;
    using Member =
        std::variant<int CControllerState::*, double CControllerState::*, float CControllerState::*,
                     uint16_t CControllerState::*, uint8_t CControllerState::*,
                     char CControllerState::*, CoeffArray CControllerState::*>;

    constexpr StateValue() = default;
    constexpr StateValue(Member member, std::string_view name, int index = -1)
        : m_member(member), m_name(name), m_index(index) {}

    double Get(const CControllerState& state) const {
        return std::visit(
            [&](auto member) -> double {
                const auto& field = state.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, CoeffArray>)
                    return m_index >= 0 && m_index < kCoeffPointSlots ? field[m_index] : 0;
                else
                    return static_cast<double>(field);
            },
            m_member);
    }

    // Stores a number in the member, converted to its type.
    void Set(CControllerState& state, double value) const {
        std::visit(
            [&](auto member) {
                auto& field = state.*member;
                using Field = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, CoeffArray>) {
                    if (m_index >= 0 && m_index < kCoeffPointSlots)
                        field[m_index] = static_cast<int>(value);
                } else {
                    field = static_cast<Field>(value);
                }
            },
            m_member);
    }

    std::string_view Name() const { return m_name; }
    int Index() const { return m_index; }
    bool IsSet() const { return !m_name.empty(); }
    // Two names for the same member element.
    bool operator==(const StateValue& other) const {
        return m_name == other.m_name && m_index == other.m_index;
    }

  private:
    Member m_member{};
    std::string_view m_name;
    int m_index = -1;
};

// A member of the controller state as a StateValue: STATE(m_nLowcurr),
// STATE_AT(m_anNrpm, 3).
#define STATE(m) StateValue(&CControllerState::m, #m)
#define STATE_AT(m, i) StateValue(&CControllerState::m, #m, (i))
