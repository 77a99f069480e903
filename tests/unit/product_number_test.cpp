// The product-number panel: which list items a number decodes to, what picking
// a region or controller type does to the number, and the Serialnumber edit.
#include <gtest/gtest.h>

#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "support/fakeribbon.h"
#include "support/recordingsink.h"

namespace {

constexpr int kTypeNoMatch = 140;
constexpr int kRegionNoMatch = 435;

class ProductNumber : public ::testing::Test {
  protected:
    void SetUp() override {
        frame.SetTxSink(&sink);
        frame.m_pRibbon = &ribbon;
    }
    void Pick(int id, int item) {
        ribbon.SetSelection(id, item);
        ASSERT_TRUE(view.m_commands.Run(id));
    }
    void Type(const std::string& text) {
        ribbon.SetText(ID_EDIT_SERIALNUMBER, text);
        ASSERT_TRUE(view.m_commands.Run(ID_EDIT_SERIALNUMBER));
    }
    void SetNumber(const std::string& number) {
        view.m_ctrl.m_strProductNumber = number;
        view.m_ctrl.m_strProductNumberShown = number;
    }
    const std::string& Number() const { return view.m_ctrl.m_strProductNumber; }

    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    RecordingSink sink;
};

TEST_F(ProductNumber, DecodesToTheFirstCodeOfEachTable) {
    struct Case {
        const char* text;
        int type;
        int region;
    };
    const Case cases[] = {
        {"XXXX-XXXxx0000010100", kTypeNoMatch, kRegionNoMatch},  // the initial number
        {"AHMAS18C201901010001", 16, 4},
        {"AHHF-18C201901010001", 16, 0},
        {"ZJZS-96R201901010001", 139, 434},
        // Two type codes: the lower index wins wherever it stands.
        {"AHMAS48R2019012A0001", 0, 4},
        // The search covers the whole text, not only the field's characters.
        {"XXXXXXXXAHMAS0000000", kTypeNoMatch, 4},
        {"", kTypeNoMatch, kRegionNoMatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.FindControllerTypeIndex(c.text), c.type) << c.text;
        EXPECT_EQ(view.FindRegionIndex(c.text), c.region) << c.text;
    }
}

TEST_F(ProductNumber, PickingATypeRewritesOnlyItsCharacters) {
    SetNumber("AHMAS18C201901010001");
    Pick(ID_COMBO_PROV, 27);  // "18R", shown as "18Z95"
    EXPECT_EQ(Number(), "AHMAS18R201901010001");
    EXPECT_EQ(view.m_ctrl.m_strProductNumberShown, Number());
    EXPECT_EQ(ribbon.GetText(ID_COMBO_PROV), Number());
    EXPECT_TRUE(sink.blocks.empty());  // the number is never sent
}

TEST_F(ProductNumber, PickingNoneWritesTheFirstRegionCode) {
    SetNumber("AHMAS18C201901010001");
    Pick(ID_COMBO_CITY2, 0);
    EXPECT_EQ(ribbon.GetText(ID_COMBO_CITY2), "AHHF-18C201901010001");
    EXPECT_EQ(Number(), "AHHF-18C201901010001");
    EXPECT_EQ(view.m_ctrl.m_strProductNumberShown, Number());
    // Decoded again, the number selects the list's "None" item.
    EXPECT_EQ(view.FindRegionIndex(Number()), 0);
}

TEST_F(ProductNumber, NoMatchItemsAndNoSelectionChangeNothing) {
    struct Case {
        int list;
        int item;
    };
    const Case cases[] = {
        {ID_COMBO_CITY2, kRegionNoMatch},  // the last, blank Region item
        {ID_COMBO_PROV, kTypeNoMatch},     // "Wrong Type"
        {ID_COMBO_CITY2, -1},
        {ID_COMBO_PROV, -1},
    };
    for (const Case& c : cases) {
        SetNumber("AHMAS18C201901010001");
        view.m_ctrl.m_strProductNumberShown = "unchanged";
        Pick(c.list, c.item);
        EXPECT_EQ(Number(), "AHMAS18C201901010001") << c.list << " " << c.item;
        EXPECT_EQ(view.m_ctrl.m_strProductNumberShown, "unchanged") << c.list << " " << c.item;
    }
}

TEST_F(ProductNumber, SerialnumberEditRestoresTheNumberOnlyForAShortText) {
    SetNumber("AHMAS18C201901010001");
    Type("  1234567  ");  // seven characters once the blanks are gone
    EXPECT_EQ(ribbon.GetText(ID_EDIT_SERIALNUMBER), "AHMAS18C201901010001");

    Type(" 12345678 ");
    EXPECT_EQ(ribbon.GetText(ID_EDIT_SERIALNUMBER), " 12345678 ");
    EXPECT_EQ(Number(), "AHMAS18C201901010001");
    EXPECT_EQ(view.m_ctrl.m_strProductNumberShown, "AHMAS18C201901010001");
    EXPECT_TRUE(sink.blocks.empty());
}

TEST_F(ProductNumber, CommandsWithoutARibbonDoNothing) {
    frame.m_pRibbon = nullptr;
    SetNumber("AHMAS18C201901010001");
    for (int id : {ID_EDIT_SERIALNUMBER, ID_COMBO_CITY2, ID_COMBO_PROV})
        EXPECT_TRUE(view.m_commands.Run(id));
    EXPECT_EQ(Number(), "AHMAS18C201901010001");
}

}  // namespace
