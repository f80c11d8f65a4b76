#!/usr/bin/env bash
# The command-line composer, driven from outside: outputs, exit codes, --utf8, --format, the
# picture options and --read-promotion.
set -u
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

mall='https://detail.tmall.com/item.htm?'
claim='https://taoquan.taobao.com/coupon/unify_apply.htm'
mobile='http://shop.m.taobao.com/shop/coupon.htm'
crlf=$'\r\n'

# A whole document in UTF-8 mode, with the preview written to a file.
"$driver" --utf8 --picture --run-dir 'C:\工具' --title '新款' --original-price 99 \
    --coupon-price 49 --coupon-link "$claim?a=1" --order-link "${mall}spm=x&id=7&y=2" \
    --preview "$work/preview" --payload "$work/payload" 2>"$work/err"
check "produced: exit 0" 0 $?
check "produced: document" \
    "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" filepath=\"C:\\工具/待发图片.bmp\" shortcut=\"\"></EditElement><EditElement type=\"0\"><![CDATA[${crlf}新款${crlf}原价99元   券后49元${crlf}优惠券：$mobile?a=1${crlf}下单：${mall}id=7]]></EditElement></QQRichEditFormat>" \
    "$(cat "$work/payload")"
check "produced: preview" \
    "C:\\工具/待发图片.bmp${crlf}新款${crlf}原价99元   券后49元${crlf}优惠券：$mobile?a=1${crlf}下单：${mall}id=7${crlf}x" \
    "$(cat "$work/preview"; echo x)"
check "produced: nothing on standard error" "" "$(cat "$work/err")"

# GBK is the default both ways: the same title in GBK bytes comes back as GBK bytes.
gbk_title=$(printf '\xd0\xc2\xbf\xee')  # 新款
"$driver" --title "$gbk_title" >"$work/gbk"
check "gbk: exit 0" 0 $?
printf '<QQRichEditFormat><Info version="1001"></Info><EditElement type="0"><![CDATA[\r\n%s]]></EditElement></QQRichEditFormat>' \
    "$gbk_title" >"$work/gbk.expected"
cmp -s "$work/gbk.expected" "$work/gbk"
check "gbk: document bytes" 0 $?

# A refusal: exit 1, title and text on standard error, empty outputs written anyway.
echo stale >"$work/payload"
"$driver" --utf8 --title T --coupon-link 'https://example.com/c' --order-link "${mall}id=1" \
    --preview "$work/preview" --payload "$work/payload" 2>"$work/err"
check "refused: exit 1" 1 $?
check "refused: message" "错误提示！: 优惠券地址格式错误！" "$(cat "$work/err")"
check "refused: empty document" 0 "$(stat -c %s "$work/payload")"
check "refused: preview so far" "T${crlf}x" "$(cat "$work/preview"; echo x)"

"$driver" --utf8 >/dev/null 2>"$work/err"
check "nothing to send: exit 1" 1 $?
check "nothing to send: message" "提示: 请填写数据后生成！" "$(cat "$work/err")"

# The Unicode run: UTF-8 in and out, characters GBK lacks included, and GBK's rule never
# applied (it would pair 恤's last byte with the "&" before the id and refuse the order link).
fire='🔥'
"$driver" --format unicode --picture --run-dir 'C:\优惠券✨工具' --title "$fire【爆款】纯棉T恤™" \
    --original-price 99 --coupon-price 49 --coupon-link "$claim?a=1" \
    --order-link "${mall}q=纯棉T恤&id=7&y=2" --copy-text "包邮 🚚" \
    --preview "$work/preview" --payload "$work/payload" 2>"$work/err"
check "unicode: exit 0" 0 $?
check "unicode: document" \
    "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" filepath=\"C:\\优惠券✨工具/待发图片.bmp\" shortcut=\"\"></EditElement><EditElement type=\"0\"><![CDATA[${crlf}🔥【爆款】纯棉T恤™${crlf}原价99元   券后49元${crlf}优惠券：$mobile?a=1${crlf}下单：${mall}id=7${crlf}------------------------------------${crlf}包邮 🚚]]></EditElement></QQRichEditFormat>x" \
    "$(cat "$work/payload"; echo x)"
check "unicode: preview" \
    "C:\\优惠券✨工具/待发图片.bmp${crlf}🔥【爆款】纯棉T恤™${crlf}原价99元   券后49元${crlf}优惠券：$mobile?a=1${crlf}下单：${mall}id=7${crlf}------------------------------------${crlf}包邮 🚚x" \
    "$(cat "$work/preview"; echo x)"
