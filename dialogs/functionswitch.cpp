/*
 * Turns packed bits of the parameter words into the check marks and numbers of a read-only dialog.
 * Two constant tables say where each control finds its bits and where it stands. A fill walks both
 * tables over one parameter set and stores each result in the member array at the same index as
 * its row, so row and result are matched by position, not by control id. Opening and refreshing
 * both run the same fill on g_ParaCtrl, and nothing flows back into the set.
 */
#include "dialogs/functionswitch.h"

#include "link/para.h"

namespace {

// The -1 marks a plain single-bit box: FillSwitches tests the sign of fieldValue to choose between
// the one-bit test and the two-bit comparison.
constexpr FuncSwitchBox Bit(int id, const char* label, int word, int bit, DialogRect at) {
    return {id, label, word, bit, -1, at};
}

// The PID factor: bits 12 and 13 of word 29, one box per non-zero value.
constexpr FuncSwitchBox PidBox(int id, const char* label, int value, DialogRect at) {
    // Boxes built here share the same two bits and differ in value, so at most one is ticked, and
    // none when the bits are 0. With word 29 at 0x6000, the shift gives 6, the mask keeps 2, and
    // only the box for 2 is ticked; bit 14 belongs to another box.
    return {id, label, 29, 12, value, at};
}

constexpr int kFieldWidth = 40;
constexpr int kFieldHeight = 14;
// The number fields form one column at the right: 436 + 40 ends at 476, which leaves 7 units of
// the 483-unit width and lines up with the right edge of the cancel button.
constexpr int kFieldX = 436;

// Label and field have separate y values because the rows are not aligned by a fixed offset; x,
// width and height are the same for each field.
constexpr FuncSwitchField Field(int id, const char* label, int labelX, int labelY, int y, int word,
                                uint16_t mask, int shift) {
    return {id, label, labelX, labelY, word, mask, shift, {kFieldX, y, kFieldWidth, kFieldHeight}};
}

}  // namespace

