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

}  // namespace cp::test
