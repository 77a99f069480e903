// The style commands and what each selects, including ids the ribbon does not offer.
#include "app/applook.h"

#include <gtest/gtest.h>

namespace {

// One ribbon command and the whole scheme it must give, compared field by field.
struct LookCase {
    unsigned id;
    AppLookScheme expected;
};

class AppLookIds : public ::testing::TestWithParam<LookCase> {};

TEST_P(AppLookIds, SelectsItsScheme) {
    // A fresh look per case: styles without a tone of their own keep the starting blue, which is
    // why their rows expect Tone::Blue.
    AppLook look;  // starts blue
    const LookCase& c = GetParam();
    // Apply returns the scheme and also stores the id, so both are checked.
    EXPECT_EQ(look.Apply(c.id), c.expected);
    EXPECT_EQ(look.Current(), c.id);
}

using VS = VisualStyle;
using Tone = Office2007Tone;
// Only 215 to 218 choose a tone. Ids 211 to 214 have no row here; 212 is tried below as an unknown
// id.
INSTANTIATE_TEST_SUITE_P(
    AllCommands, AppLookIds,
    ::testing::Values(LookCase{205, {VS::Basic, Tone::Blue, false, false}},
                      LookCase{206, {VS::OfficeXP, Tone::Blue, false, false}},
                      LookCase{207, {VS::Windows, Tone::Blue, false, false}},
                      LookCase{208, {VS::Office2003, Tone::Blue, true, false}},
                      LookCase{209, {VS::VS2005, Tone::Blue, true, false}},
                      LookCase{210, {VS::VS2008, Tone::Blue, true, false}},
                      LookCase{215, {VS::Office2007, Tone::Blue, true, false}},
                      LookCase{216, {VS::Office2007, Tone::Black, true, false}},
                      LookCase{217, {VS::Office2007, Tone::Silver, true, false}},
                      LookCase{218, {VS::Office2007, Tone::Aqua, true, false}},
                      LookCase{219, {VS::Windows7, Tone::Blue, true, true}}));

TEST(AppLook, DefaultIsOffice2007Blue) {
    AppLook look;
    EXPECT_EQ(look.Current(), 215u);
    EXPECT_EQ(look.Scheme(), (AppLookScheme{VS::Office2007, Tone::Blue, true, false}));
}

TEST(AppLook, UnknownIdKeepsTheCurrentTone) {
    // 217 starts the look in silver, so a fallback that reset the tone to blue would show.
    AppLook look(217);
    EXPECT_EQ(look.Apply(212), (AppLookScheme{VS::Office2007, Tone::Silver, true, false}));
    EXPECT_EQ(look.Current(), 212u);  // stored as given, like every other id

    // A detour through another style does not forget the tone either.
    look.Apply(218);
    // 219 changes the style but not the stored aqua. The unknown id 1 then returns to Office2007
    // and finds that tone again.
    look.Apply(219);
    EXPECT_EQ(look.Apply(1), (AppLookScheme{VS::Office2007, Tone::Aqua, true, false}));
}

}  // namespace
