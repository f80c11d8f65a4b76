// Every fixed text of the tool, written once in the list below and stored in both encodings
// the tool writes. The sources are UTF-8; the build stores plain literals in GBK (code page
// 936, -fexec-charset=GBK), so literal::NAME is the text as the GBK document and the composer's
// GBK run write it, a Literal<Gbk>, and u8 literals in UTF-8 whatever that setting says, so
// literal::utf8::NAME is the same text in UTF-8, a Literal<Utf8>, as the window shows it
// (through UTF-16) and the Unicode documents carry it. Literals<Encoding>::NAME is either one,
// for code written once for both encodings.
#pragma once

#include "core/text/encodings.h"

// X(NAME, "text") for each fixed text. Each text is one string literal: its UTF-8 form is
// made by pasting u8 onto it.
#define COUPONPASTE_LITERALS(X)                                                             \
    /* Rich-edit document pieces. */                                                        \
    X(kRichHeader, "<QQRichEditFormat><Info version=\"1001\"></Info>")                      \
    X(kImageElementOpen, "<EditElement type=\"1\" filepath=\"")                             \
    X(kImageElementClose, "\" shortcut=\"\"></EditElement>")                                \
    X(kTextElementOpen, "<EditElement type=\"0\"><![CDATA[")                                \
    X(kTextElementClose, "]]></EditElement>")                                               \
    X(kRichClose, "</QQRichEditFormat>")                                                    \
    X(kCdataEnd, "]]>")                                                                     \
    X(kCdataEndSplit, "]]]]><![CDATA[>")                                                    \
                                                                                            \
    /* The staging picture's name, joined to the run directory with a forward slash. */     \
    X(kStagingFileSuffix, "/待发图片.bmp")                                                  \
                                                                                            \
    /* Words of the message. */                                                             \
    X(kLineEnd, "\r\n")                                                                     \
    X(kOriginalPriceWord, "原价")                                                           \
    X(kCouponPriceWord, "   券后")                                                          \
    X(kCurrencyWord, "元")                                                                  \
    X(kCouponWord, "优惠券：")                                                              \
    X(kOrderWord, "下单：")                                                                 \
    X(kComboWord, "优惠券下单链接：")                                                       \
    X(kSeparator, "------------------------------------")                                   \
                                                                                            \
    /* Message boxes. */                                                                    \
    X(kNothingToSend, "请填写数据后生成！")                                                 \
    X(kNothingToSendTitle, "提示")                                                          \
    X(kBadCouponLink, "优惠券地址格式错误！")                                               \
    X(kBadOrderLink, "下单地址格式错误！")                                                  \
    X(kErrorTitle, "错误提示！")                                                            \
    X(kPictureNotSaved, "图片保存失败：")                                                   \
    X(kFileNotAPicture, "这个文件不是图片，或者这台电脑打不开这种图片：")                   \
    X(kPictureFileDamaged, "图片文件不完整或已损坏：")                                      \
    X(kPictureFileUnreadable, "图片文件打不开（可能正被其他程序占用，或已被移走、删除）：") \
    X(kPictureTooLarge, "图片太大（最多 6400 万像素）：")                                   \
    X(kPictureFileTooLarge, "图片文件太大（最多 512 MB）：")                                \
    X(kPictureFileGone, "图片文件已经不在了（可能已被聊天软件清理或被删除）：")             \
    X(kChatPictureOnTheNetwork,                                                             \
      "消息里的图片在网络共享文件夹里，为了安全没有打开，请把图片保存到电脑上再拖进来。")   \
    X(kNoPictureInFiles, "拖进来或复制的文件里没有图片。")                                  \
    X(kNoPictureDropped, "拖进来的内容里没有图片。")                                        \
    X(kPictureNoMemory, "内存不足，图片没有取到：")                                         \
    X(kCopiedPictureDamaged, "复制的图片不完整或已损坏。")                                  \
    X(kCopiedPictureTooLarge, "复制的图片太大（最多 6400 万像素）。")                       \
    X(kCopiedPictureFileTooLarge, "复制的图片文件太大（最多 512 MB）。")                    \
    X(kCopiedPictureNoMemory, "内存不足，复制的图片没有取到。")                             \
    X(kPictureNotTaken, "图片没有取到，请再粘贴一次。")                                     \
    X(kPictureSmall, "没有找到 200×200 像素以上的图片，已取第一张，图片较小，请核对。")     \
    X(kMessageWithdrawn, "图片换了，剪贴板上的上一条消息已撤下，请重新点生成。")            \
    X(kPictureKeptForTheMessage,                                                            \
      "剪贴板正被其他程序占用，剪贴板上的上一条消息撤不下来，图片没有换。请稍后再试。")     \
                                                                                            \
    /* A picture downloaded from its web address that gave none: what happened, then that */ \
    /* the picture shown stays. */                                                          \
    X(kWebPictureCannotConnect, "连不上图片所在的网站（请检查网络），图片没有下载。")       \
    X(kWebPictureRefused, "图片所在的网站拒绝了下载（网址可能已经失效），图片没有下载。")   \
    X(kWebPictureTooManyRedirects, "图片的网址转向太多次，图片没有下载。")                  \
    X(kWebPictureHttpsToHttp,                                                               \
      "图片的网址从加密的 https 转到了不加密的 http，为了安全，图片没有下载。")             \
    X(kWebPictureUntrusted, "图片所在网站的安全证书不受信任，为了安全，图片没有下载。")     \
    X(kWebPictureLoginRequired, "图片所在的网站要求登录，图片没有下载。")                   \
    X(kWebPictureTimedOut, "下载图片超时，图片没有下载完。")                                \
    X(kWebPictureTooLarge, "网上的图片文件太大（最多 512 MB），图片没有下载。")             \
    X(kWebPictureNotAPicture, "从网址下载到的不是图片，或者这台电脑打不开这种图片。")       \
    X(kWebPictureDamaged, "下载到的图片不完整或已损坏。")                                   \
    X(kWebPictureTooManyPixels, "下载到的图片太大（最多 6400 万像素）。")                   \
    X(kWebPictureNoMemory, "内存不足，下载的图片没有取到。")                                \
    X(kPictureShownStays, "图片框里的图片保持不变。")                                       \
                                                                                            \
    X(kPreparingPicture, "正在准备图片")                                                    \
    X(kGenerateWaitsForPicture, "图片正在准备中，准备好后马上生成消息……")                   \
    X(kMessageBeingPrepared, "消息正在准备中，完成后会自动放入剪贴板……")                    \
    X(kGenerateDropped, "消息没有生成，剪贴板已清空。")                                     \
    X(kGenerateNoMemory, "内存不足，消息没有生成，剪贴板保持不变。")                        \
    X(kGenerateNoMemoryAfterEmptying, "内存不足，消息没有生成，剪贴板已清空。")             \
    X(kActionNoMemory, "内存不足，刚才的操作没有完成。")                                    \
    X(kActionFailed, "出现意外错误，刚才的操作没有完成。")                                  \
    X(kRunningCopyNotAnswering,                                                             \
      "这个文件夹里已经打开的 CouponPaste 没有响应。请等它响应，或在任务管理器里结束它后再打开。") \
                                                                                            \
    /* Filling the form from a promotion text on the clipboard. */                          \
    X(kFillFromClipboardMenu, "从剪贴板填写商品信息\tCtrl+Shift+V")                         \
    X(kNoItemInText,                                                                        \
      "剪贴板上的文字里没有找到商品（淘宝、天猫的链接，淘口令，或标明的价格），没有填写。") \
    X(kFillDoubtsTitle, "请核对")                                                           \
    X(kFillClipboardHeld,                                                                   \
      "剪贴板正被其他程序占用，没有填写。请稍后再按 Ctrl+Shift+V。")                         \
    X(kFillClipboardHoldsNoText, "剪贴板上没有文字，没有填写。")                            \
    X(kClipboardHeld, "消息没有放到剪贴板上：剪贴板正被其他程序占用，请稍后再点生成。")     \
    X(kMessageNotPlaced, "消息没有放到剪贴板上，请再点一次生成。")                          \
                                                                                            \
    /* Hint captions. */                                                                    \
    X(kHintNeutral, "提示：")                                                               \
    X(kHintSeparateFromCoupon, "提示：检测到生成类型为优惠券+下单链接分开型！")             \
    X(kHintSeparateFromOrder, "提示：检测到生成类型为优惠券+下单链接！")                    \
    X(kHintCombo, "提示：检测到生成类型为二合一型！")                                       \
                                                                                            \
    /* What the promotion reader knows: lists of words, which "|" separates, and sets of */ \
    /* characters (the fillers and the units). */                                           \
    X(kReadCouponAfterSpellings, "券后|卷后|劵后|券後|卷後|劵後")                           \
    X(kReadYuanLookalike, "亓")                                                             \
    X(kReadOriginalPriceLabels, "原价|在售价|优惠前|原價|在售價|優惠前")                    \
    X(kReadCouponPriceLabels, "券后|到手|跟我买|折后|跟我買|折後")                          \
    X(kReadUnitPriceLabels, "单价|單價")                                                    \
    X(kReadPriceFillers, "价格为是仅只需要约價為僅約")                                      \
    X(kReadNeverPriceAfter, "满|减|返|券面额|滿|減|券面額")                                 \
    X(kReadCountUnits, "罐件包片个盒袋瓶只支条双箱卷粒颗张对套份枚根台组桶杯抽层個隻")      \
    X(kReadMeasureUnits, "斤两克升毫厘寸米码度天年月周秒岁人次期折倍万号%*×")               \
    X(kReadNotUnits, "包邮|天猫|现价|現價")                                                 \
    X(kReadPerUnitSigns, "/／一每")                                                         \
    X(kReadMoneyNames, "RMB|CNY|rmb|cny|人民币|人民幣")                                     \
    X(kReadCurrencies, "元|块")                                                             \
    /* Money as people say it: 9块9 and 9块9毛 are 9.9, 5毛 is 0.5, 5毛钱 too. */            \
    X(kReadSpokenYuan, "块")                                                                \
    X(kReadSpokenTenths, "毛")                                                              \
    X(kReadAfterTenths, "钱")                                                               \
    /* A price of several pieces: 2件到手74.85, 拍2件 到手74.85, 到手74.85元2件; not 第2件. */ \
    X(kReadPieceUnit, "件")                                                                 \
    X(kReadBeforePieces, "拍|买|满|買|滿")                                                  \
    X(kReadNotPiecesBefore, "第")                                                           \
    X(kReadCouponLinkLabels, "领券|优惠券")                                                 \
    X(kReadOrderLinkLabels, "下单|抢购|商品链接")                                           \
    X(kReadComboLinkLabels, "二合一|优惠券下单链接")                                        \
    X(kReadLinkFillers, "链接地址入口")                                                     \
    X(kReadPlatformTags, "淘宝|天猫")                                                       \
    X(kReadInstructions, "复制|直接打开|手机淘宝|淘宝搜索|即可查看|点击链接")               \
    /* What a chat program writes in its plain text for a picture or a face. */            \
    X(kReadChatPlaceholders, "[图片]|[表情]|[动画表情]")                                    \
                                                                                            \
    /* Doubts about a promotion text: what, "：", the values, the end. */                  \
    X(kDoubtTwo, "两个")                                                                    \
    X(kDoubtSeveral, "多个")                                                                \
    X(kDoubtAnd, " 和 ")                                                                    \
    X(kDoubtColon, "：")                                                                    \
    X(kDoubtCountBefore, " 等 ")                                                            \
    X(kDoubtCountAfter, " 个")                                                              \
    X(kDoubtNotFilled, "，没有填写，请核对")                                                \
    X(kDoubtFilledAsCombo, "，已填在二合一链接，请核对")                                    \
    X(kDoubtOriginalPrice, "商品原价")                                                      \
    X(kDoubtCouponPrice, "券后价格")                                                        \
    X(kDoubtCouponLink, "优惠券链接")                                                       \
    X(kDoubtOrderLink, "下单链接")                                                          \
    X(kDoubtComboLink, "二合一链接")                                                        \
    X(kDoubtCouponWithoutItem, "只有优惠券链接，没有下单链接")                              \
    X(kDoubtItemWithoutCoupon, "只有下单链接，没有优惠券链接")                              \
    X(kDoubtUnusedLink, "没有用上的链接")                                                   \
    X(kDoubtForeignLink, "不是优惠券、商品或二合一链接")                                    \
    X(kDoubtUnitPrice, " 是单价")                                                           \
    X(kDoubtNoNumber, "没有读到数字")                                                       \
    X(kDoubtNumberGoesOn, "的数字后面还连着数字")                                           \
    X(kDoubtNumberMarks, "的数字上有拿不准的符号")                                          \
    X(kDoubtUnknownUnit, "的数字后面是不认得的单位")                                        \
    X(kDoubtPiecesBefore, " 是 ")                                                           \
    X(kDoubtPiecesAfter, " 件的价格")                                                       \
    X(kDoubtFilledIn, "，已填在")                                                           \
    X(kDoubtPleaseCheck, "，请核对")                                                        \
    X(kDoubtCapitalScheme, "链接开头的 http 要写成小写")                                    \
    X(kDoubtShownCut, "…")                                                                  \
    X(kDoubtTextCut, "文字太长，只读了前面 64 KB，后面的没有读，请核对")                    \
    X(kDoubtsNotListedBefore, "还有 ")                                                      \
    X(kDoubtsNotListedAfter, " 处未列出")

