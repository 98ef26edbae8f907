/*
 * Checks the text layer of the HTTP API without a server: form bodies are decoded, names and ids
 * are judged or rewritten, and replies are joined into text. The parts meet in the separators. A
 * reply splits records at '|' and lists at ';' and ':', so names have those characters replaced
 * while ids that hold them are refused. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include "server/http/FormBody.h"
#include "server/http/PlayerText.h"
#include "server/http/ReplyText.h"

namespace dld::server {
namespace {

TEST(FormBodyTest, DecodesFieldsInOrder) {
    std::vector<FormField> fields;
    std::string error;
    // Splitting at '&' gives five pieces, but the empty one inside "&&" makes no field, so four
    // remain. "empty=" does count, as a key with an empty value. In the second field %41%62
    // decodes to "Ab" and '+' to a blank, giving "Ab c".
    ASSERT_TRUE(FormBody::Parse("b=2&a=%41%62+c&empty=&&z=%2B%26%3D", fields, error)) << error;
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].key, "b");
    EXPECT_EQ(fields[1].value, "Ab c");
    EXPECT_EQ(fields[2].value, "");
    EXPECT_EQ(fields[3].value, "+&=");
}

TEST(FormBodyTest, EncodeAndDecodeRoundTrip) {
    // Holds what the form syntax itself uses (blank, '+', '&', '=', '%') next to multi-byte UTF-8
    // and a control byte. Any of them left unescaped could come back changed.
    std::string original = "Zoë|a b+c&d=e%f/\x01";
    std::string decoded;
    ASSERT_TRUE(FormBody::Decode(FormBody::Encode(original), decoded));
    EXPECT_EQ(decoded, original);
}

TEST(FormBodyTest, ReadsOnlyPlainSigned32BitDecimals) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // The accepted range ends at exactly 2147483647 and -2147483648, and one step beyond either is
    // refused. The lowest value is written as a difference because 2147483648 alone does not fit a
    // 32-bit int. The last row is a decimal digit in Unicode but not in ASCII.
    for (auto [text, ok, value] : std::vector<Case>{{"0", true, 0},
                                                    {"-0", true, 0},
                                                    {"007", true, 7},
                                                    {"2147483647", true, 2147483647},
                                                    {"-2147483648", true, -2147483647 - 1},
                                                    {"2147483648", false, 0},
                                                    {"-2147483649", false, 0},
                                                    {"", false, 0},
                                                    {"-", false, 0},
                                                    {"+1", false, 0},
                                                    {" 1", false, 0},
                                                    {"1 ", false, 0},
                                                    {"1.5", false, 0},
                                                    {"--1", false, 0},
                                                    {"0x1", false, 0},
                                                    {"١", false, 0}}) {
        // No row expects 12345, so a call that reports success without storing a number is
        // noticed.
        std::int32_t read = 12345;
        EXPECT_EQ(FormBody::ReadInt32(text, read), ok) << text;
        if (ok) {
            EXPECT_EQ(read, value) << text;
        }
    }
}

TEST(PlayerTextTest, SanitizeReplacesSeparatorsAndControlsOnly) {
    EXPECT_EQ(PlayerText::SanitizeName("a|b;c:d/e"), "a_b_c_d_e");
    EXPECT_EQ(PlayerText::SanitizeName("tab\there\nnul"), "tab_here_nul");
    EXPECT_EQ(PlayerText::SanitizeName("Zoë-李 (x)"), "Zoë-李 (x)");
    EXPECT_EQ(PlayerText::SanitizeName(std::string(200, 'a')).size(), PlayerText::MAX_NAME_BYTES);
}

TEST(PlayerTextTest, HiddenControlsAndDirectionOverridesBecomeUnderscores) {
    struct Case {
        const char* name;
        const char* stored;
    };
    // Failures print the name through PrintToString because these characters are invisible or
    // reorder the text around them.
    for (auto [name, stored] : std::vector<Case>{
             {"a\u0080b", "a_b"},             // first C1 control
             {"a\u009fb", "a_b"},             // last C1 control
             {"a\u00a0b", "a\u00a0b"},        // no-break space is a plain character
             {"\u202aevil\u202c", "_evil_"},  // embedding and pop
             {"\u202enimda", "_nimda"},       // right-to-left override
             {"\u202d\u2066\u2069", "___"},   // override, isolates
             {"\u2029\u202f\u2065\u206a", "\u2029\u202f\u2065\u206a"},  // their neighbours stay
         }) {
        EXPECT_EQ(PlayerText::SanitizeName(name), stored) << testing::PrintToString(name);
    }
    EXPECT_FALSE(PlayerText::IsValidPlayerId("id\u202e"));
    EXPECT_FALSE(PlayerText::IsValidPlayerId("id\u0085"));
}

TEST(PlayerTextTest, Utf8CheckRefusesBrokenAndOverlongSequences) {
    EXPECT_TRUE(PlayerText::IsValidUtf8("plain"));
    EXPECT_TRUE(PlayerText::IsValidUtf8("Zoë 李 🏃"));
    // In order: a byte that cannot occur, a lead byte without its continuation, '/' spelled in two
    // and in three bytes, a surrogate, a value above U+10FFFF, and a continuation byte without a
    // lead.
    for (std::string bad : {"\xff", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
                            "\xf4\x90\x80\x80", "a\x80"}) {
        EXPECT_FALSE(PlayerText::IsValidUtf8(bad)) << testing::PrintToString(bad);
    }
}

TEST(PlayerTextTest, PlayerIdsMayNotHoldSeparators) {
    EXPECT_TRUE(PlayerText::IsValidPlayerId("g12345678901234567890"));
    EXPECT_TRUE(PlayerText::IsValidPlayerId("desktop-8f2e_a.b"));
    for (const std::string& bad : std::vector<std::string>{"", "G:123", "a|b", "a;b", "a/b", "a\nb",
                                                           std::string(129, 'x'), "\xff"}) {
        EXPECT_FALSE(PlayerText::IsValidPlayerId(bad)) << testing::PrintToString(bad);
    }
}

TEST(ReplyTextTest, ListsAndRecordsHaveTheirWireShape) {
    // The fields are name, score, id and claim flag. This week's list shows only name and score,
    // and last week's adds the id and the flag as 0 or 1.
    std::vector<LeaderboardEntry> entries{{"a", 10, "p1", false}, {"b", 5, "p2", true}};
    EXPECT_EQ(ReplyText::ThisWeek(entries), "Success;a:10;b:5");
    EXPECT_EQ(ReplyText::LastWeek(entries), "a:10:p1:0;b:5:p2:1");
    EXPECT_EQ(ReplyText::ThisWeek({}), "Success");
    EXPECT_EQ(ReplyText::LastWeek({}), "");

    PlayerRecord record;
    record.playerId = "id";
    record.username = "name";
    record.playerLoginType = "type";
    // Only the first and the last number are set, so the reply shows where the numbers begin and
    // end, and that untouched ones start at 0.
    record.numbers[RecordSlot(RecordNumber::HighScore)] = 1;
    record.numbers[RecordSlot(RecordNumber::CurrentEnvironment)] = -2;
    EXPECT_EQ(ReplyText::Record("Success", record),
              "Success|name|type|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-2|id");
}

}  // namespace
}  // namespace dld::server