// The row count must stay equal to kFuncSwitchBoxCount: an extra row does not compile, but a
// lacking one leaves a zeroed entry with a null label, which the fill would read as a two-bit
// field of word 0.
const std::array<FuncSwitchBox, kFuncSwitchBoxCount> FuncSwitchBitMap = {{
    Bit(1058, "内置密码", 9, 10, {7, 7, 50, 10}),
    Bit(1059, "霍尔修复", 9, 11, {7, 20, 50, 10}),
    Bit(1060, "使用霍尔", 9, 12, {7, 32, 50, 10}),
    Bit(1061, "禁止TCS", 9, 13, {7, 45, 47, 10}),
    Bit(1062, "保留", 9, 14, {7, 58, 33, 10}),
    Bit(1063, "无霍尔工作", 9, 15, {7, 72, 59, 10}),
    Bit(1064, "检测刹车电压", 29, 8, {7, 84, 67, 10}),
    Bit(1065, "正控", 29, 14, {7, 98, 33, 10}),
    Bit(1066, "单电流环", 29, 15, {7, 111, 50, 10}),
    Bit(1067, "反向边撑", 30, 8, {7, 124, 50, 10}),
    Bit(1068, "小电流", 30, 9, {7, 136, 42, 10}),
    Bit(1069, "空挡驻车", 30, 10, {7, 148, 50, 10}),
    Bit(1070, "里程记忆", 30, 11, {7, 160, 50, 10}),
    Bit(1071, "磁刹", 30, 12, {7, 173, 33, 10}),
    Bit(1072, "禁止过压控制", 30, 13, {7, 186, 67, 10}),
    Bit(1073, "禁止转速电流限制", 30, 14, {7, 199, 85, 10}),
    Bit(1074, "PD1输入", 30, 15, {90, 7, 46, 10}),
    Bit(1075, "磁刹切换", 102, 0, {90, 20, 50, 10}),
    Bit(1076, "SOP使能", 102, 4, {90, 32, 47, 10}),
    Bit(1077, "禁用负电流跟随", 102, 5, {90, 45, 76, 10}),
    Bit(1078, "后退无跟随", 102, 6, {90, 58, 59, 10}),
    Bit(1079, "刹车离合", 102, 7, {90, 72, 50, 10}),
    Bit(1080, "使能加速度控制", 102, 8, {90, 84, 76, 10}),
    Bit(1081, "使能中控论证", 102, 9, {90, 98, 67, 10}),
    Bit(1082, "绑定运动模式", 102, 10, {90, 111, 67, 10}),
    Bit(1083, "允许关闭马达", 102, 11, {90, 124, 67, 10}),
    Bit(1084, "切换刹车脚", 102, 12, {90, 136, 59, 10}),
    Bit(1085, "3次刹车解P", 102, 13, {90, 148, 58, 10}),
    Bit(1086, "长按P不解P", 102, 14, {90, 160, 58, 10}),
    Bit(1087, "长按自动后退", 102, 15, {90, 173, 67, 10}),
    Bit(1088, "特殊类型", 6, 3, {184, 7, 50, 10}),
    Bit(1089, "VCU控制", 6, 0, {184, 20, 47, 10}),
    PidBox(1090, "2倍PID", 2, {184, 32, 39, 10}),
    PidBox(1091, "4倍PID", 3, {184, 45, 39, 10}),
    PidBox(1092, "8倍PID", 1, {184, 58, 39, 10}),
    Bit(1093, "禁止相线短路检测", 159, 15, {184, 72, 85, 10}),
    Bit(1094, "JL状态", 194, 6, {184, 84, 39, 10}),
    Bit(1095, "2次按钮解P", 194, 7, {184, 98, 58, 10}),
    Bit(1096, "高中速", 194, 8, {184, 111, 42, 10}),
    Bit(1097, "无声音", 194, 9, {184, 124, 42, 10}),
    Bit(1098, "静音", 194, 11, {184, 136, 33, 10}),
    Bit(1099, "反向一线通", 194, 15, {276, 7, 59, 10}),
    Bit(1100, "后退响", 194, 12, {184, 148, 42, 10}),
    Bit(1101, "温度120", 194, 10, {184, 160, 45, 10}),
    Bit(1102, "使能刹车修复", 194, 14, {184, 186, 67, 10}),
    Bit(1103, "禁止霍尔修复", 194, 13, {184, 173, 67, 10}),
    Bit(1104, "捏刹车不减油门", 200, 0, {276, 20, 76, 10}),
    Bit(1105, "一线通推行显示", 200, 1, {276, 32, 76, 10}),
    Bit(1106, "电压脚切换电机方向", 200, 2, {276, 45, 93, 10}),
    Bit(1107, "TCS模拟", 200, 5, {276, 58, 47, 10}),
    Bit(1108, "档位闪烁", 200, 9, {276, 72, 50, 10}),
    Bit(1109, "长按切档位", 200, 10, {276, 84, 59, 10}),
    Bit(1110, "档位解P", 200, 12, {276, 98, 46, 10}),
    Bit(1111, "边撑同P", 200, 13, {276, 111, 46, 10}),
    Bit(1112, "专属开关", 200, 14, {276, 124, 50, 10}),
    Bit(1113, "低功耗", 200, 15, {276, 136, 42, 10}),
    Bit(1114, "跟随离合", 196, 0, {276, 150, 50, 10}),
    Bit(1115, "插上60V", 196, 1, {276, 162, 46, 10}),
    Bit(1116, "点火开关", 196, 2, {276, 174, 50, 10}),
    Bit(1117, "旋钮调节", 196, 3, {276, 186, 50, 10}),
    Bit(1118, "修复半电流", 196, 4, {276, 198, 59, 10}),
    Bit(1119, "2次刹车解P", 196, 5, {276, 210, 58, 10}),
    Bit(1120, "按P再刹车解P", 196, 6, {276, 223, 67, 10}),
    Bit(1121, "单电池不允许BOOST", 196, 7, {276, 236, 91, 10}),
    Bit(1122, "点动前进后退", 197, 0, {7, 214, 67, 10}),
    Bit(1123, "双油门", 197, 1, {7, 226, 42, 10}),
    Bit(1124, "中间油门", 197, 2, {7, 239, 50, 10}),
    Bit(1125, "一键修复有效", 197, 3, {7, 252, 67, 10}),
    Bit(1126, "长滤波", 197, 4, {184, 201, 42, 10}),
    Bit(1127, "最高巡航速度", 197, 5, {184, 213, 67, 10}),
    Bit(1128, "6速霍尔", 197, 6, {184, 225, 46, 10}),
    Bit(1129, "新矢量", 197, 7, {184, 252, 42, 10}),
}};

