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

std::vector<int> TickedIds(const CFuncTionSwitch& dialog) {
    std::vector<int> ids;
    for (size_t i = 0; i < FuncSwitchBitMap.size(); ++i)
        if (dialog.m_abChecked[i])
            ids.push_back(FuncSwitchBitMap[i].controlId);
    return ids;
}

int FieldShown(const CFuncTionSwitch& dialog, int controlId) {
    for (size_t i = 0; i < FuncSwitchFields.size(); ++i)
        if (FuncSwitchFields[i].controlId == controlId)
            return dialog.m_anField[i];
    ADD_FAILURE() << "no field " << controlId;
    return -1;
}

TEST(FunctionSwitches, EachBitOfTheTenWordsTicksAtMostItsOwnBox) {
    // One bit of one word set at a time: a box that shows a single bit is
    // ticked by that bit and nothing else, so over the whole walk each such
    // box is ticked exactly once. The PID field is checked on its own.
    std::map<int, int> timesTicked;
    for (int word : kWords) {
        for (int bit = 0; bit < 16; ++bit) {
            SCOPED_TRACE(testing::Message() << "word " << word << " bit " << bit);
            CPara para;
            para.m_wPara[word] = static_cast<uint16_t>(1u << bit);
            CFuncTionSwitch dialog;
            dialog.FillSwitches(para);
            const std::vector<int> ticked = TickedIds(dialog);
            EXPECT_LE(ticked.size(), 1u);
            for (int id : ticked) ++timesTicked[id];
        }
    }
    for (const FuncSwitchBox& box : FuncSwitchBitMap) {
        if (box.fieldValue >= 0)
            continue;
        EXPECT_EQ(timesTicked[box.controlId], 1) << box.controlId << " " << box.label;
    }
}

TEST(FunctionSwitches, BoxesShowTheBitsTheDialogNamesThem) {
    struct Case {
        int word;
        int bit;
        int controlId;
        const char* label;
    } cases[] = {
        {9, 10, 1058, "内置密码"},
        {9, 15, 1063, "无霍尔工作"},
        {29, 8, 1064, "检测刹车电压"},
        {29, 15, 1066, "单电流环"},
        {30, 15, 1074, "PD1输入"},
        {102, 0, 1075, "磁刹切换"},
        {6, 3, 1088, "特殊类型"},
        {6, 0, 1089, "VCU控制"},
        {159, 15, 1093, "禁止相线短路检测"},
        {194, 15, 1099, "反向一线通"},
        {194, 12, 1100, "后退响"},
        {194, 13, 1103, "禁止霍尔修复"},
        {200, 15, 1113, "低功耗"},
        {196, 7, 1121, "单电池不允许BOOST"},
        {197, 7, 1129, "新矢量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CPara para;
        para.m_wPara[c.word] = static_cast<uint16_t>(1u << c.bit);
        CFuncTionSwitch dialog;
        dialog.FillSwitches(para);
        EXPECT_EQ(TickedIds(dialog), std::vector<int>{c.controlId});
        for (const FuncSwitchBox& box : FuncSwitchBitMap) {
            if (box.controlId == c.controlId) {
                EXPECT_STREQ(box.label, c.label);
            }
        }
    }
}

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
        EXPECT_EQ(TickedIds(dialog), c.ticked);
    }
}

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
    const CPara saved = g_ParaCtrl;
    g_ParaCtrl.m_wPara[197] = 0x0001;  // "点动前进后退"
    CFuncTionSwitch dialog;
    EXPECT_EQ(dialog.OnInitDialog(), 1);
    EXPECT_EQ(TickedIds(dialog), std::vector<int>{1122});

    g_ParaCtrl.m_wPara[197] = 0x0002;  // "双油门"
    EXPECT_EQ(TickedIds(dialog), std::vector<int>{1122}) << "the dialog shows what it read";
    dialog.OnBnClickedRefresh();
    EXPECT_EQ(TickedIds(dialog), std::vector<int>{1123});
    g_ParaCtrl = saved;
}

TEST(FunctionSwitches, LayoutHasEveryControlOnceInsideTheDialog) {
    std::set<int> ids;
    for (const FuncSwitchBox& box : FuncSwitchBitMap) {
        EXPECT_TRUE(ids.insert(box.controlId).second) << box.controlId;
        EXPECT_LE(box.at.x + box.at.width, kFuncSwitchSize.width) << box.controlId;
        EXPECT_LE(box.at.y + box.at.height, kFuncSwitchSize.height) << box.controlId;
    }
    for (const FuncSwitchField& field : FuncSwitchFields) {
        EXPECT_TRUE(ids.insert(field.controlId).second) << field.controlId;
        EXPECT_LE(field.at.x + field.at.width, kFuncSwitchSize.width) << field.controlId;
    }
    EXPECT_EQ(ids.size(), 81u);
}

}  // namespace
