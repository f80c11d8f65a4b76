/*
 * Checks the byte-level text primitives on GBK and UTF-8 texts built from raw bytes, above all how
 * each encoding decides where a character starts. GBK takes a lead byte such as 0xB0 together with
 * the byte after it, and UTF-8 takes as many bytes as its lead byte announces, as far as the text
 * reaches. Finding, replacing, taking text between markers and cutting to a size all keep to those
 * starts, so a pattern's bytes inside a character are never a match, while appendReplacingBytes
 * works on plain bytes. Positions that findText, midText and textBetween use count from 1, and
 * findText gives -1 for no match.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text/ascii.h"
#include "core/text/encodings.h"
#include "core/text/text_primitives.h"

namespace {

using namespace cp;

// The cases are written as bytes, and each is read as a text of the encoding under test.

// "\xB0\x69" is a two-byte GBK character whose trail byte is the letter i.
const std::string kTrailI = "\xB0\x69";

// UTF-8 texts are written in escapes: this file's plain literals are stored in GBK.
const std::string kFire = "\xF0\x9F\x94\xA5";  // U+1F525, four bytes
const std::string kNi = "\xE4\xBD\xA0";        // U+4F60, continuation bytes BD A0

// One function says what a UTF-8 character is; the two readings part only where a sequence is
// not well formed.
TEST(Utf8Character, IsReadLenientlyByItsLeadOrStrictlyWhole) {
    // value is what both readings must give; lenient and strict are the byte counts each one
    // consumes, and they differ only for an ill-formed sequence, where lenient skips what the lead
    // announces and strict skips the lead alone.
    struct CharacterCase {
        const char* what;
        std::string bytes;
        char32_t value;
        std::size_t lenient;
        std::size_t strict;
    };
    // For "\xE4" "ab", E4 announces three bytes, so the lenient reading takes both letters (length
    // 3) and the strict one stops after E4 (length 1); the literal is split because a hex escape
    // runs on through every following hex digit, and "\xE4ab" would be one escape.
    const CharacterCase cases[] = {
        {"ASCII", "a", U'a', 1, 1},
        {"three bytes", kNi, 0x4F60, 3, 3},
        {"four bytes", kFire, 0x1F525, 4, 4},
        {"cut off by the end", kNi.substr(0, 2), 0xFFFD, 2, 1},
        {"ASCII where a continuation byte should be", "\xE4" "ab", 0xFFFD, 3, 1},
        {"an overlong form", "\xC0\x80", 0xFFFD, 2, 1},
        {"a surrogate", "\xED\xA0\x80", 0xFFFD, 3, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0xFFFD, 4, 1},
        {"a stray continuation byte", "\x80\x80", 0xFFFD, 1, 1},
        {"a byte that begins no character", "\xF8\x80\x80\x80", 0xFFFD, 1, 1},
    };
    for (const CharacterCase& c : cases) {
        const auto lenient = Utf8::characterAt(c.bytes, 0, Utf8::Reading::lenient);
        const auto strict = Utf8::characterAt(c.bytes, 0, Utf8::Reading::strict);
        EXPECT_EQ(lenient.length, c.lenient) << c.what;
        EXPECT_EQ(strict.length, c.strict) << c.what;
        EXPECT_EQ(lenient.value, c.value) << c.what;
        EXPECT_EQ(strict.value, c.value) << c.what;
    }
}

// One check of the schemes for the picture addresses and the promotion reader's links.
TEST(WebSchemeLengthAt, TakesHttpAndHttpsInAnyCase) {
    struct SchemeCase {
        const char* text;
        std::size_t at;
        std::size_t length;
    };
    const SchemeCase cases[] = {
        {"https://a", 0, 8},   {"http://a", 0, 7}, {"HTTPS://a", 0, 8}, {"Http://a", 0, 7},
        {"x hTTps://a", 2, 8}, {"https:/a", 0, 0}, {"https//a", 0, 0},  {"ftp://a", 0, 0},
        {"https://", 1, 0},    {"http", 0, 0},     {"", 0, 0},          {"https://a", 10, 0},
    };
    for (const SchemeCase& c : cases) {
        EXPECT_EQ(cp::webSchemeLengthAt(c.text, c.at), c.length) << c.text << " at " << c.at;
    }
}

// textLength counts bytes: one GBK character and a letter make 3.
TEST(TextLength, CountsBytes) {
    EXPECT_EQ(textLength(GbkText("")), 0);
    // The literal is split so that the letter a is not read as a further hex digit of the escape
    // before it.
    EXPECT_EQ(textLength(GbkText("\xD4\xAD"
                                 "a")),
              3);
    EXPECT_TRUE(isEmpty(GbkText("")));
    EXPECT_FALSE(isEmpty(GbkText(" ")));
}

// Outside bytes become a text only without a zero, which would end a clipboard document early;
// any other byte, a stray one included, is taken as it stands.
TEST(TextFromBytes, RefusesAZeroByteWhereverItStands) {
    using namespace std::string_literals;
    // These strings need the s suffix: built from a plain literal, each would stop at its first
    // zero and lose the byte under test; the zero is refused at the start, middle, end, and after
    // a multi-byte UTF-8 character.
    for (const std::string& bytes : {"\0"s, "\0abc"s, "ab\0c"s, "abc\0"s, kNi + "\0"s}) {
        EXPECT_FALSE(textFromBytes<Utf8>(bytes)) << testing::PrintToString(bytes);
        EXPECT_FALSE(textFromBytes<Gbk>(bytes)) << testing::PrintToString(bytes);
    }
    // Ill-formed bytes, 0xFF followed by a stray 0x80 or a GBK pair read as UTF-8, are accepted
    // and kept byte for byte.
    for (const std::string& bytes : {""s, "abc"s, kFire + kNi, "\xFF\x80"s, kTrailI}) {
        const std::optional<Utf8Text> text = textFromBytes<Utf8>(bytes);
        ASSERT_TRUE(text) << testing::PrintToString(bytes);
        EXPECT_EQ(text->bytes(), bytes);
    }
}

// Empty parts add nothing: "" + "b" + "" + "d" gives "bd".
TEST(ConcatText, JoinsTwoToFourParts) {
    EXPECT_EQ(concatText(GbkText("a"), GbkText("")).bytes(), "a");
    EXPECT_EQ(concatText(GbkText("a"), GbkText("b"), GbkText("c")).bytes(), "abc");
    EXPECT_EQ(concatText(GbkText(""), GbkText("b"), GbkText(""), GbkText("d")).bytes(), "bd");
}

// Shared by the GBK and UTF-8 tables; expected is the 1-based byte position of the first match
// that begins at a character start, or -1, which an empty pattern in an empty text also gives.
struct FindCase {
    const char* what;
    std::string text;
    std::string pattern;
    TextPos expected;
};

// Traced for GBK: "\xB0\xB0\xB0\x61" pairs as B0 B0 and B0 61, so the a is a trail byte and not
// found; "\xB0\xB0\x61" pairs only the two B0s, so the a starts a character at 3; in
// "x\xB0\xB0\xB0\x61\x61" the first a is a trail and the second, at 6, is found.
TEST(FindText, FollowsCharacterStarts) {
    const FindCase cases[] = {
        {"empty pattern in text", "abc", "", 1},
        {"empty pattern in empty text", "", "", -1},
        {"pattern in empty text", "", "a", -1},
        {"first of two matches", "xabab", "ab", 2},
        {"at the very start", "id=1", "id=", 1},
        {"at the very end", "xyz", "yz", 2},
        {"longer than the text", "ab", "abc", -1},
        {"case-sensitive", "ABC", "abc", -1},
        {"never on a trail byte", kTrailI + "d=5", "id=", -1},
        {"after a two-byte character", kTrailI + "id=5", "id=", 3},
        {"lead byte at the end still compared", "a\xB0", "\xB0", 2},
        {"lone lead byte at the end stops the search", "a\xB0", "b", -1},
        {"a pattern starting with a trail byte", "\xB0\x69\x69", "\x69", 3},
        {"odd run of lead bytes: the next byte is a trail byte", "\xB0\xB0\xB0\x61", "a", -1},
        {"even run of lead bytes: the next byte starts a character", "\xB0\xB0\x61", "a", 3},
        {"a match on a trail byte, then one at a character start", "x\xB0\xB0\xB0\x61\x61", "a",
         6},
        {"a longer pattern on a trail byte, then at a character start", kTrailI + "d=1&id=2",
         "id=", 7},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(findText(GbkText(c.text), GbkText(c.pattern)), c.expected) << c.what;
    }
}

// start counts from 1; a start below 1 or past the text, or a count of zero or less, gives an
// empty text, and a count past the end is cut to what remains.
struct MidCase {
    const char* what;
    TextPos start;
    TextPos count;
    std::string expected;
};

TEST(MidText, SlicesPlainBytes) {
    const GbkText text("abcdef");
    const MidCase cases[] = {
        {"inside", 2, 3, "bcd"},
        {"count past the end", 4, 100, "def"},
        {"last byte", 6, 1, "f"},
        {"start 0", 0, 3, ""},
        {"negative start", -1, 3, ""},
        {"start beyond the end", 7, 1, ""},
        {"count 0", 1, 0, ""},
        {"negative count", 1, -2, ""},
    };
    for (const MidCase& c : cases) {
        EXPECT_EQ(midText(text, c.start, c.count).bytes(), c.expected) << c.what;
    }
    EXPECT_EQ(midText(GbkText("\xD4\xAD"), 2, 1).bytes(), "\xAD") << "may cut a character in half";
}

struct ReplaceCase {
    const char* what;
    std::string text;
    std::string pattern;
    std::string replacement;
    std::string expected;
};

// Matches are taken left to right without overlap, and the replacement is not searched again:
// "aaa" with "aa" gives "ba", and each a becomes "<a>" only once; a lone lead byte at the end is
// kept unless it is itself the pattern.
TEST(ReplaceAll, ReplacesEveryMatchAtCharacterStarts) {
    const ReplaceCase cases[] = {
        {"empty text", "", "a", "b", ""},
        {"empty pattern", "abc", "", "x", "abc"},
        {"three equal bytes, two-byte pattern", "aaa", "aa", "b", "ba"},
        {"longer replacement at every match", "a-a-a", "a", "<a>", "<a>-<a>-<a>"},
        {"replacement empty", "a.b.c", ".", "", "abc"},
        {"no match", "abc", "x", "y", "abc"},
        {"trail byte is not a match start", kTrailI + "i", "i", "I", kTrailI + "I"},
        {"tail shorter than the pattern kept", "abab" "x", "ab", "", "x"},
        {"lone lead byte at the end kept", "a\xB0", "a", "b", "b\xB0"},
        {"lone lead byte, one-byte pattern, kept", "ab\xB0", "x", "y", "ab\xB0"},
        {"lead byte at the end replaced when it matches", "a\xB0", "\xB0", "z", "az"},
        {"whole text", "abc", "abc", "", ""},
        {"a match on a trail byte kept, the one after it replaced", "\xB0\xB0\xB0\x61\x61", "a",
         "b", "\xB0\xB0\xB0\x61\x62"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(replaceAll(GbkText(c.text), GbkText(c.pattern), GbkText(c.replacement)).bytes(),
                  c.expected)
            << c.what;
    }
}

// out keeps its "<x>" and gains the replaced text after it; "]]>" becomes "]]]]><![CDATA[>", which
// ends a CDATA section after "]]" and opens another before ">", and an empty pattern copies the
// text unchanged.
TEST(AppendReplacingBytes, WritesOntoTheEndOfWhatIsThere) {
    std::string out = "<x>";
    appendReplacingBytes(out, "a]]>b]]>", "]]>", "]]]]><![CDATA[>");
    EXPECT_EQ(out, "<x>a]]]]><![CDATA[>b]]]]><![CDATA[>");
    appendReplacingBytes(out, "c", "", "-");
    EXPECT_EQ(out, "<x>a]]]]><![CDATA[>b]]]]><![CDATA[>c");
}

TEST(AppendReplacingBytes, IgnoresCharacterStarts) {
    // A reader of markup sees "]]>" at byte 2, inside what GBK calls one character.
    const auto replaced = [](const std::string& text, const std::string& pattern,
                             const std::string& replacement) {
        std::string out;
        appendReplacingBytes(out, text, pattern, replacement);
        return out;
    };
    // replaceAll on a GbkText would pair 0x81 with the first ']' and pass this match by; the
    // byte-level replace finds it.
    EXPECT_EQ(replaced("\x81]]>", "]]>", "X"), "\x81X");
    // Adjacent matches are both replaced, with nothing left between them.
    EXPECT_EQ(replaced("]]>]]>", "]]>", "-"), "--");
    EXPECT_EQ(replaced("abc", "", "-"), "abc");
}

struct BetweenCase {
    const char* what;
    std::string text;
    std::string start;
    std::string end;
    std::string expected;
};

TEST(TextBetween, KeepsItsEdgeBehaviour) {
    const BetweenCase cases[] = {
        {"value between markers", "a=1&id=42&b=2", "id=", "&", "42"},
        {"value is the last parameter", "a=1&id=42", "id=", "&", ""},
        {"no start marker: copy from byte 2", "xyz&w", "id=", "&", "yz"},
        {"end marker right after start", "id=&x", "id=", "&", ""},
        {"host between scheme and path", "https://detail.tmall.com/item.htm?a", "https://",
         ".com/item.htm?", "detail.tmall"},
        {"no https: copy from byte 7", "http://item.taobao.com/item.htm?a", "https://",
         ".com/item.htm?", "/item.taobao"},
        {"empty text", "", "id=", "&", ""},
    };
    for (const BetweenCase& c : cases) {
        EXPECT_EQ(textBetween(GbkText(c.text), GbkText(c.start), GbkText(c.end)).bytes(),
                  c.expected)
            << c.what;
    }
}

TEST(FindText, TheEncodingDecidesWhereCharactersStart) {
    // GBK pairs E4 BD and takes A0 with the i; UTF-8 reads E4 BD A0 as one character.
    EXPECT_EQ(findText(GbkText(kNi + "id=1"), GbkText("id=")), -1);
    // Naming the encoding as a template argument must give the same answer as deducing it from the
    // GbkText arguments.
    EXPECT_EQ(findText<Gbk>(GbkText(kNi + "id=1"), GbkText("id=")), -1);
    EXPECT_EQ(findText(Utf8Text(kNi + "id=1"), Utf8Text("id=")), 4);
    // GBK pairs F0 9F and 94 A5 and then starts at the i; so does UTF-8's four-byte character.
    EXPECT_EQ(findText(GbkText(kFire + "id=1"), GbkText("id=")), 5);
    EXPECT_EQ(findText(Utf8Text(kFire + "id=1"), Utf8Text("id=")), 5);
}

// A lead byte claims the bytes it announces whatever they are, and bytes from 0xF8 up or a stray
// continuation byte stand alone; in "\xE0\xE0\xE0x" the first E0 takes the next two, so "\xE0x"
// could only begin at byte 3, inside that sequence, and is not found.
TEST(FindTextUtf8, FollowsCharacterStarts) {
    const FindCase cases[] = {
        {"empty pattern in text", "abc", "", 1},
        {"empty pattern in empty text", "", "", -1},
        {"four-byte character right before the pattern", kFire + "id=5", "id=", 5},
        {"a character's continuation bytes are never a match start", kNi + "x", "\xBD\xA0", -1},
        {"the same bytes standing alone after the character", kNi + "\xBD\xA0", "\xBD\xA0", 4},
        {"a match on a continuation byte, then one at a character start", kNi + "\xA0", "\xA0", 4},
        {"the first bytes of a character match at its start", kNi, "\xE4\xBD", 1},
        {"]]> right after a three-byte character", kNi + "]]>", "]]>", 4},
        {"a lead byte takes the bytes it announces, whatever they are", "\xC3xy", "x", -1},
        {"the byte after the announced ones starts a character", "\xC3xx", "x", 3},
        {"lead bytes inside an announced sequence are taken too", "\xE0\xE0\xE0x", "\xE0x", -1},
        {"bytes from 0xF8 up stand alone", "\xF8x", "x", 2},
        {"a stray continuation byte stands alone", "\x80x", "x", 2},
        {"a cut four-byte character is found at its lead", "a\xF0\x9F", "\xF0", 2},
        {"but not inside", "a\xF0\x9F", "\x9F", -1},
        {"a cut three-byte character hides its last byte", "a\xE4\xBD", "\xBD", -1},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(findText(Utf8Text(c.text), Utf8Text(c.pattern)), c.expected) << c.what;
    }
}

// In "\xC3xx" the lead C3 takes the first x, so only the second becomes y; a character cut off by
// the end is kept whole unless the pattern matches from its lead.
TEST(ReplaceAllUtf8, ReplacesEveryMatchAtCharacterStarts) {
    const ReplaceCase cases[] = {
        {"empty text", "", "a", "b", ""},
        {"empty pattern", kNi, "", "x", kNi},
        {"]]> between multi-byte characters", kNi + "]]>" + kFire, "]]>", "X", kNi + "X" + kFire},
        {"four-byte characters replaced whole", kFire + "a" + kFire, kFire, "*", "*a*"},
        {"continuation bytes equal to the pattern kept", kNi + kNi, "\xBD\xA0", "-", kNi + kNi},
        {"stray continuation bytes replaced", "\x80\x80", "\x80", ".", ".."},
        {"no match starts inside an announced sequence", "\xC3xx", "x", "y", "\xC3xy"},
        {"cut four-byte character at the end kept", "a\xF0\x9F\x94", "a", "b", "b\xF0\x9F\x94"},
        {"cut character kept when nothing matches", "ab\xE4\xBD", "x", "y", "ab\xE4\xBD"},
        {"cut character replaced when it matches from its lead", "a\xF0\x9F", "\xF0\x9F", "z",
         "az"},
        {"lone lead byte at the very end kept", "a\xF0", "a", "", "\xF0"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(
            replaceAll(Utf8Text(c.text), Utf8Text(c.pattern), Utf8Text(c.replacement)).bytes(),
            c.expected)
            << c.what;
    }
}

// In "id=\xE4&&x&y", E4 claims both & signs, so the first end marker at a character start is the
// one after x and the value is "\xE4&&x".
TEST(TextBetweenUtf8, KeepsTheSameEdgeBehaviour) {
    const BetweenCase cases[] = {
        {"a four-byte value between markers", "a=1&id=" + kFire + "42&b=2", "id=", "&",
         kFire + "42"},
        {"an end marker inside an announced sequence is no end", "id=\xE4&&x&y", "id=", "&",
         "\xE4&&x"},
        {"no start marker: copy from byte 2", "xyz&w", "id=", "&", "yz"},
        {"missing end marker", "id=" + kNi, "id=", "&", ""},
    };
    for (const BetweenCase& c : cases) {
        EXPECT_EQ(textBetween(Utf8Text(c.text), Utf8Text(c.start), Utf8Text(c.end)).bytes(),
                  c.expected)
            << c.what;
    }
}

// expected is the largest byte count, at most most, that ends on a character boundary.
struct CutCase {
    const char* what;
    std::string text;
    std::size_t most;
    std::size_t expected;
};

// "\xB0\xB0\xB0\xB0" pairs as two characters, so a limit of 3 falls inside the second and gives 2;
// a lead byte cut off by the text's end counts as whole, so "ab\xB0" fits in 3.
TEST(WholeCharactersWithin, CutsNoCharacterInHalf) {
    const CutCase gbk[] = {
        {"a text within the size is whole", "ab" + kTrailI, 10, 4},
        {"the size falls on a character's end", "a" + kTrailI + "b", 3, 3},
        {"the size falls between a lead and its trail", "a" + kTrailI + "b", 2, 1},
        {"a trail byte that looks like a lead pairs with the lead before it", "\xB0\xB0\xB0\xB0", 3,
         2},
        {"a lead byte cut off by the end counts as whole", "ab\xB0", 3, 3},
        {"nothing fits", kTrailI, 1, 0},
    };
    for (const CutCase& c : gbk) {
        EXPECT_EQ(wholeCharactersWithin<Gbk>(c.text, c.most), c.expected) << "GBK: " << c.what;
    }
    // In "a" + kFire + kNi the four-byte character takes bytes 2 to 5, so a limit of 4 falls
    // inside it and leaves 1, while 5 ends on it; kNi + kNi with 5 leaves 3.
    const CutCase utf8[] = {
        {"the size falls on a four-byte character's end", "a" + kFire + kNi, 5, 5},
        {"the size falls inside a four-byte character", "a" + kFire + kNi, 4, 1},
        {"the size falls inside a three-byte character", kNi + kNi, 5, 3},
        {"a stray continuation byte is a character of its own", "\x80\x80" + kNi, 2, 2},
        {"a cut character at the end counts as whole", "a\xE4\xBD", 3, 3},
    };
    for (const CutCase& c : utf8) {
        EXPECT_EQ(wholeCharactersWithin<Utf8>(c.text, c.most), c.expected) << "UTF-8: " << c.what;
    }
}

}  // namespace
