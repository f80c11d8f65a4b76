// The form's seven boxes by kind, 编辑框1 to 编辑框7, as a test or a benchmark writes a form
// out or what it expects of one. Portable and header-only: the core's tests use it too.
#pragma once

namespace cp::test {

template <class Text>
struct FormFields {
    Text title;
    Text originalPrice;
    Text couponPrice;
    Text couponLink;
    Text orderLink;
    Text comboLink;
    Text copyText;
};

// The same fields held as To.
template <class To, class From>
FormFields<To> fieldsAs(const FormFields<From>& form) {
    return {To(form.title),     To(form.originalPrice), To(form.couponPrice), To(form.couponLink),
            To(form.orderLink), To(form.comboLink),     To(form.copyText)};
}

// A product as a user fills it in, links copied from the marketplace's pages, in GBK (the
// tests' and the bench's plain literals are stored so).
inline const FormFields<const char*> kBlanketForm = {
    "【冬季新款】加厚珊瑚绒毛毯 双人床盖毯",
    "129",
    "39.9",
    "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2200812345678&activityId="
    "8f3c2a1b9d7e4c6f",
    "https://detail.tmall.com/item.htm?spm=a230r.1.14.16.5d3c6f1bQwErTy&id=561234567890&ns=1&"
    "abbucket=7",
    "",
    "天冷了，盖上就不想起床！\r\n领券立减90元，手慢无",
};

}  // namespace cp::test
