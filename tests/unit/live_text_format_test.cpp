// Live texts keep a decimal point whatever numeric locale the desktop runs in.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "link/livetext.h"

namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Switches both the C and the C++ numeric locale to one with a decimal comma
// for the length of a test, and restores them after.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        m_savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        m_savedC = c ? c : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name))
                break;
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, m_savedC.c_str());
        std::locale::global(m_savedCpp);
    }

  private:
    std::locale m_savedCpp;
    std::string m_savedC;
};

}  // namespace

TEST_F(CommaLocale, FixedFormatsUseAPoint) {
    EXPECT_EQ(FormatFixed(48.25, 1, "V"), "48.2V");  // ties as printf: to even on the exact value
    EXPECT_EQ(FormatFixed(48.3f, 1, "V"), "48.3V");
    EXPECT_EQ(FormatFixed(-12.5 / 4 * 4, 1, "A"), "-12.5A");
    EXPECT_EQ(FormatFixed(0.5, 2), "0.50");
    EXPECT_EQ(FormatFixed(12345.6, 1, "A"), "12345.6A");  // no grouping
    EXPECT_EQ(FormatFixed(100.75, 0, "A"), "101A");
    EXPECT_EQ(FormatFixed(2.4, 1, kDegreeSign, kAngleSign),
              "\xA1\xCF"
              "2.4\xA1\xE3");
    EXPECT_EQ(FormatFixed(-0.01, 1), "-0.0");
}

TEST_F(CommaLocale, IntegerFormatsHaveNoGrouping) {
    EXPECT_EQ(FormatInt(12345), "12345");
    EXPECT_EQ(FormatInt(-46, kDegreeCelsius), "-46\xA1\xE6");
}

TEST_F(CommaLocale, CatalogueFormatsKeepTheirLiteralText) {
    EXPECT_EQ(FormatPrintf("%.1fV", 48.0), "48.0V");
    EXPECT_EQ(FormatPrintf("%.0fA", 100.75), "101A");
    EXPECT_EQ(FormatPrintf("%dV", 48.9), "48V");
    EXPECT_EQ(FormatPrintf("%0.1fs", 0.5), "0.5s");
    EXPECT_EQ(FormatPrintf("%d%%", 50), "50%");
    EXPECT_EQ(FormatPrintf("%.2fus", 12.5), "12.50us");
    EXPECT_EQ(FormatPrintf("%d\xA1\xE6", -46), "-46\xA1\xE6");
}
