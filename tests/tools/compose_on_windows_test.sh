#!/usr/bin/env bash
# couponpaste-compose.exe under Wine, under the Chinese code page (936) and the English one
# (1252): Windows hands it its arguments in UTF-16, so --format unicode takes emoji; the GBK
# run takes the values as code page 936 gives them, whatever the system's code page; and the
# run directory comes from the program's wide path, the GBK run naming it by its short name
# where GBK lacks a character of the long one.
# usage: compose_on_windows_test.sh COUPONPASTE-COMPOSE.EXE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
wine_environment
ensure_wine_prefix || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/优惠券✨工具"
mkdir "$folder"
cp "$1" "$folder/couponpaste-compose.exe"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

windows_path() {  # the Windows form of a Unix path below Wine's Z: drive
    printf 'Z:%s' "${1//\//\\}"
}

compose() {  # compose LOCALE ARGS...: the program in its folder, under that locale
    local locale=$1
    shift
    LC_ALL=$locale wine "$folder/couponpaste-compose.exe" "$@"
}

crlf=$'\r\n'
long_folder=$(windows_path "$folder")
short_folder=$(windows_path "$(wine winepath -s "$folder" | tr -d '\r')")
fire='🔥'
for locale in zh_CN.UTF-8 en_US.UTF-8; do
    compose "$locale" --format unicode --picture --title "$fire新款™" \
        --payload "$(windows_path "$work/unicode")" 2>"$work/err"
    check "$locale unicode: exit 0" 0 $?
    check "$locale unicode: the emoji and the program's folder, in UTF-8" \
        "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" filepath=\"$long_folder/待发图片.bmp\" shortcut=\"\"></EditElement><EditElement type=\"0\"><![CDATA[${crlf}$fire新款™]]></EditElement></QQRichEditFormat>x" \
        "$(cat "$work/unicode"; echo x)"
    check "$locale unicode: nothing on standard error" "" "$(cat "$work/err")"

    # 新款 in GBK, and 936's best fit for the yen sign (the full-width yen).
    compose "$locale" --title "新款¥" >"$work/gbk"
    check "$locale ansi: exit 0" 0 $?
    printf '<QQRichEditFormat><Info version="1001"></Info><EditElement type="0"><![CDATA[\r\n\xd0\xc2\xbf\xee\xa3\xa4]]></EditElement></QQRichEditFormat>' \
        >"$work/gbk.expected"
    cmp -s "$work/gbk.expected" "$work/gbk"
    check "$locale ansi: the values in code page 936" 0 $?

    compose "$locale" --utf8 --picture --title "新款" >"$work/gbk-picture"
    check "$locale ansi with a picture: exit 0" 0 $?
    check "$locale ansi with a picture: the folder by its short name" \
        "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" filepath=\"$short_folder/待发图片.bmp\" shortcut=\"\"></EditElement><EditElement type=\"0\"><![CDATA[${crlf}新款]]></EditElement></QQRichEditFormat>" \
        "$(cat "$work/gbk-picture")"

    compose "$locale" --utf8 --title "$fire" >/dev/null 2>&1
    check "$locale ansi with --utf8: an emoji has no GBK form, bad usage" 2 $?

    # A promotion text in a folder whose name GBK cannot write: the fields in UTF-8, whatever
    # the system's code page.
    printf '%s\r\n' "$fire 纯棉T恤™" '券后39.9' 'https://m.tb.cn/h.abc' >"$folder/推广✨.txt"
    compose "$locale" --read-promotion "$(windows_path "$folder/推广✨.txt")" >"$work/fields" \
        2>"$work/err"
    check "$locale promotion: exit 0" 0 $?
    check "$locale promotion: the fields in UTF-8" "title=$fire 纯棉T恤™
original_price=
coupon_price=39.9
coupon_link=
order_link=
combo_link=https://m.tb.cn/h.abc
copy_text=
x" "$(tr -d '\r' <"$work/fields"; echo x)"
done

checks_done "compose on Windows"