namespace cp {

namespace literal {
// Each name becomes one inline constexpr object, so every translation unit that includes this
// header shares the same Literal. The constructor takes the literal as a reference to its array,
// so N counts the zero at the end and size() is N - 1, in bytes of GBK as the build stored them.
// For example, kCurrencyWord is one Han character, stored in two GBK bytes, so
// literal::kCurrencyWord.size() is 2.
#define COUPONPASTE_AS_GBK(name, text) inline constexpr Literal<Gbk> name{text};
// Expanding the list once with the GBK maker defines every fixed text in cp::literal, in list
// order, under the name the list gives it.
COUPONPASTE_LITERALS(COUPONPASTE_AS_GBK)
#undef COUPONPASTE_AS_GBK

// In C++17 a u8 literal is an array of char.
namespace utf8 {
// The ## pastes u8 onto the single string-literal token that each entry holds, which is why each
// text must be written as one literal. If an entry held two adjacent literals, only the first
// would carry u8. Sizes here count UTF-8 bytes and so differ from the GBK ones: the one-character
// kCurrencyWord takes three bytes, so literal::utf8::kCurrencyWord.size() is 3, against 2 for
// literal::kCurrencyWord.
#define COUPONPASTE_AS_UTF8(name, text) inline constexpr Literal<Utf8> name{u8##text};
// Running the same list through the UTF-8 maker gives cp::literal::utf8 exactly the names that
// cp::literal has. Every text therefore exists in both encodings, and a name added to the list
// appears in both at once.
COUPONPASTE_LITERALS(COUPONPASTE_AS_UTF8)
#undef COUPONPASTE_AS_UTF8
}  // namespace utf8
}  // namespace literal

// The primary template is declared only. Any encoding without a specialization below is an
// incomplete type, so naming one of its members fails to compile instead of picking a text in the
// wrong encoding.
template <class Encoding>
struct Literals;

// For GBK, each member is the plain literal from cp::literal, so code written for Encoding = Gbk
// gets the bytes that the GBK document and the composer's GBK run write.
template <>
struct Literals<Gbk> {
// auto& binds a reference to the namespace-scope object, deduced as const Literal<Gbk>&, so no
// second copy of the text is made. A reference to an object of static storage is a constant
// expression, and a static constexpr member is implicitly inline in C++17, so this needs no
// out-of-class definition. Literals<Gbk>::kLineEnd is the very object literal::kLineEnd.
#define COUPONPASTE_NAME_GBK(name, text) static constexpr auto& name = literal::name;
    // Expanding the list here gives Literals<Gbk> one member per fixed text, each under the same
    // name it has in cp::literal.
    COUPONPASTE_LITERALS(COUPONPASTE_NAME_GBK)
#undef COUPONPASTE_NAME_GBK
};

// For UTF-8, each member is the u8 literal from cp::literal::utf8. Generic code can write
// Literals<Encoding>::kSeparator and get a Literal<Encoding>, which Text<Encoding> takes through
// its implicit constructor or its operator+= and operator+. A text of the other encoding does not
// convert.
template <>
struct Literals<Utf8> {
// This works the same way as the GBK maker but refers into literal::utf8, so each member is a
// constant reference to the UTF-8 object of the same name.
#define COUPONPASTE_NAME_UTF8(name, text) static constexpr auto& name = literal::utf8::name;
    // Because both specializations expand the one list, Literals<Gbk> and Literals<Utf8> always
    // have the same member names. Code written once for both encodings compiles for either, as
    // long as it names only texts in the list.
    COUPONPASTE_LITERALS(COUPONPASTE_NAME_UTF8)
#undef COUPONPASTE_NAME_UTF8
};

}  // namespace cp
