/*
 * Checks that rich text markup is taken out of lines for the terminal while sinks receive them as
 * written. The table covers the stripping on its own; the last test sends one error through the
 * logger and compares stderr with what the capture recorded.
 */
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Platform::Log;
using Platform::LogCapture;
using Platform::LogLevel;

struct MarkupCase {
    const char* written;
    const char* onTheTerminal;
};

class TerminalText : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(TerminalText, LeavesOutRichTextTagsOnly) {
    EXPECT_EQ(Log::WithoutMarkup(GetParam().written), GetParam().onTheTerminal);
}

// Only known tags with their closing bracket go. In "1 < 2 <color=green>Heal</color>" the lone <
// stays and must not swallow the tag after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, TerminalText,
    ::testing::Values(MarkupCase{"<color=red>Deal damage to Player</color>", "Deal damage to Player"},
                      MarkupCase{"<color=#ff0000aa>hit</color> <b>bold</b> <i>it</i>", "hit bold it"},
                      MarkupCase{"<size=40>big</size><sprite name=key> key", "big key"},
                      MarkupCase{"plain text", "plain text"},
                      MarkupCase{"a < b and b > c", "a < b and b > c"},
                      MarkupCase{"1 < 2 <color=green>Heal</color>", "1 < 2 Heal"},
                      MarkupCase{"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
                      MarkupCase{"unclosed <color=red", "unclosed <color=red"}, MarkupCase{"", ""}));

TEST(LogConsole, TheTerminalGetsNoMarkupWhileSinksKeepIt) {
    // The terminal has to stay on beside this capture, since the test reads the same line from
    // stderr.
    LogCapture capture(false);
    ::testing::internal::CaptureStderr();
    Log::Error("<color=red>Deal damage to Monster</color>");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "Error: Deal damage to Monster\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "<color=red>Deal damage to Monster</color>");
}

} // namespace
