/*
 * Checks percent encoding of single strings and the joining of fields into a form body, comparing
 * exact output.
 */
#include <gtest/gtest.h>

#include "engine/net/FormEncoding.h"

namespace engine {
namespace {

struct EncodingCase {
    const char* text;
    const char* encoded;
};

TEST(FormEncodingTest, KeepsOnlyUnreservedCharacters) {
    const EncodingCase cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"a&b=c", "a%26b%3Dc"},
        {"1|2|3", "1%7C2%7C3"},
        {"é", "%C3%A9"},
        {"ẞ€😀", "%E1%BA%9E%E2%82%AC%F0%9F%98%80"},
        {"%/?#[]@!$'()*,;\"<>\\^`{}",
         "%25%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%22%3C%3E%5C%5E%60%7B%7D"},
        {"\r\n\t", "%0D%0A%09"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(PercentEncode(text), encoded) << text;
    }
}

TEST(FormEncodingTest, EncodesNulAndHighBytesAsTheyAre) {
    // The explicit length keeps the NUL, which would otherwise end the string after "a". Encoding
    // works byte by byte, so bytes that are not valid UTF-8 pass through the same way.
    EXPECT_EQ(PercentEncode(std::string("a\0b", 3)), "a%00b");
    EXPECT_EQ(PercentEncode("\xFF\x80"), "%FF%80");
}

TEST(FormEncodingTest, JoinsFieldsInTheirOrder) {
    const std::vector<WebField> form = {
        {"zeta", "1"}, {"alpha", "two words"}, {"zeta", "again"}, {"empty", ""}, {"", "keyless"}};
    // Repeated keys both stay, and an empty key or value still gets its equals sign.
    EXPECT_EQ(EncodeForm(form), "zeta=1&alpha=two%20words&zeta=again&empty=&=keyless");
}

TEST(FormEncodingTest, EmptyFormIsEmptyBody) {
    EXPECT_EQ(EncodeForm({}), "");
}

}  // namespace
}  // namespace engine
