#pragma once
// The controller state's members by name. The parameter word catalogue and
// the older dialect's frame layouts name where a decoded field goes as text
// ("m_nKi", "m_anStatus", "m_strRatedVol"); both decoders resolve those
// names here, once, and write every field through one routine.
#include <string>
#include <string_view>
#include <vector>

#include "link/paracatalogue.h"

class CControllerState;

// Writes a value into a member, converted to the member's type (integers
// truncated toward zero). `index` picks the element of an array member; an
// index outside the array writes nothing.
using StateSetter = void (*)(CControllerState& state, int index, double value);
using StateGetter = double (*)(const CControllerState& state, int index);
using StateText = std::string CControllerState::*;

// Null when no member has that name.
StateSetter FindStateSetter(std::string_view name);
StateGetter FindStateGetter(std::string_view name);

// Where the controller state keeps what the controller reported into a
// member (an element of an array member, or -1 for a whole member): one
// slot per member element, shared by every name of the member
// ("m_nIsmincoeff1000", 2 is "m_anIsmincoeff", 2). -1 for a name no member
// has, or an index beyond any array's.
constexpr int kReportSlotsPerMember = 32;
int ReportSlot(std::string_view name, int index);
int ReportSlotCount();
StateText FindStateText(std::string_view name);

// Where one decoded field goes: a value member (or element), a text member
// with its printf format, and a working value of the controller's set.
struct FieldSink {
    StateSetter set = nullptr;  // null: no value member
    StateGetter get = nullptr;
    int index = -1;
    // Where the value is kept as the controller's report; -1: it is not
    // (a value that did not come from the controller, such as a file's).
    int slot = -1;
    StateText text = nullptr;  // null: no text
    std::string_view textFormat;
    int prodIndex = -1;  // m_anProdData index of g_ParaCtrl, -1 none
    ParaProdRule prodRule = ParaProdRule::AsTarget;
};

// Resolves a row's names into a sink; a name that matches no member is
// appended to `unresolved` and that part of the sink stays empty.
FieldSink BindFieldSink(std::string_view target, int index, std::string_view text,
                        std::string_view textFormat, int prodIndex, ParaProdRule prodRule,
                        std::vector<std::string>& unresolved);

// Writes a field: `value` to the member, `textValue` through the text's
// format, and the working value as the sink's rule says (`field` is the
// field as received, before scaling). A sink with a slot keeps the value as
// reported by the controller.
void WriteDecodedField(CControllerState& state, const FieldSink& sink, int field, double value,
                       double textValue);

// Writes a member as a decoder's own rule decodes it from the controller's
// frames, and keeps it as reported. A name no member has writes nothing.
void WriteReportedValue(CControllerState& state, std::string_view name, int index, double value);