check "unicode: nothing on standard error" "" "$(cat "$work/err")"
"$driver" --format unicode --utf8 --title "$fire" >"$work/with-utf8"
"$driver" --format unicode --title "$fire" >"$work/without-utf8"
cmp -s "$work/with-utf8" "$work/without-utf8"
check "unicode: --utf8 changes nothing" 0 $?
"$driver" --utf8 --title "$fire" >/dev/null 2>&1
check "ansi with --utf8: an emoji has no GBK form, bad usage" 2 $?

# The HTML Format block, byte for byte: offsets, the picture's file URL, the escaped text,
# and no zero byte at the end.
"$driver" --format html --picture --run-dir 'C:\优惠券✨工具' --title "$fire A&B  <x>" \
    --payload "$work/html" --preview "$work/preview" 2>"$work/err"
check "html: exit 0" 0 $?
printf '%s' "Version:0.9${crlf}StartHTML:0000000105${crlf}EndHTML:0000000259${crlf}StartFragment:0000000137${crlf}EndFragment:0000000227${crlf}<html><body><!--StartFragment--><img src=\"file:///C:/优惠券✨工具/待发图片.bmp\"><br>🔥 A&amp;B &nbsp;&lt;x&gt;<!--EndFragment--></body></html>" \
    >"$work/html.expected"
cmp "$work/html.expected" "$work/html"
check "html: block bytes" 0 $?
check "html: preview in UTF-8" "C:\\优惠券✨工具/待发图片.bmp${crlf}🔥 A&B  <x>${crlf}x" \
    "$(cat "$work/preview"; echo x)"

# A PNG's bytes as the picture inside the HTML, in base64 without line breaks; a file that is no
# PNG, or another format, is bad usage.
printf '\x89PNG\r\n\x1a\n%s' "$(head -c 300 /dev/zero | tr '\0' 'x')" >"$work/picture.png"
"$driver" --format html --title T --picture-png "$work/picture.png" --payload "$work/html" \
    2>"$work/err"
check "html with a PNG: exit 0" 0 $?
check "html with a PNG: the picture inside, then the text" 1 \
    "$(grep -c -F "<!--StartFragment--><img src=\"data:image/png;base64,$(base64 -w0 "$work/picture.png")\"><br>T<!--EndFragment-->" "$work/html")"
printf 'GIF89a' >"$work/not.png"
"$driver" --format html --title T --picture-png "$work/not.png" >/dev/null 2>"$work/err"
check "html with a file that is no PNG: exit 2" 2 $?
check "html with a file that is no PNG: said" 1 \
    "$(grep -c -- '--picture-png takes a PNG file' "$work/err")"
"$driver" --format unicode --title T --picture-png "$work/picture.png" >/dev/null 2>&1
check "a PNG with another format: exit 2" 2 $?
# A photo goes in as a JPEG: the start of image, then whatever the file holds.
printf '\xff\xd8\xff\xe0 photo' >"$work/photo.jpg"
"$driver" --format html --title T --picture-jpeg "$work/photo.jpg" --payload "$work/html" \
    2>"$work/err"
check "html with a JPEG: exit 0" 0 $?
check "html with a JPEG: the picture inside, then the text" 1 \
    "$(grep -c -F "<!--StartFragment--><img src=\"data:image/jpeg;base64,$(base64 -w0 "$work/photo.jpg")\"><br>T<!--EndFragment-->" "$work/html")"
"$driver" --format html --title T --picture-jpeg "$work/picture.png" >/dev/null 2>"$work/err"
check "html with a PNG given as a JPEG: exit 2" 2 $?
check "html with a PNG given as a JPEG: said" 1 \
    "$(grep -c -- '--picture-jpeg takes a JPEG file' "$work/err")"

# --picture beside a picture file says nothing more, before it or after it.
picture_beside() {  # picture_beside NAME OPTIONS...: the block of $work/html, without --picture
    local name=$1
    shift
    "$driver" --format html --title T "$@" --payload "$work/given.html" 2>"$work/err"
    check "$name: exit 0" 0 $?
    cmp -s "$work/html" "$work/given.html"
    check "$name: the block as without --picture" 0 $?
}
"$driver" --format html --title T --picture-png "$work/picture.png" --payload "$work/html"
picture_beside "--picture, then a PNG" --picture --picture-png "$work/picture.png"
picture_beside "a PNG, then --picture" --picture-png "$work/picture.png" --picture
"$driver" --format html --title T --picture-jpeg "$work/photo.jpg" --payload "$work/html"
picture_beside "--picture, then a JPEG" --picture --picture-jpeg "$work/photo.jpg"
picture_beside "a JPEG, then --picture" --picture-jpeg "$work/photo.jpg" --picture

