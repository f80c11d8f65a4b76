/*
 * Tests the link rules in both encodings: the fixed page spellings, the rewrite of claim and
 * result coupon pages to the mobile page, the cut of an item link down to its page and id, and the
 * check that a link names an item page of either site. Each rule walks the text by characters of
 * the encoding it is given. The same bytes can therefore match as UTF-8 and fail as GBK, where a
 * lead byte takes the byte after it.
 */
#include "core/message/link_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cp;

// The cases are written as bytes, and each is read as a text of the encoding under test.
const std::string kClaim = "https://taoquan.taobao.com/coupon/unify_apply.htm";
const std::string kResult = "https://taoquan.taobao.com/coupon/unify_apply_result.htm";
// Plain http; the same path over https is not recognised as a coupon page.
const std::string kMobile = "http://shop.m.taobao.com/shop/coupon.htm";
const std::string kMall = "https://detail.tmall.com/item.htm?";
const std::string kMarket = "https://item.taobao.com/item.htm?";
// UTF-8 texts are u8 literals or escapes: this file's plain literals are stored in GBK.
const std::string kNi = "\xE4\xBD\xA0";  // U+4F60: GBK would pair A0 with the byte after it

TEST(LinkConstants, SpellTheMarketplacePages) {
    EXPECT_EQ(couponClaimLink<Gbk>().bytes(), kClaim);
    EXPECT_EQ(couponResultLink<Gbk>().bytes(), kResult);
    EXPECT_EQ(mobileCouponLink<Gbk>().bytes(), kMobile);
    EXPECT_EQ(mallItemPrefix<Gbk>().bytes(), kMall);
    EXPECT_EQ(marketItemPrefix<Gbk>().bytes(), kMarket);
}

// The GBK loop checks link only where ok holds; the UTF-8 loop checks it always.
struct CouponCase {
    const char* what;
    std::string text;
    bool ok;
    std::string link;
};

// Claim and result pages both become the mobile page, with what follows kept. Every claim page is
// replaced and matching is case-sensitive. Text with none of the three pages, empty text included,
// is refused.
TEST(NormaliseCouponLink, RewritesRecognisedPagesToTheMobilePage) {
    const CouponCase cases[] = {
        {"claim page keeps its query", kClaim + "?sellerId=1&activityId=ab", true,
         kMobile + "?sellerId=1&activityId=ab"},
        {"result page with words around it", "\xC1\xEC " + kResult + "?activityId=9 go", true,
         "\xC1\xEC " + kMobile + "?activityId=9 go"},
        {"mobile page unchanged", kMobile + "?activityId=7", true, kMobile + "?activityId=7"},
        {"mobile page over https is not recognised",
         "https://shop.m.taobao.com/shop/coupon.htm?activityId=7", false, ""},
        {"claim and mobile page: the claim case wins", kClaim + "?a=1 " + kMobile + "?b=2", true,
         kMobile + "?a=1 " + kMobile + "?b=2"},
        {"every claim page is replaced", kClaim + "?a " + kClaim + "?b", true,
         kMobile + "?a " + kMobile + "?b"},
        {"case matters", "HTTPS://TAOQUAN.TAOBAO.COM/coupon/unify_apply.htm", false, ""},
        {"empty", "", false, ""},
        {"some other page", "https://www.taobao.com/?coupon", false, ""},
    };
    for (const CouponCase& c : cases) {
        const CouponLinkResult<Gbk> result = normaliseCouponLink(GbkText(c.text));
        EXPECT_EQ(result.ok, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(result.link.bytes(), c.link) << c.what;
        }
    }
}

// canonical is what the cut gives; accepted is what the acceptance check says of that cut.
struct OrderCase {
    const char* what;
    std::string text;
    std::string canonical;
    bool accepted;
};

// The result is the page prefix, id= and the value up to the next & or the end of the text. Words
// before the link are dropped, and words after an id that ends the text stay. A name that merely
// ends in id= is skipped, and an empty or missing id gives empty text, which is refused.
TEST(CanonicaliseOrderLink, CutsTheLinkDownToItemAndId) {
    const OrderCase cases[] = {
        {"tracking parameter, id, another parameter",
         kMall + "spm=a1z10.1&id=612345678901&skuId=4", kMall + "id=612345678901", true},
        {"id as the last parameter keeps its number", kMarket + "spm=x&id=5550001",
         kMarket + "id=5550001", true},
        {"id first, then more parameters", kMarket + "id=42&ali_trackid=2:mm", kMarket + "id=42",
         true},
        {"no & at all: taken unchanged", kMarket + "id=5550001", kMarket + "id=5550001", true},
        {"longer names ending in id= are not the id",
         kMall + "pvid=abc&suid=def&id=777&x=1", kMall + "id=777", true},
        {"only a longer name ending in id=: refused", kMall + "pvid=abc&scm=1", "", false},
        {"an empty id: refused", kMall + "spm=1&id=&x=2", "", false},
        {"http:// item link: the host text starts at byte 7",
         "http://detail.tmall.com/item.htm?spm=1&id=9", "https:///detail.tmall.com/item.htm?id=9",
         false},
        {"words around the link: the id runs to the end of the text",
         "\xC2\xF2 " + kMarket + "a=1&id=88 now", kMarket + "id=88 now", true},
        {"no & and another page", "https://www.taobao.com/item.htm?id=1",
         "https://www.taobao.com/item.htm?id=1", false},
    };
    for (const OrderCase& c : cases) {
        const GbkText canonical = canonicaliseOrderLink(GbkText(c.text));
        EXPECT_EQ(canonical.bytes(), c.canonical) << c.what;
        EXPECT_EQ(isAcceptedOrderLink(canonical), c.accepted) << c.what;
    }
}

