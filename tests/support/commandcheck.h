#pragma once
// One setting command fired from its control on a bench whose controller has
// reported every word as zero and every value as the members stand,
// and the frame it puts on the line, if any.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/settingbench.h"

namespace commandcheck {

using settingbench::Bytes;
using settingbench::CommandBench;

struct SentCase {
    const char* name;
    int id;
    int crc;
    std::string input;  // edit text, or "#n" for combo item n
    Bytes frame;        // empty: nothing on the line
    std::function<void(CommandBench&)> given = {};
    const char* echo = nullptr;  // the edit's text afterwards, where it matters
};

inline void CheckSent(const SentCase& c) {
    CommandBench b(settingbench::RibbonOf(c.id));
    b.frame.m_bCrcProtocol = c.crc;
    for (int word = 0; word < 256; ++word) b.ReceivedWord(word, 0);
    b.ReportEveryMemberAsItStands();
    if (c.given)
        c.given(b);
    b.Enter(c.id, c.input);
    if (c.frame.empty()) {
        EXPECT_TRUE(b.line.blocks.empty()) << c.name;
    } else {
        ASSERT_EQ(b.line.blocks.size(), 1u) << c.name;
        EXPECT_EQ(b.line.blocks[0], c.frame) << c.name;
    }
    if (c.echo != nullptr) {
        EXPECT_EQ(b.ribbon.GetText(c.id), c.echo) << c.name;
    }
}

}  // namespace commandcheck