// Mask and shift belong together: the shift is the mask's lowest bit, except where it is 0 to
// leave scattered bits in place. Several of these words also hold check box bits, so a mask must
// not reach into them.
const std::array<FuncSwitchField, kFuncSwitchFieldCount> FuncSwitchFields = {{
    Field(1037, "FAIF值", 408, 7, 7, 9, 0x03FF, 0),
    Field(1038, "电池内阻值", 386, 23, 24, 29, 0x00FF, 0),
    Field(1039, "通信代码", 399, 44, 42, 29, 0x0E00, 9),
    Field(1040, "前后速度比", 389, 62, 61, 30, 0x00FF, 0),
    Field(1041, "档位限制类型", 383, 81, 78, 102, 0x000E, 1),
    Field(1042, "旋变偏移", 399, 99, 95, 159, 0x7F00, 8),
    Field(1043, "反向时间值", 391, 115, 112, 194, 0x003F, 0),
    // Bits 3, 4, 8 and 11 in their places, read as one number.
    Field(1044, "油门插拔值", 390, 130, 128, 200, 0x0918, 0),
    Field(1045, "防盗信号", 399, 144, 145, 200, 0x00C0, 6),
}};

CFuncTionSwitch g_dlgFuncSwitch;

int CFuncTionSwitch::OnInitDialog() {
    FillSwitches();
    return 1;
}

void CFuncTionSwitch::FillSwitches() {
    FillSwitches(g_ParaCtrl);
}

// Overwrites each entry of both arrays, so nothing from an earlier fill remains. The word numbers
// in the tables index m_wPara unchecked and must lie within it.
void CFuncTionSwitch::FillSwitches(const CPara& para) {
    for (size_t i = 0; i < FuncSwitchBitMap.size(); ++i) {
        const FuncSwitchBox& box = FuncSwitchBitMap[i];
        const unsigned word = para.m_wPara[box.word];
        // A negative fieldValue must be caught first, since two masked bits give 0 to 3 and could
        // never equal -1.
        const bool ticked = box.fieldValue < 0
                                ? ((word >> box.shift) & 1u) != 0
                                : static_cast<int>((word >> box.shift) & 3u) == box.fieldValue;
        m_abChecked[i] = ticked ? 1 : 0;
    }
    for (size_t i = 0; i < FuncSwitchFields.size(); ++i) {
        const FuncSwitchField& field = FuncSwitchFields[i];
        // Masking comes before shifting because the masks are written for the unshifted word. Word
        // 159 at 0x9200 with mask 0x7F00 gives 0x1200, then 18; bit 15 is dropped here and ticks
        // its own box instead.
        m_anField[i] = (para.m_wPara[field.word] & field.mask) >> field.shift;
    }
}

// Sends no request to the controller: it shows only what has reached g_ParaCtrl since the last
// fill.
void CFuncTionSwitch::OnBnClickedRefresh() {
    FillSwitches();
}
