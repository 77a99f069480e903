// The function-switch dialog's boxes and fields from the controller's set:
// which bit ticks which box, the PID field's three boxes, the number fields'
// masks, and the refresh.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/functionswitch.h"
#include "link/para.h"

namespace {

// The ten words the dialog shows.
const int kWords[] = {6, 9, 29, 30, 102, 159, 194, 196, 197, 200};

// Collects control ids in table order. `m_abChecked` runs parallel to `FuncSwitchBitMap`, so entry
// i of one belongs to entry i of the other, and a caller expecting several ids must list them in
// that order.
std::vector<int> TickedIds(const CFuncTionSwitch& dialog) {
    std::vector<int> ids;
    for (size_t i = 0; i < FuncSwitchBitMap.size(); ++i)
        if (dialog.m_abChecked[i])
            ids.push_back(FuncSwitchBitMap[i].controlId);
    return ids;
}

// Looks the id up in `FuncSwitchFields` and reads the value at the same index of `m_anField`. An
// unknown id records a failure without ending the test; the -1 it returns matches no value
// expected in this file, so the caller's comparison fails as well.
int FieldShown(const CFuncTionSwitch& dialog, int controlId) {
    for (size_t i = 0; i < FuncSwitchFields.size(); ++i)
        if (FuncSwitchFields[i].controlId == controlId)
            return dialog.m_anField[i];
    ADD_FAILURE() << "no field " << controlId;
    return -1;
}

// Builds 10 x 16 = 160 dialogs, one per bit, and counts the ticks per control id over the whole
// walk.
TEST(FunctionSwitches, EachBitOfTheTenWordsTicksAtMostItsOwnBox) {
    // One bit of one word set at a time: a box that shows a single bit is
    // ticked by that bit and nothing else, so over the whole walk each such
    // box is ticked exactly once. The PID field is checked on its own.
    std::map<int, int> timesTicked;
    for (int word : kWords) {
        for (int bit = 0; bit < 16; ++bit) {
            SCOPED_TRACE(testing::Message() << "word " << word << " bit " << bit);
            // A fresh parameter set per bit keeps the bits apart. The checks count on its other
            // words ticking nothing by themselves.
            CPara para;
            para.m_wPara[word] = static_cast<uint16_t>(1u << bit);
            CFuncTionSwitch dialog;
            dialog.FillSwitches(para);
            const std::vector<int> ticked = TickedIds(dialog);
            // At most one rather than exactly one, because some bits belong to number fields: bits
            // 0 to 9 of word 9 feed field 1037 and tick no box.
            EXPECT_LE(ticked.size(), 1u);
            for (int id : ticked) ++timesTicked[id];
        }
    }
    for (const FuncSwitchBox& box : FuncSwitchBitMap) {
        // Boxes with a `fieldValue` of 0 or more stand for a value of a multi-bit field, so the
        // once-per-walk rule does not fit them. Box 1091, for example, needs bits 12 and 13 of
        // word 29 together and is never ticked here.
        if (box.fieldValue >= 0)
            continue;
        // `operator[]` creates a missing entry with count 0, so a box that no bit ticked fails
        // here as 0 against 1.
        EXPECT_EQ(timesTicked[box.controlId], 1) << box.controlId << " " << box.label;
    }
}

// Pins the exact bit, control id and label of each single-bit box. The walk above would still pass
// if two boxes had swapped their bits; this table would not.
TEST(FunctionSwitches, BoxesShowTheBitsTheDialogNamesThem) {
    struct Case {
        int word;
        int bit;
        int controlId;
        const char* label;
    } cases[] = {
        // Every box that shows a single bit; the PID boxes are checked below.
        {9, 10, 1058, "内置密码"},
        {9, 11, 1059, "霍尔修复"},
        {9, 12, 1060, "使用霍尔"},
        {9, 13, 1061, "禁止TCS"},
        {9, 14, 1062, "保留"},
        {9, 15, 1063, "无霍尔工作"},
        {29, 8, 1064, "检测刹车电压"},
        {29, 14, 1065, "正控"},
        {29, 15, 1066, "单电流环"},
        {30, 8, 1067, "反向边撑"},
        {30, 9, 1068, "小电流"},
        {30, 10, 1069, "空挡驻车"},
        {30, 11, 1070, "里程记忆"},
        {30, 12, 1071, "磁刹"},
        {30, 13, 1072, "禁止过压控制"},
        {30, 14, 1073, "禁止转速电流限制"},
        {30, 15, 1074, "PD1输入"},
        {102, 0, 1075, "磁刹切换"},
        {102, 4, 1076, "SOP使能"},
        {102, 5, 1077, "禁用负电流跟随"},
        {102, 6, 1078, "后退无跟随"},
        {102, 7, 1079, "刹车离合"},
        {102, 8, 1080, "使能加速度控制"},
        {102, 9, 1081, "使能中控论证"},
        {102, 10, 1082, "绑定运动模式"},
        {102, 11, 1083, "允许关闭马达"},
        {102, 12, 1084, "切换刹车脚"},
        {102, 13, 1085, "3次刹车解P"},
        {102, 14, 1086, "长按P不解P"},
        {102, 15, 1087, "长按自动后退"},
        {6, 3, 1088, "特殊类型"},
        {6, 0, 1089, "VCU控制"},
        {159, 15, 1093, "禁止相线短路检测"},
        {194, 6, 1094, "JL状态"},
        {194, 7, 1095, "2次按钮解P"},
        {194, 8, 1096, "高中速"},
        {194, 9, 1097, "无声音"},
        {194, 11, 1098, "静音"},
        {194, 15, 1099, "反向一线通"},
        {194, 12, 1100, "后退响"},
        {194, 10, 1101, "温度120"},
        {194, 14, 1102, "使能刹车修复"},
        {194, 13, 1103, "禁止霍尔修复"},
        {200, 0, 1104, "捏刹车不减油门"},
        {200, 1, 1105, "一线通推行显示"},
        {200, 2, 1106, "电压脚切换电机方向"},
        {200, 5, 1107, "TCS模拟"},
        {200, 9, 1108, "档位闪烁"},
        {200, 10, 1109, "长按切档位"},
        {200, 12, 1110, "档位解P"},
        {200, 13, 1111, "边撑同P"},
        {200, 14, 1112, "专属开关"},
        {200, 15, 1113, "低功耗"},
        {196, 0, 1114, "跟随离合"},
        {196, 1, 1115, "插上60V"},
        {196, 2, 1116, "点火开关"},
        {196, 3, 1117, "旋钮调节"},
        {196, 4, 1118, "修复半电流"},
        {196, 5, 1119, "2次刹车解P"},
        {196, 6, 1120, "按P再刹车解P"},
        {196, 7, 1121, "单电池不允许BOOST"},
        {197, 0, 1122, "点动前进后退"},
        {197, 1, 1123, "双油门"},
        {197, 2, 1124, "中间油门"},
        {197, 3, 1125, "一键修复有效"},
        {197, 4, 1126, "长滤波"},
        {197, 5, 1127, "最高巡航速度"},
        {197, 6, 1128, "6速霍尔"},
        {197, 7, 1129, "新矢量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CPara para;
        // The unsigned shift reaches bit 15 without overflow: word 30, bit 15 becomes 0x8000 and
        // has to tick 1074 alone.
        para.m_wPara[c.word] = static_cast<uint16_t>(1u << c.bit);
        CFuncTionSwitch dialog;
        dialog.FillSwitches(para);
        EXPECT_EQ(TickedIds(dialog), std::vector<int>{c.controlId});
        // Finds the table entry with the same id to compare its label. An id absent from the table
        // cannot slip through, since the ticked list checked above is itself read from that table.
        for (const FuncSwitchBox& box : FuncSwitchBitMap) {
            if (box.controlId == c.controlId) {
                EXPECT_STREQ(box.label, c.label);
            }
        }
    }
}

// The field is bits 12 and 13 of word 29, and its value selects the box: 0x2000 gives 2 and ticks
// 1090. 0x3000 gives 3 and ticks 1091 alone, not the boxes for 1 and 2 together. Value 0 ticks
// none.
TEST(FunctionSwitches, PidFactorTicksOneOfItsThreeBoxesAtMost) {
    struct Case {
        uint16_t word29;
        std::vector<int> ticked;
    } cases[] = {
        {0x0000, {}},
        {0x1000, {1092}},  // 1: "8倍PID"
        {0x2000, {1090}},  // 2: "2倍PID"
        {0x3000, {1091}},  // 3: "4倍PID"
        // The other bits of the word leave the field alone.
        {0x0FFF, {1064}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word29);
        CPara para;
        para.m_wPara[29] = c.word29;
        CFuncTionSwitch dialog;
        dialog.FillSwitches(para);
        // The last case, 0x0FFF, sets bit 8 but neither PID bit, so the ordinary box 1064 is the
        // one tick expected.
        EXPECT_EQ(TickedIds(dialog), c.ticked);
    }
}

// Pairs an all-ones word, which shows the width of a mask, with words that show its edges. For
// field 1041, 0x000A keeps bits 1 to 3 and shifts down by one, giving 5. Field 1044 is the
// exception to the shift: its bits 3, 4, 8 and 11 keep their weights, so 0xFFFF shows 8 + 16 + 256
// + 2048 = 2328.
TEST(FunctionSwitches, NumberFieldsShowTheirBitsShiftedDown) {
    struct Case {
        const char* name;
        int word;
        uint16_t value;
        int controlId;
        int shown;
    } cases[] = {
        {"FAIF all ones", 9, 0xFFFF, 1037, 1023},
        {"FAIF without the switch bits", 9, 0xFC00, 1037, 0},
        {"battery resistance", 29, 0xFFFF, 1038, 255},
        {"communication code", 29, 0x0E00, 1039, 7},
        {"communication code beside PID", 29, 0xF1FF, 1039, 0},
        {"front-rear ratio", 30, 0xFF2A, 1040, 42},
        {"gear limit type", 102, 0xFFFF, 1041, 7},
        {"gear limit type alone", 102, 0x000A, 1041, 5},
        {"resolver offset", 159, 0xFFFF, 1042, 127},
        {"resolver offset without bit 15", 159, 0x8000, 1042, 0},
        {"reverse time", 194, 0xFFFF, 1043, 63},
        {"throttle plug bits in place", 200, 0xFFFF, 1044, 2328},
        {"throttle plug bit 11 alone", 200, 0x0800, 1044, 2048},
        {"anti-theft signal", 200, 0xFFFF, 1045, 3},
        {"anti-theft signal bit 7", 200, 0x0080, 1045, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPara para;
        para.m_wPara[c.word] = c.value;
        CFuncTionSwitch dialog;
        dialog.FillSwitches(para);
        EXPECT_EQ(FieldShown(dialog, c.controlId), c.shown);
    }
}

TEST(FunctionSwitches, ControllerChangesShowOnlyAfterRefresh) {
    // `OnInitDialog` and the refresh read the global set, so it is copied here and put back at the
    // end for the tests that follow. The checks in between are `EXPECT` ones, which carry on after
    // a failure and let the restore run.
    const CPara saved = g_ParaCtrl;
    g_ParaCtrl.m_wPara[197] = 0x0001;  // "点动前进后退"
    CFuncTionSwitch dialog;
    EXPECT_EQ(dialog.OnInitDialog(), 1);
    EXPECT_EQ(TickedIds(dialog), std::vector<int>{1122});

    // Bit 0 goes off as bit 1 comes on, so the refresh has to clear the old tick as well as set
    // the new one.
    g_ParaCtrl.m_wPara[197] = 0x0002;  // "双油门"
    EXPECT_EQ(TickedIds(dialog), std::vector<int>{1122}) << "the dialog shows what it read";
    dialog.OnBnClickedRefresh();
    EXPECT_EQ(TickedIds(dialog), std::vector<int>{1123});
    g_ParaCtrl = saved;
}

TEST(FunctionSwitches, LayoutHasEveryControlOnceInsideTheDialog) {
    // One set serves boxes and fields alike, so an id used in both tables is caught too.
    std::set<int> ids;
    for (const FuncSwitchBox& box : FuncSwitchBitMap) {
        // `insert` returns false in `second` when the id is already present, which names the
        // duplicate in the failure.
        EXPECT_TRUE(ids.insert(box.controlId).second) << box.controlId;
        EXPECT_LE(box.at.x + box.at.width, kFuncSwitchSize.width) << box.controlId;
        EXPECT_LE(box.at.y + box.at.height, kFuncSwitchSize.height) << box.controlId;
    }
    for (const FuncSwitchField& field : FuncSwitchFields) {
        EXPECT_TRUE(ids.insert(field.controlId).second) << field.controlId;
        EXPECT_LE(field.at.x + field.at.width, kFuncSwitchSize.width) << field.controlId;
    }
    // 72 boxes, 1058 to 1129, and 9 fields, 1037 to 1045. A control added to either table changes
    // this total.
    EXPECT_EQ(ids.size(), 81u);
}

}  // namespace
