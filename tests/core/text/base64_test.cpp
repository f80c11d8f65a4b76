// RFC 4648's base64, written and read.
#include "core/text/base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/text/data_address.h"

namespace {

using namespace cp;

// The seven RFC 4648 inputs run from 0 to 6 bytes, so each remainder after whole groups of three
// (0, 1, 2) appears twice, and each padding form, none, "=" and "==", is checked.
TEST(AppendBase64, GivesRfc4648sTestVectors) {
    const char* const cases[][2] = {{"", ""},
                                    {"f", "Zg=="},
                                    {"fo", "Zm8="},
                                    {"foo", "Zm9v"},
                                    {"foob", "Zm9vYg=="},
                                    {"fooba", "Zm9vYmE="},
                                    {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        // out starts as "<" so the check shows that appendBase64 adds after what the string
        // already holds instead of replacing it.
        std::string out = "<";
        appendBase64(out, reinterpret_cast<const unsigned char*>(c[0]), std::strlen(c[0]));
        EXPECT_EQ(out, std::string("<") + c[1]) << c[0];
    }
    // 0xFB 0xFF 0xBF split into the 6-bit groups 62, 63, 62, 63, which are the alphabet's last two
    // characters '+' and '/'; none of the text vectors reaches them.
    const unsigned char high[] = {0xFB, 0xFF, 0xBF};
    std::string out;
    appendBase64(out, high, sizeof high);
    EXPECT_EQ(out, "+/+/");
}

// A data: address's base64 read back into the bytes it was written from, as RFC 4648 gives them.
TEST(DataDecoder, ReadsRfc4648sTestVectors) {
    // The last two inputs show that the reader skips a space between groups and takes a percent
    // escape: %59 gives Y, so "Zm9v%59mFy" reads as "Zm9vYmFy".
    const char* const cases[][2] = {{"", ""},
                                    {"Zg==", "f"},
                                    {"Zm8=", "fo"},
                                    {"Zm9v", "foo"},
                                    {"Zm9vYg==", "foob"},
                                    {"Zm9vYmE=", "fooba"},
                                    {"Zm9vYmFy", "foobar"},
                                    {"Zm9v YmFy", "foobar"},
                                    {"Zm9v%59mFy", "foobar"}};
    for (const auto& c : cases) {
        DataDecoder decoder(true, 100, 100);
        // The address has an empty media type before ";base64,", and reading it must both succeed
        // and leave problem() at none.
        ASSERT_TRUE(decodeDataUrl(std::string("data:;base64,") + c[0], decoder)) << c[0];
        EXPECT_EQ(decoder.problem(), DataProblem::none) << c[0];
        EXPECT_EQ(std::string(decoder.bytes().begin(), decoder.bytes().end()), c[1]) << c[0];
    }
}

}  // namespace