# Two pictures given are refused, saying so: the message carries one.
two_pictures() {  # two_pictures NAME OPTIONS...
    local name=$1
    shift
    "$driver" --format html --title T "$@" >/dev/null 2>"$work/err"
    check "$name: exit 2" 2 $?
    check "$name: said" 1 "$(grep -c -- '^couponpaste-compose: two pictures given' "$work/err")"
}
two_pictures "a PNG and a JPEG" --picture-png "$work/picture.png" --picture-jpeg "$work/photo.jpg"
two_pictures "a JPEG and a PNG" --picture-jpeg "$work/photo.jpg" --picture-png "$work/picture.png"
two_pictures "two PNGs" --picture-png "$work/picture.png" --picture-png "$work/picture.png"

# The plain text, byte for byte: UTF-8, CR LF line ends (a lone LF of the copy text too), no
# picture, no escapes, no closing zero.
"$driver" --format text --picture --run-dir 'C:\工具' --title "$fire A&B  <x>" \
    --original-price 99 --coupon-price 49 --coupon-link "$claim?a=1" \
    --order-link "${mall}spm=x&id=7&y=2" --copy-text $'包邮\n🚚' --payload "$work/text" \
    2>"$work/err"
check "text: exit 0" 0 $?
printf '%s' "$fire A&B  <x>${crlf}原价99元   券后49元${crlf}优惠券：$mobile?a=1${crlf}下单：${mall}id=7${crlf}------------------------------------${crlf}包邮${crlf}🚚" \
    >"$work/text.expected"
cmp "$work/text.expected" "$work/text"
check "text: the message's text in UTF-8" 0 $?
check "text: nothing on standard error" "" "$(cat "$work/err")"
# The window's GBK document: the UTF-8 run's message in GBK, each UTF-16 unit GBK lacks a "?".
"$driver" --format gbk --run-dir /x --title "珊瑚绒毛毯$fire" --coupon-price 9.9 --payload "$work/window-gbk"
check "gbk: exit 0" 0 $?
printf '%s' "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA[${crlf}珊瑚绒毛毯??   券后9.9元]]></EditElement></QQRichEditFormat>" |
    iconv -f UTF-8 -t GBK >"$work/window-gbk.expected"
cmp "$work/window-gbk.expected" "$work/window-gbk"
check "gbk: the window's GBK document, in GBK" 0 $?
"$driver" --format text --picture >"$work/text" 2>"$work/err"
check "text of a picture alone: exit 0" 0 $?
check "text of a picture alone: empty, nothing said" "0" "$(stat -c %s "$work/text")$(cat "$work/err")"

# The Unicode run's refusals: exit 1, its own message in UTF-8, an empty document.
for format in unicode html text; do
    echo stale >"$work/payload"
    "$driver" --format "$format" --title "$fire" --coupon-link "$claim" \
        --order-link "${mall}q=$fire&pvid=2" --payload "$work/payload" 2>"$work/err"
    check "$format refused: exit 1" 1 $?
    check "$format refused: message" "错误提示！: 下单地址格式错误！" "$(cat "$work/err")"
    check "$format refused: empty document" 0 "$(stat -c %s "$work/payload")"
done
"$driver" --format html >/dev/null 2>"$work/err"
check "html, nothing to send: exit 1" 1 $?
check "html, nothing to send: message" "提示: 请填写数据后生成！" "$(cat "$work/err")"

# ansi is the default: the same bytes with and without it.
"$driver" --title "$gbk_title" --format ansi >"$work/gbk.ansi"
cmp -s "$work/gbk.expected" "$work/gbk.ansi"
check "--format ansi: the default's bytes" 0 $?

# Hints, and bad usage.
check "hint: separate, from the order box" "提示：检测到生成类型为优惠券+下单链接！" \
    "$("$driver" --utf8 --hint order --coupon-link a --order-link b)"
check "hint: combined" "提示：检测到生成类型为二合一型！" "$("$driver" --utf8 --hint combo --combo-link c)"
check "hint: UTF-8 in the Unicode run" "提示：检测到生成类型为二合一型！" \
    "$("$driver" --format unicode --hint combo --combo-link "$fire")"
