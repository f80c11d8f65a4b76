// The link rules on arbitrary pasted text, read as GBK and as UTF-8. An input is a coupon
// text and an order text separated by a zero byte; without one, the same text is tried as
// both.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/message/link_rules.h"
#include "core/text/text_primitives.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace cp;
using fuzz::require;

// ASCII, the same bytes in either encoding.
constexpr char kSecure[] = "https://";
constexpr char kItemPath[] = ".com/item.htm?";
constexpr char kIdAssignment[] = "id=";

// The page that normaliseCouponLink acts on: the first of the three, in its order, that
// the text holds.
template <class Encoding>
TextPos recognisedCouponPage(const Text<Encoding>& text) {
    for (const Text<Encoding>& page : {couponClaimLink<Encoding>(), couponResultLink<Encoding>(),
                                       mobileCouponLink<Encoding>()}) {
        const TextPos at = findText(text, page);
        if (at != kNotFound) return at;
    }
    return kNotFound;
}

template <class Encoding>
void checkCouponLink(const Text<Encoding>& text) {
    const CouponLinkResult<Encoding> coupon = normaliseCouponLink(text);
    const TextPos page = recognisedCouponPage(text);
    require(coupon.ok == (page != kNotFound), "a coupon link is accepted without its page");
    if (!coupon.ok) {
        require(coupon.link.empty(), "a refused coupon link still yields a link");
        return;
    }
    require(findText(coupon.link, mobileCouponLink<Encoding>()) != kNotFound,
            "an accepted coupon link does not point at the mobile coupon page");
    require(findText(coupon.link, couponClaimLink<Encoding>()) == kNotFound,
            "a claim page survives the rewrite");
    require(coupon.link.bytes().compare(0, static_cast<std::size_t>(page - 1), text.bytes(), 0,
                                        static_cast<std::size_t>(page - 1)) == 0,
            "the words before the coupon link changed");
}

template <class Encoding>
bool holdsAnItemPrefix(const Text<Encoding>& link) {
    return link.bytes().find(mallItemPrefix<Encoding>().bytes()) != std::string::npos ||
           link.bytes().find(marketItemPrefix<Encoding>().bytes()) != std::string::npos;
}

// A canonical link is "https://" + host + ".com/item.htm?id=" + id, the host as the rule
// takes it from the pasted text and the id the value of an "id" parameter in it.
template <class Encoding>
void checkCanonicalForm(const Text<Encoding>& text, const Text<Encoding>& canonical) {
    using T = Text<Encoding>;
    const T secure(kSecure);
    const T itemPath(kItemPath);
    const T head =
        concatText(secure, textBetween(text, secure, itemPath), itemPath, T(kIdAssignment));
    require(canonical.bytes().compare(0, head.size(), head.bytes()) == 0,
            "a canonical order link does not start with the item page");
    const std::string id = canonical.bytes().substr(head.size());
    require(!id.empty(), "a canonical order link has an empty id");
    require(findText(T(id), T("&")) == kNotFound, "a canonical order link keeps another parameter");
    require(text.bytes().find("?" + (kIdAssignment + id)) != std::string::npos ||
                text.bytes().find("&" + (kIdAssignment + id)) != std::string::npos,
            "the id of a canonical order link is no parameter of the pasted link");
}

template <class Encoding>
void checkOrderLink(const Text<Encoding>& text) {
    const Text<Encoding> canonical = canonicaliseOrderLink(text);
    if (findText(text, Text<Encoding>("&")) == kNotFound) {
        require(canonical == text, "an order link without parameters changed");
    } else if (!canonical.empty()) {
        checkCanonicalForm(text, canonical);
    }
    if (isAcceptedOrderLink(canonical)) {
        require(holdsAnItemPrefix(canonical), "an accepted order link names no item page");
    }
}

// The same bytes read in each encoding.
template <class Encoding>
void checkLinks(const std::string& coupon, const std::string& order) {
    checkCouponLink(Text<Encoding>(coupon));
    checkOrderLink(Text<Encoding>(order));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> field = fuzz::splitFields(data, size, 2);
    const bool oneText = field[1].empty();
    checkLinks<Gbk>(field[0], oneText ? field[0] : field[1]);
    checkLinks<Utf8>(field[0], oneText ? field[0] : field[1]);
    return 0;
}