// The prefix, with its ?, may sit anywhere in the text; the page without a query is refused.
TEST(IsAcceptedOrderLink, WantsAnItemPageOfEitherSite) {
    EXPECT_TRUE(isAcceptedOrderLink(GbkText(kMall + "id=1")));
    EXPECT_TRUE(isAcceptedOrderLink(GbkText("see " + kMarket + "id=1")));
    EXPECT_FALSE(isAcceptedOrderLink(GbkText("https://detail.tmall.com/item.htm")));
    EXPECT_FALSE(isAcceptedOrderLink(GbkText("")));
}

TEST(LinkRules, ReadTheTextInTheEncodingTheyAreGiven) {
    // The same bytes: GBK pairs E4 BD, then A0 with the byte that follows the character.
    EXPECT_FALSE(normaliseCouponLink(GbkText(kNi + kMobile)).ok);
    // As UTF-8 the three bytes are one character, so the mobile page after it is found and left as
    // it is.
    EXPECT_EQ(normaliseCouponLink(Utf8Text(kNi + kMobile)).link.bytes(), kNi + kMobile);
    // GBK finds no "&" at a character start, so it takes the link as it is.
    EXPECT_EQ(canonicaliseOrderLink(GbkText(kMall + "x=" + kNi + "&id=5")).bytes(),
              kMall + "x=" + kNi + "&id=5");
    // UTF-8 ends the character before the &, so the parameter is found and the link is cut to its
    // id.
    EXPECT_EQ(canonicaliseOrderLink(Utf8Text(kMall + "x=" + kNi + "&id=5")).bytes(),
              kMall + "id=5");
    // GBK pairs A0 with the h of https and so hides the item prefix; UTF-8 finds it.
    EXPECT_FALSE(isAcceptedOrderLink(GbkText(kNi + kMall + "id=5")));
    EXPECT_TRUE(isAcceptedOrderLink(Utf8Text(kNi + kMall + "id=5")));
}

// Characters around or glued to the page are stepped over whole, and a sequence cut short at the
// end stays as bytes. A lead byte whose sequence takes the page's first byte hides the page.
TEST(NormaliseCouponLinkUtf8, RewritesRecognisedPagesAroundAnyCharacters) {
    const CouponCase cases[] = {
        {"emoji and Chinese words around the link", u8"领券🔥 " + kClaim + u8"?activityId=9 ✨", true,
         u8"领券🔥 " + kMobile + u8"?activityId=9 ✨"},
        {"an emoji glued to the page and in the query", u8"🔥" + kResult + u8"?a=🔥", true,
         u8"🔥" + kMobile + u8"?a=🔥"},
        {"a character cut off at the end kept", kClaim + "?a=1\xF0\x9F", true,
         kMobile + "?a=1\xF0\x9F"},
        {"a page whose first byte a lead byte takes is not there", "\xC3" + kClaim, false, ""},
        {"mobile page unchanged", kMobile + u8"?activityId=7🔥", true, kMobile + u8"?activityId=7🔥"},
    };
    // A refused UTF-8 link is expected to come back empty.
    for (const CouponCase& c : cases) {
        const CouponLinkResult<Utf8> result = normaliseCouponLink(Utf8Text(c.text));
        EXPECT_EQ(result.ok, c.ok) << c.what;
        EXPECT_EQ(result.link.bytes(), c.link) << c.what;
    }
}

// Only an & at a character start begins a parameter, and only id= right after one counts, so id=
// glued to an emoji is passed over. With an & but no id the result is empty, and with no & the
// text is kept whole.
TEST(CanonicaliseOrderLinkUtf8, CutsTheLinkDownAroundAnyCharacters) {
    const OrderCase cases[] = {
        {"a four-byte character right before &id=", kMall + u8"spm=🔥&id=42&x=1", kMall + "id=42",
         true},
        {"a four-byte character right before id=", kMall + u8"a=1&x=🔥id=5&id=6", kMall + "id=6",
         true},
        {"a three-byte character right before &id=", kMall + u8"x=你&id=5", kMall + "id=5", true},
        {"an emoji in the id is kept", kMall + u8"spm=1&id=🔥42&x", kMall + u8"id=🔥42", true},
        {"emoji before the link: the id runs to the end of the text",
         u8"🔥抢 " + kMarket + u8"a=1&id=88 ✨", kMarket + u8"id=88 ✨", true},
        {"an emoji in the host", u8"https://detail.🔥.com/item.htm?a=1&id=3",
         u8"https://detail.🔥.com/item.htm?id=3", false},
        {"an & that a lead byte takes starts no parameter", kMall + "a=1&b=\xE4\xBD&id=5", "",
         false},
        {"a character cut off at the end of the id kept", kMall + "a=1&id=7\xF0\x9F",
         kMall + "id=7\xF0\x9F", true},
        {"no & at all: taken unchanged", kMarket + u8"id=5🔥", kMarket + u8"id=5🔥", true},
    };
    for (const OrderCase& c : cases) {
        const Utf8Text canonical = canonicaliseOrderLink(Utf8Text(c.text));
        EXPECT_EQ(canonical.bytes(), c.canonical) << c.what;
        EXPECT_EQ(isAcceptedOrderLink(canonical), c.accepted) << c.what;
    }
}

}  // namespace
