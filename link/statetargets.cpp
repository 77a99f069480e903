/*
 * Turns the textual names of controller state members into code that reads and writes them. Two
 * static tables, one for numeric members and one for text members, are searched by name.
 * BindFieldSink() does that search once and keeps the result in a sink, which WriteDecodedField()
 * then uses for each decoded value without looking names up again; WriteReportedValue() does the
 * search on each call. Both write a member first, read it back, and note the result in the state
 * under a slot number derived from the member's row in the table. Some targets live in the global
 * g_ParaCtrl rather than in the state passed in.
 */
#include "link/statetargets.h"

#include <iterator>
#include <type_traits>

#include "link/ctrlstate.h"
#include "link/linkframe.h"
#include "link/livetext.h"
#include "link/para.h"

namespace {

// One row of the name table. The accessors are lambdas without captures, so a row holds no state
// of its own, and the names are string literals, so their views stay valid for the whole run.
struct TargetBinding {
    std::string_view name;
    StateSetter set;
    StateGetter get;
    // The member the name stands for: the coefficient points' names are
    // elements of one array, and a report of either name is the same report.
    std::string_view member;
};

// Stores a double in a member of whatever arithmetic type it has. Integers go through long long
// because converting a negative double straight to an unsigned type is undefined; this way -1
// becomes 65535 in a 16-bit unsigned member. Fractions are cut toward zero, so 3.9 is stored as 3.
// The value itself must fit a long long.
template <typename T>
void Assign(T& target, double value) {
    if constexpr (std::is_floating_point_v<T>)
        target = static_cast<T>(value);
    else
        target = static_cast<T>(static_cast<long long>(value));
}

// An index outside the array, -1 included, drops the write without a sign to the caller.
template <typename Array>
void AssignAt(Array& array, int index, double value) {
    if (index >= 0 && index < static_cast<int>(std::size(array)))
        Assign(array[index], value);
}

// Returns 0 for an index outside the array, which a caller cannot tell from a stored 0.
template <typename Array>
double ValueAt(const Array& array, int index) {
    if (index >= 0 && index < static_cast<int>(std::size(array)))
        return static_cast<double>(array[index]);
    return 0;
}

// clang-format off
#define MEMBER(m) {#m, [](CControllerState& v, int, double x) { Assign(v.m, x); }, \
    [](const CControllerState& v, int) { return static_cast<double>(v.m); }, #m}
// An array under its own name; the row's index argument picks the element.
#define ELEMENT(m) ELEMENT_OF(m, m)
// Gives an array a second name. The index still comes from the caller, not from the name, and the
// member text is the array's, which is how ReportSlot() recognises rows that mean the same
// storage.
#define ELEMENT_OF(name, m) {#name, [](CControllerState& v, int i, double x) { AssignAt(v.m, i, x); }, \
    [](const CControllerState& v, int i) { return ValueAt(v.m, i); }, #m}
// Reaches into the m_link part of the state, while the name in the table stays the bare member
// name.
#define FRAME_MEMBER(m) {#m, [](CControllerState& v, int, double x) { Assign(v.m_link.m, x); }, \
    [](const CControllerState& v, int) { return static_cast<double>(v.m_link.m); }, #m}
// Ignores the state argument and works on g_ParaCtrl, so a write through one state object is seen
// through all of them.
#define SET_MEMBER(m) {#m, [](CControllerState&, int, double x) { Assign(g_ParaCtrl.m, x); }, \
    [](const CControllerState&, int) { return static_cast<double>(g_ParaCtrl.m); }, #m}
// clang-format on

// Target names, as text, to the members they name.
const TargetBinding kTargets[] = {
    ELEMENT(m_anBytes93),
    ELEMENT(m_anIsmincoeff),
    ELEMENT(m_anNrpm),
    ELEMENT(m_anProductDate),
    ELEMENT(m_anProductTime),
    ELEMENT(m_anStatus),
    ELEMENT(m_anWords220),
    MEMBER(m_bModelB),
    MEMBER(m_byCombothrottlealarm),
    MEMBER(m_byCtrlCode),
    MEMBER(m_byCtrlVersion),
    MEMBER(m_byCtrlVersion2),
    MEMBER(m_byModelnum),
    MEMBER(m_dCputempProtect),
    MEMBER(m_dCputempRestore),
    MEMBER(m_dLowvolProtect),
    MEMBER(m_dLowvolRestore),
    MEMBER(m_dMaxlinecurr),
    MEMBER(m_dMaxphasecurr),
    MEMBER(m_dMaxweakangle),
    MEMBER(m_dMotorovertempProtect),
    MEMBER(m_dMotorovertempRestore),
    MEMBER(m_dLd),
    MEMBER(m_dLq),
    MEMBER(m_dOvervolRestore),
    MEMBER(m_fBrakeVoltage),
    MEMBER(m_fLinevol),
    MEMBER(m_fMaxIs),
    MEMBER(m_fThrottleVoltage),
    MEMBER(m_nAcc),
    MEMBER(m_nAccessState),
    MEMBER(m_nBackspeed),
    MEMBER(m_nBmqhall),
    MEMBER(m_nBmsth2),
    MEMBER(m_nBmsthlmt2),
    MEMBER(m_nBmstl),
    MEMBER(m_nBmstllmt),
    MEMBER(m_nCanbaud),
    MEMBER(m_nCancomm),
    MEMBER(m_nChargeProtect),
    MEMBER(m_nCode),
    MEMBER(m_nCombobatsel),
    MEMBER(m_nCombocurrlmtway),
    MEMBER(m_nControllerTemp),
    MEMBER(m_nCurrfd),
    MEMBER(m_nEcocurr),
    MEMBER(m_nEditalarmdelay),
    MEMBER(m_nEditblocktime),
    MEMBER(m_nEditboostreleasetime),
    MEMBER(m_nEditboosttime),
    MEMBER(m_nEditcurvetime1),
    MEMBER(m_nEditcustomlinecurr),
    MEMBER(m_nEditcustomphasecurr),
    MEMBER(m_nEditexchangephaseline),
    MEMBER(m_nEditexitfollowspeed),
    MEMBER(m_nEditfunc1),
    MEMBER(m_nEditfunc6),
    MEMBER(m_nEditisinopenstart),
    MEMBER(m_nEditlearnthrottle),
    MEMBER(m_nEditlearnvqh),
    MEMBER(m_nEditlearnvql),
    MEMBER(m_nEditlowspeedcap),
    MEMBER(m_nEditmaxparkdd),
    MEMBER(m_nEditmidspeedcap),
    MEMBER(m_nEditmidspeedcapcoeff),
    MEMBER(m_nEditnocancnt),
    MEMBER(m_nEditonelinecurrcoeff),
    MEMBER(m_nEditonelinehead),
    MEMBER(m_nEditonelinepcnt),
    MEMBER(m_nEditonelinepulse),
    MEMBER(m_nEditonelinesec0),
    MEMBER(m_nEditonelinesec1),
    MEMBER(m_nEditonelinesec2),
    MEMBER(m_nEditonelinesec3),
    MEMBER(m_nEditonelinesec4),
    MEMBER(m_nEditonelinesec5),
    MEMBER(m_nEditonelinesec6),
    MEMBER(m_nEditonelinesec7),
    MEMBER(m_nEditparkcoeff),
    MEMBER(m_nEditparktime),
    MEMBER(m_nEditreisinacc),
    MEMBER(m_nEditrelaytime),
    MEMBER(m_nEditreversetotal),
    MEMBER(m_nEditselvoltageratio),
    MEMBER(m_nEditspeednumlh),
    MEMBER(m_nEditstage1current),
    MEMBER(m_nEditstage1soc),
    MEMBER(m_nEditstage2soc),
    MEMBER(m_nEditthrottlesurgeprotect),
    MEMBER(m_nEdittorquecoeff),
    MEMBER(m_nEditvolthrottle2),
    MEMBER(m_nEditvolthrottle3),
    MEMBER(m_nEditvolthrottle4),
    MEMBER(m_nEditvthrottle0),
    MEMBER(m_nEditvthrottle1),
    MEMBER(m_nEdityjalarm),
    MEMBER(m_nFaif),
    MEMBER(m_nFdpulse),
    MEMBER(m_nFrgearratio),
    MEMBER(m_nGear1),
    MEMBER(m_nGear2),
    MEMBER(m_nInres),
    MEMBER(m_nKi),
    MEMBER(m_nKp),
    MEMBER(m_nLargeloadOvertime),
    MEMBER(m_nLargeloadRatio),
    MEMBER(m_nLd),
    MEMBER(m_nLockedCurrrate),
    MEMBER(m_nLockedOvertime),
    MEMBER(m_nLoop),
    MEMBER(m_nLowcurr),
    MEMBER(m_nLowgear),
    MEMBER(m_nLowphase),
    MEMBER(m_nLowspeed),
    MEMBER(m_nLq),
    MEMBER(m_nMaxbackcurr),
    MEMBER(m_nMaxki),
    MEMBER(m_nMaxkp),
    MEMBER(m_nMaxpower),
    MEMBER(m_nMaxrpm),
    MEMBER(m_nMidcurr),
    MEMBER(m_nMidki),
    MEMBER(m_nMidkp),
    MEMBER(m_nMidphase),
    MEMBER(m_nMidspeed),
    MEMBER(m_nMinweakrpm),
    MEMBER(m_nModelCode),
    MEMBER(m_nModelCurrent),
    MEMBER(m_nModelNumber),
    MEMBER(m_nModelRevision),
    MEMBER(m_nMorse),
    MEMBER(m_nMotorTemp),
    MEMBER(m_nMotortempEn),
    MEMBER(m_nN485prot),
    MEMBER(m_nOlcidle),
    MEMBER(m_nOlcp),
    MEMBER(m_nPara101Hi),
    MEMBER(m_nPara101Lo),
    MEMBER(m_nPara103),
    MEMBER(m_nPara103b),
    MEMBER(m_nPara11),
    MEMBER(m_nPara190HiLow),
    MEMBER(m_nPara190High),
    MEMBER(m_nPara202Low),
    MEMBER(m_nPara205Hi),
    MEMBER(m_nPara246Hi),
    MEMBER(m_nPara247Hi),
    MEMBER(m_nPara247Lo),
    MEMBER(m_nPara26),
    MEMBER(m_nPara6Low),
    MEMBER(m_nPara99),
    MEMBER(m_nPark),
    MEMBER(m_nPhaseOffset),
    MEMBER(m_nPolePairs),
    MEMBER(m_nPos),
    MEMBER(m_nPulsenum),
    MEMBER(m_nRatation),
    MEMBER(m_nReleasept),
    MEMBER(m_nRepair),
    MEMBER(m_nRpm),
    MEMBER(m_nSlowdown1),
    MEMBER(m_nSpeed),
    MEMBER(m_nSpeedAnalog),
    MEMBER(m_nSpeedlimitrpm),
    MEMBER(m_nSpeedlmt),
    MEMBER(m_nSpnum),
    MEMBER(m_nSptyp),
    MEMBER(m_nStartki),
    MEMBER(m_nStartkp),
    MEMBER(m_nStopEnable),
    MEMBER(m_nStopbackcurr),
    MEMBER(m_nTempcoeff3),
    MEMBER(m_nThrottleHigh),
    MEMBER(m_nThrottleLow),
    MEMBER(m_nVectorstartrpm),
    MEMBER(m_nVoltage),
    MEMBER(m_nZeroPhaseA),
    MEMBER(m_nZeroPhaseC),
    MEMBER(m_wAnalogmeter1),
    MEMBER(m_wComboboostpin2),
    MEMBER(m_wCombochgpin),
    MEMBER(m_wCombofwpin),
    MEMBER(m_wEditprechargeen),
    MEMBER(m_wPcen),
    // The 18 points of each coefficient curve are entries 1..18 of one array.
    ELEMENT_OF(m_nN500rpm, m_anNrpm),
    ELEMENT_OF(m_nN1000rpm, m_anNrpm),
    ELEMENT_OF(m_nN1500rpm, m_anNrpm),
    ELEMENT_OF(m_nN2000rpm, m_anNrpm),
    ELEMENT_OF(m_nN2500rpm, m_anNrpm),
    ELEMENT_OF(m_nN3000rpm, m_anNrpm),
    ELEMENT_OF(m_nN3500rpm, m_anNrpm),
    ELEMENT_OF(m_nN4000rpm, m_anNrpm),
    ELEMENT_OF(m_nN4500rpm, m_anNrpm),
    ELEMENT_OF(m_nN5000rpm, m_anNrpm),
    ELEMENT_OF(m_nN5500rpm, m_anNrpm),
    ELEMENT_OF(m_nN6000rpm, m_anNrpm),
    ELEMENT_OF(m_nN6500rpm, m_anNrpm),
    ELEMENT_OF(m_nN7000rpm, m_anNrpm),
    ELEMENT_OF(m_nN7500rpm, m_anNrpm),
    ELEMENT_OF(m_nN8000rpm, m_anNrpm),
    ELEMENT_OF(m_nN8500rpm, m_anNrpm),
    ELEMENT_OF(m_nN9000rpm, m_anNrpm),
    ELEMENT_OF(m_nIsmincoeff500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff1000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff1500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff2000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff2500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff3000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff3500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff4000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff4500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff5000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff5500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff6000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff6500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff7000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff7500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff8000, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff8500, m_anIsmincoeff),
    ELEMENT_OF(m_nIsmincoeff9000, m_anIsmincoeff),
    FRAME_MEMBER(m_nCtrlFamily),
    SET_MEMBER(m_nCtrlCode),
    SET_MEMBER(m_nModelNum),
};

// Text members a row can write beside its value.
struct TextBinding {
    std::string_view name;
    // A pointer to a member, not to a string: it needs a state object to be applied to, as in
    // state.*sink.text.
    StateText member;
};
// The name and the member pointer come from the same token, so they cannot drift apart.
#define TEXT(m) \
    { #m, &CControllerState::m }
const TextBinding kTexts[] = {
    TEXT(m_strFocTemp),        TEXT(m_strLowcurr),  TEXT(m_strLowphase), TEXT(m_strLowvolProtect),
    TEXT(m_strMaxlinecurr),    TEXT(m_strMaxpower), TEXT(m_strMidcurr),  TEXT(m_strMidphase),
    TEXT(m_strOvervolProtect), TEXT(m_strRatedVol), TEXT(m_strRunTime),
};

#undef MEMBER
#undef ELEMENT
#undef ELEMENT_OF
#undef FRAME_MEMBER
#undef SET_MEMBER
#undef TEXT

// Exact, case-sensitive search from the top of the table. The result points into kTargets itself,
// which lets ReportSlot() work out the row number by subtraction.
const TargetBinding* FindBinding(std::string_view name) {
    for (const TargetBinding& b : kTargets)
        if (b.name == name)
            return &b;
    return nullptr;
}

}  // namespace

// Null for an unknown name, so test the result before calling it.
StateSetter FindStateSetter(std::string_view name) {
    const TargetBinding* b = FindBinding(name);
    return b ? b->set : nullptr;
}

StateGetter FindStateGetter(std::string_view name) {
    const TargetBinding* b = FindBinding(name);
    return b ? b->get : nullptr;
}

// Upper bound for slot numbers: ReportSlot() stays below this value. Rows that are second names of
// an array are counted too, although their own blocks of slots are never handed out.
int ReportSlotCount() {
    return static_cast<int>(std::size(kTargets)) * kReportSlotsPerMember;
}

// Each table row owns a block of kReportSlotsPerMember slots. Index -1 takes the first slot of the
// block and index 0 the second, hence the + 1. Example: m_nN500rpm with index 1 resolves to the
// m_anNrpm row, which is row 2, giving 2 * kReportSlotsPerMember + 2. Unknown names and indexes
// that would run into the next block give -1. Slot numbers depend on the order of kTargets, so
// inserting or moving a row renumbers them.
int ReportSlot(std::string_view name, int index) {
    const TargetBinding* b = FindBinding(name);
    if (!b || index < -1 || index + 1 >= kReportSlotsPerMember)
        return -1;
    // Every name of one member shares the slots of the member's first name.
    const TargetBinding* first = b;
    // The search is sure to end at a match, at the latest on b itself. Array rows stand above
    // their second names in the table, so the array's own row is the one found.
    for (const TargetBinding& other : kTargets)
        if (other.member == b->member) {
            first = &other;
            break;
        }
    return static_cast<int>(first - std::begin(kTargets)) * kReportSlotsPerMember + index + 1;
}

// The text table is separate from kTargets, so a name from one is not found through the other.
StateText FindStateText(std::string_view name) {
    for (const TextBinding& t : kTexts)
        if (t.name == name)
            return t.member;
    return nullptr;
}

// Prepares the destinations of one decoded field: a numeric member, a text member and an entry of
// the product data, each of them optional. A name that is not in its table is added to unresolved
// and the sink is still returned, without that destination, so the caller has to look at the list
// to notice a misspelt name.
FieldSink BindFieldSink(std::string_view target, int index, std::string_view text,
                        std::string_view textFormat, int prodIndex, ParaProdRule prodRule,
                        std::vector<std::string>& unresolved) {
    FieldSink sink;
    sink.index = index;
    sink.textFormat = textFormat;
    sink.prodIndex = prodIndex;
    sink.prodRule = prodRule;
    // An empty target means that no member is wanted; it skips the lookup and is not listed as
    // unresolved.
    if (const TargetBinding* b = target.empty() ? nullptr : FindBinding(target)) {
        sink.set = b->set;
        sink.get = b->get;
        sink.slot = ReportSlot(target, index);
    } else if (!target.empty()) {
        unresolved.emplace_back(target);
    }
    // The assignment inside the condition is intended: it stores the member pointer and tests it
    // in one step, and only when a text name was given.
    if (!text.empty() && !(sink.text = FindStateText(text)))
        unresolved.emplace_back(text);
    return sink;
}

// Serves each destination the sink has, independently of the others, so a field may fill only a
// text or only the product data. The member has to be set before it is noted as reported, since
// the noted value is read back from it: 3.9 written to an integer member is noted as 3.
void WriteDecodedField(CControllerState& state, const FieldSink& sink, int field, double value,
                       double textValue) {
    if (sink.set)
        sink.set(state, sink.index, value);
    // The member's value as it now holds it (converted to its type), kept as
    // what the controller reported.
    if (sink.slot >= 0)
        state.NoteReported(sink.slot, sink.get(state, sink.index));
    // The text is formatted from textValue, not from the number stored in the member, so the two
    // may differ. Without a format the text member is left untouched.
    if (sink.text && !sink.textFormat.empty())
        state.*sink.text = FormatPrintf(sink.textFormat, textValue);
    // The range check comes first because prodIndex is used directly as an array index; a negative
    // one means no product data. The entry is computed from the unconverted value and the field
    // number, and goes to g_ParaCtrl, not to the state passed in.
    if (sink.prodIndex >= 0 && sink.prodIndex < kProdDataCount) {
        g_ParaCtrl.m_anProdData[sink.prodIndex] = ProdValueByRule(sink.prodRule, field, value);
        g_ParaCtrl.MarkProdDataReported(sink.prodIndex);
    }
}

// The route for callers that have a name but no sink. It fills neither text members nor product
// data, and an unknown name is ignored silently.
void WriteReportedValue(CControllerState& state, std::string_view name, int index, double value) {
    const TargetBinding* b = FindBinding(name);
    if (!b)
        return;
    b->set(state, index, value);
    // An index without a slot gives -1 here; the write above has then been attempted, but nothing
    // is noted as reported.
    const int slot = ReportSlot(name, index);
    if (slot >= 0)
        state.NoteReported(slot, b->get(state, index));
}
