// A text in one encoding never passes for a text in the other: each check below asks the
// compiler whether a call or a conversion compiles, so a change that lets GBK reach where UTF-8
// is wanted, or the other way round, or raw bytes reach either unnamed, breaks the build here.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "core/message/composer.h"
#include "core/message/generate.h"
#include "core/message/hints.h"
#include "core/message/html_clipboard.h"
#include "core/message/link_rules.h"
#include "core/text/literals.h"
#include "core/text/text_primitives.h"

namespace {

using namespace cp;

// A text is made from bytes only by naming its encoding, and from the fixed texts of its own.
static_assert(!std::is_convertible_v<Utf8Text, GbkText>);
static_assert(!std::is_convertible_v<GbkText, Utf8Text>);
static_assert(!std::is_constructible_v<GbkText, Utf8Text>);
static_assert(!std::is_constructible_v<Utf8Text, GbkText>);
static_assert(!std::is_convertible_v<std::string, GbkText>);
static_assert(!std::is_convertible_v<const char*, Utf8Text>);
static_assert(std::is_constructible_v<GbkText, std::string>);
static_assert(std::is_convertible_v<Literal<Gbk>, GbkText>);
static_assert(std::is_convertible_v<Literal<Utf8>, Utf8Text>);
static_assert(!std::is_convertible_v<Literal<Utf8>, GbkText>);
static_assert(!std::is_convertible_v<Literal<Gbk>, Utf8Text>);
static_assert(!std::is_convertible_v<GbkText, std::string>);
static_assert(std::is_same_v<decltype(literal::kErrorTitle), const Literal<Gbk>>);
static_assert(std::is_same_v<decltype(literal::utf8::kErrorTitle), const Literal<Utf8>>);

// Calls of the tool's functions, for the compiler to say whether they compile.
#define COUPONPASTE_CALL_OF(Call, function)                               \
    struct Call {                                                         \
        template <class... Arguments>                                     \
        auto operator()(Arguments&&... arguments) const                   \
            -> decltype(function(std::forward<Arguments>(arguments)...)); \
    };
COUPONPASTE_CALL_OF(FindText, findText)
COUPONPASTE_CALL_OF(ReplaceAll, replaceAll)
COUPONPASTE_CALL_OF(TextBetween, textBetween)
COUPONPASTE_CALL_OF(ConcatText, concatText)
COUPONPASTE_CALL_OF(CanonicaliseOrderLink, canonicaliseOrderLink)
COUPONPASTE_CALL_OF(HintForCouponBox, hintForCouponBox)
COUPONPASTE_CALL_OF(StagingImagePath, stagingImagePath)
COUPONPASTE_CALL_OF(ComposeMessage, composeMessage)
#undef COUPONPASTE_CALL_OF

static_assert(std::is_invocable_v<FindText, GbkText, GbkText>);
static_assert(std::is_invocable_v<FindText, Utf8Text, Utf8Text>);
static_assert(!std::is_invocable_v<FindText, GbkText, Utf8Text>);
static_assert(!std::is_invocable_v<FindText, Utf8Text, GbkText>);
static_assert(!std::is_invocable_v<FindText, GbkText, std::string>);
static_assert(!std::is_invocable_v<FindText, std::string, std::string>);
static_assert(!std::is_invocable_v<ReplaceAll, Utf8Text, Utf8Text, GbkText>);
static_assert(!std::is_invocable_v<TextBetween, GbkText, Utf8Text, GbkText>);
static_assert(std::is_invocable_v<ConcatText, Literal<Gbk>, GbkText, Literal<Gbk>>);
static_assert(!std::is_invocable_v<ConcatText, GbkText, Utf8Text>);
static_assert(!std::is_invocable_v<ConcatText, Utf8Text, Literal<Gbk>>);
static_assert(!std::is_invocable_v<ConcatText, GbkText, std::string>);
static_assert(!std::is_invocable_v<CanonicaliseOrderLink, std::string>);
static_assert(!std::is_invocable_v<HintForCouponBox, Utf8Text, Utf8Text, GbkText>);
static_assert(!std::is_invocable_v<StagingImagePath, std::string>);

static_assert(std::is_invocable_v<ComposeMessage, ComposerInput<Gbk>, GbkText, PreviewSink<Gbk>&,
                                  NoticeBox<Gbk>&>);
static_assert(std::is_invocable_v<ComposeMessage, ComposerInput<Utf8>, Utf8Text, PreviewSink<Utf8>&,
                                  NoticeBox<Utf8>&>);
static_assert(!std::is_invocable_v<ComposeMessage, ComposerInput<Utf8>, GbkText, PreviewSink<Utf8>&,
                                   NoticeBox<Utf8>&>);
static_assert(!std::is_invocable_v<ComposeMessage, ComposerInput<Gbk>, GbkText, PreviewSink<Utf8>&,
                                   NoticeBox<Gbk>&>);
static_assert(
    !std::is_invocable_v<decltype(&PreviewSink<Gbk>::append), PreviewSink<Gbk>&, Utf8Text>);
static_assert(
    !std::is_invocable_v<decltype(&NoticeBox<Utf8>::show), NoticeBox<Utf8>&, GbkText, GbkText>);

// What a generate takes: the form in UTF-8, and a conversion from UTF-8 to GBK.
static_assert(std::is_invocable_v<decltype(&generateMessage), ComposerInput<Utf8>,
                                  RunDirectoryNames, GbkEncoder, HtmlPictureCopy>);
static_assert(!std::is_invocable_v<decltype(&generateMessage), ComposerInput<Gbk>,
                                   RunDirectoryNames, GbkEncoder, HtmlPictureCopy>);
static_assert(std::is_invocable_r_v<GbkText, GbkEncoder, Utf8Text>);
static_assert(!std::is_invocable_v<GbkEncoder, GbkText>);
static_assert(!std::is_constructible_v<HtmlBlock, GbkText, GbkText, HtmlPictureCopy>);

TEST(TextTypes, AFixedTextBecomesATextOfItsOwnEncodingWithItsBytes) {
    const GbkText gbk = literal::kCurrencyWord;
    const Utf8Text utf8 = literal::utf8::kCurrencyWord;
    EXPECT_EQ(gbk.bytes(), "\xD4\xAA");
    EXPECT_EQ(utf8.bytes(), "\xE5\x85\x83");
    EXPECT_EQ(concatText(GbkText("9"), literal::kCurrencyWord).bytes(), "9\xD4\xAA");
}

}  // namespace