"$driver" --format sideways --title T >/dev/null 2>"$work/err"
check "bad format: exit 2" 2 $?
check "bad format: usage shown" 1 "$(grep -c '^usage:' "$work/err")"
"$driver" --format >/dev/null 2>&1
check "format without a value: exit 2" 2 $?
"$driver" --hint sideways >/dev/null 2>"$work/err"
check "bad hint: exit 2" 2 $?
"$driver" --bogus >/dev/null 2>"$work/err"
check "unknown option: exit 2" 2 $?
check "unknown option: usage shown" 1 "$(grep -c '^usage:' "$work/err")"
"$driver" --title >/dev/null 2>&1
check "missing value: exit 2" 2 $?

# A promotion text read into the form's fields: one UTF-8 line a field in the form's order, then
# the doubts; a line break of a value as \n and a backslash as \\.
printf '%s\n' '集木优品…面巾纸 【包邮】' '【在售价】54.90元' '【券后价】39.90元' \
    '【下单链接】https://m.tb.cn/h.VjIsNQI' '-----------------' \
    '注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看' >"$work/promotion"
"$driver" --read-promotion "$work/promotion" >"$work/fields" 2>"$work/err"
check "promotion: exit 0" 0 $?
check "promotion: the seven fields" "title=集木优品…面巾纸 【包邮】
original_price=54.90
coupon_price=39.90
coupon_link=
order_link=
combo_link=https://m.tb.cn/h.VjIsNQI
copy_text=注意，请完整复制这条信息，\$DYHU1oAqId8\$，到【手机淘宝】即可查看
x" "$(cat "$work/fields"; echo x)"
check "promotion: nothing on standard error" "" "$(cat "$work/err")"

printf '%s\r\n' '🔥罗技M330静音鼠标' '券后39.9' '到手价 29.9' 'https://m.tb.cn/h.a' 'C:\鼠标垫' \
    '送鼠标垫' >"$work/promotion"
check "promotion with doubts: copy text and doubt lines" "title=🔥罗技M330静音鼠标
original_price=
coupon_price=
coupon_link=
order_link=
combo_link=https://m.tb.cn/h.a
copy_text=券后39.9\\n到手价 29.9\\nC:\\\\鼠标垫\\n送鼠标垫
doubt=两个券后价格：39.9 和 29.9，没有填写，请核对" \
    "$("$driver" --read-promotion "$work/promotion")"

printf '今天天气不错\n京东同款 https://item.jd.com/100.html\n' >"$work/promotion"
"$driver" --read-promotion "$work/promotion" >"$work/fields" 2>"$work/err"
check "promotion without an item: exit 1" 1 $?
check "promotion without an item: nothing printed" "" "$(cat "$work/fields" "$work/err")"
"$driver" --read-promotion "$work/no-such-file" >/dev/null 2>"$work/err"
check "promotion file missing: exit 2" 2 $?
check "promotion file missing: said" 1 "$(grep -c -- '--read-promotion cannot read' "$work/err")"
# A zero byte would end the text where the clipboard's text ends: the file is no promotion text.
printf '券后9.9\n\0【下单链接】https://m.tb.cn/h.a\n' >"$work/promotion"
"$driver" --read-promotion "$work/promotion" >"$work/fields" 2>"$work/err"
check "promotion with a zero byte: exit 2" 2 $?
check "promotion with a zero byte: nothing printed" "" "$(cat "$work/fields")"
check "promotion with a zero byte: said" 1 \
    "$(grep -c -- '--read-promotion takes a text without zero bytes' "$work/err")"
"$driver" --read-promotion "$work/promotion" --title T >/dev/null 2>"$work/err"
check "promotion with another option: exit 2" 2 $?
check "promotion with another option: said" 1 \
    "$(grep -c -- '--read-promotion takes no other option' "$work/err")"

# An output that cannot be written is no usage error: exit 3, said on standard error.
"$driver" --title T --payload "$work/no-such-folder/payload" 2>"$work/err"
check "payload not written: exit 3" 3 $?
check "payload not written: said" "couponpaste-compose: could not write an output" \
    "$(cat "$work/err")"
"$driver" --title T --preview "$work/no-such-folder/preview" >/dev/null 2>"$work/err"
check "preview not written: exit 3" 3 $?
if [ -w /dev/full ]; then
    "$driver" --title T >/dev/full 2>/dev/null
    check "standard output full: exit 3" 3 $?
    "$driver" --hint coupon >/dev/full 2>/dev/null
    check "hint on a full standard output: exit 3" 3 $?
    printf '券后9.9\n' >"$work/promotion"
    "$driver" --read-promotion "$work/promotion" >/dev/full 2>/dev/null
    check "promotion on a full standard output: exit 3" 3 $?
fi

checks_done "compose driver"
