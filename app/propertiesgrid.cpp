/*
 * Holds the starting content of the properties pane and the editable copy of it that the pane
 * shows. The constructor copies the rows into strings the grid owns; from then on an item is
 * addressed by group and position, and Find turns a bad index into no action. A change is stored
 * first and announced through its callback afterwards, so a listener reads the new state; an unset
 * callback is skipped. Alphabetical order is kept only as a flag: m_groups is never reordered
 * here, so indexes keep their meaning in either view.
 */
#include "app/propertiesgrid.h"

namespace {

// The description shared by the two port function items.
constexpr std::string_view kPortFunction =
    "0：低电平断电,1:高电平断电，2：浮空+低电平断电,3:浮空+高电平断电，4：无效";

}  // namespace

// Position is the address, so inserting or moving a row sends refreshed values to the wrong item:
// "Throttle Vol" must stay item 3 of group 1. Names cannot replace it, since "MaxSpeed" stands in
// both "Paras" and "Test".
const std::vector<PropertyGroupRow>& PropertiesPaneGroups() {
    static const std::vector<PropertyGroupRow> groups = {
        {"Paras",
         false,
         {
             {"CustomCode", "0", "CustomCode"},
             {"PolePairs", "0", "PolePairs"},
             {"Dir", "0", "Dir"},
             {"RatedSpeed", "2491", "Unit RPM"},
             {"MaxSpeed", "5005", "Unit RPM"},
             {"LowSpeed", "30", "Unit RPM"},
             {"BackSpeed", "90", "Unit RPM"},
             {"RatedVol", "60V", "Unit 0.1V"},
             {"RatedPower", "2800W", "Unit 1W"},
             {"MotorTemp", "150", "0,None，1PTC, 2NTC"},
             {"LovVol", "210", "Unit 0.1V"},
             {"MaxLineCurr", "80A", "Unit 1A"},
             {"MaxPhaseCurr", "80A", "Unit 1A"},
             {"ThrottleMin", "10%", "Unit 0.1V，油门低于阈值则认为没踩油门"},
             {"ThrottleMax", "90%", "Unit 0.1V，油门超过高阈值后，不再增加"},
             {"Port1Func", "Valid", kPortFunction},
             {"Port5Func", "Valid", kPortFunction},
         }},
        {"Status",
         true,
         {
             {"Gear", "0", "目前挂档的位置：前进，后退，空挡"},
             {"Roll", "0", "转动方向：前进，后退"},
             {"FOC Temp", "0", "控制器温度"},
             {"Throttle Vol", "0", "检测到的油门电压"},
             {"Brake Vol", "0", "检测到的刹车电压"},
             {"Mod Ratio", "0", "检测到的调制比"},
             {"14V", "0", "检测到的14V电压"},
             {"5V", "0", "检测到的5V电压"},
             {"HALL", "0", "检测到的HALL位置"},
             {"Zero Line", "0", "线电流零点"},
             {"Zero Phase A", "0", "A相零点"},
             {"Zero Phase C", "0", "C相零点"},
             {"Time", "0", ""},
         }},
        {"ErrorCount",
         true,
         {
             {"MOE", "0", "硬件保护"},
             {"LINE", "0", "线电流保护"},
             {"OVER", "0", "相电流溢出"},
             {"PHASE", "0", "相电流过流"},
             {"ANGLE", "0", "角度"},
             {"AB15", "0", "AB15"},
             {"ABZ", "0", "ABZ"},
             {"ABP", "0", "ABP"},
             {"VOL", "0", "电压故障"},
             {"ZAB", "0", "ZAB"},
             {"PAB", "0", "PAB"},
             {"PZ", "0", "PZ"},
         }},
        {"Test",
         true,
         {
             {"MaxMosTemp", "0", "T0"},
             {"MinVoltage", "0", "T1"},
             {"MaxMotorTemp", "0", "T2"},
             {"MaxBattCurr", "0", "T3"},
             {"MaxPhaseCurr", "0", "T4"},
             {"MaxSpeed", "0", "T5"},
         }},
    };
    return groups;
}

CPropertiesGrid::CPropertiesGrid() {
    for (const PropertyGroupRow& row : PropertiesPaneGroups()) {
        Group group{std::string(row.name), row.expanded, {}};
        for (const PropertyItemRow& item : row.items)
            group.items.push_back(
                {std::string(item.name), std::string(item.value), std::string(item.description)});
        m_groups.push_back(std::move(group));
    }
}

// Gives null for a negative index or one past the end. The pointer holds only until the group or
// item lists are resized.
CPropertiesGrid::Item* CPropertiesGrid::Find(int group, int subItem) {
    if (group < 0 || group >= static_cast<int>(m_groups.size()))
        return nullptr;
    auto& items = m_groups[group].items;
    if (subItem < 0 || subItem >= static_cast<int>(items.size()))
        return nullptr;
    return &items[subItem];
}

void CPropertiesGrid::SetSubItemValue(int group, int subItem, const std::string& text) {
    Item* item = Find(group, subItem);
    if (!item || item->value == text)
        return;  // the refresh writes every cycle; the grid repaints only on a change
    item->value = text;
    if (m_onItemChanged)
        m_onItemChanged(group, subItem);
}

void CPropertiesGrid::SetSubItemName(int group, int subItem, const std::string& name) {
    Item* item = Find(group, subItem);
    // An equal name causes no callback, so the refresh may send the same names again without a
    // repaint.
    if (!item || item->name == name)
        return;
    item->name = name;
    if (m_onItemChanged)
        m_onItemChanged(group, subItem);
}

// Unlike the item setters, this calls back even when the path is the same.
void CPropertiesGrid::SetFileName(const std::string& path) {
    m_strFileName = path;
    if (m_onFileNameChanged)
        m_onFileNameChanged();
}

void CPropertiesGrid::OnExpandAllProperties() {
    // The flag records the last press, not the groups' state: it starts at 0 with three groups
    // already open, so the first press opens "Paras" as well and the second closes all four.
    const bool expand = !m_bExpandAll;
    if (expand)
        m_bAlphabetic = false;
    for (Group& group : m_groups) group.expanded = expand;
    m_bExpandAll = expand ? 1 : 0;
    if (m_onLayoutChanged)
        m_onLayoutChanged();
}

void CPropertiesGrid::OnSortProperties() {
    m_bAlphabetic = !m_bAlphabetic;
    // The groups' own expanded flags stay as they are. Clearing this also means that a collapse
    // through these two handlers starts from grouped order, which is why only expanding resets
    // m_bAlphabetic.
    m_bExpandAll = 0;
    if (m_onLayoutChanged)
        m_onLayoutChanged();
}
