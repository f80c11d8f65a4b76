#!/usr/bin/env bash
# Fails when a Windows program of the build imports a DLL that is not Windows' own, such as
# a MinGW runtime left dynamic (libstdc++, libgcc, libwinpthread): the tool must run from a
# bare folder on any Windows. CouponPaste.exe is run from folders others can write (Downloads,
# a shared drive), and Windows looks for an imported DLL in the program's folder first unless it
# is one it always takes from its own folder (a known DLL): it imports only those, and
# comctl32, which its manifest binds to the system's copy. WinHTTP, which downloads a picture,
# is loaded from the system folder at its first use. CouponPaste.exe must also start on
# Windows 7, so it may not import the display-scale functions that later Windows versions
# brought (it looks them up at run time), nor WinHTTP's later functions.
# CouponPaste.exe must be loaded at a random place (ASLR: dynamic base, with its relocations),
# never run its data as code (NX), and use its whole address space: high-entropy ASLR for the
# 64-bit program; large-address-aware for the 32-bit one, so that 64-bit Windows gives it 4 GiB.
# It stays under 512 KiB, its runtime inside.
# usage: check_imports.sh OBJDUMP BIN_DIR
set -euo pipefail
# objdump's words ("file format", "large address aware") are translated in other locales.
export LC_ALL=C
objdump=$1
bin=$2
newer_than_windows7='^(WinHttpGetProxyForUrlEx|WinHttpGetProxyForUrlEx2|WinHttpCreateProxyResolver|WinHttpGetProxyResult|WinHttpGetProxyResultEx|WinHttpFreeProxyResult|WinHttpFreeProxyResultEx|WinHttpResetAutoProxy|WinHttpGetProxySettingsVersion|WinHttpReadDataEx|WinHttpQueryHeadersEx|WinHttpSetProxySettingsPerUser|WinHttpWebSocket[A-Za-z]+|GetDpiForWindow|GetDpiForSystem|GetDpiFromDpiAwarenessContext|GetSystemMetricsForDpi|AdjustWindowRectExForDpi|SystemParametersInfoForDpi|SetThreadDpiAwarenessContext|GetThreadDpiAwarenessContext|GetWindowDpiAwarenessContext|SetProcessDpiAwarenessContext|AreDpiAwarenessContextsEqual|EnableNonClientDpiScaling|LogicalToPhysicalPointForPerMonitorDPI|PhysicalToLogicalPointForPerMonitorDPI|GetDpiForMonitor|SetProcessDpiAwareness|GetProcessDpiAwareness)$'
known_dlls='^(kernel32|user32|gdi32|msvcrt|ole32|oleaut32|shell32|shlwapi|advapi32|comdlg32|comctl32)\.dll$'
windows_dlls='^(kernel32|user32|gdi32|shell32|advapi32|comctl32|comdlg32|ole32|oleaut32|shlwapi|uxtheme|msvcrt|ucrtbase|ws2_32|version|winmm|imm32|winhttp|crypt32|api-ms-win-[a-z0-9-]+)\.dll$'

shopt -s nullglob
programs=("$bin"/*.exe)
if [ ${#programs[@]} -eq 0 ]; then
    echo "no programs in $bin"
    exit 1
fi

status=0
for program in "${programs[@]}"; do
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$dlls" ]; then
        echo "$(basename "$program"): no import table found"
        status=1
        continue
    fi
    while read -r dll; do
        if ! grep -qiE "$windows_dlls" <<<"$dll"; then
            echo "$(basename "$program") imports $dll, which is not part of Windows"
            status=1
        fi
    done <<<"$dlls"
    if [ "$(basename "$program")" = CouponPaste.exe ]; then
        while read -r dll; do
            if ! grep -qiE "$known_dlls" <<<"$dll"; then
                echo "CouponPaste.exe imports $dll, which Windows may load from the program's folder"
                status=1
            fi
        done <<<"$dlls"
        newer=$("$objdump" -p "$program" | awk '/DLL Name:/ {inside=1; next} inside && NF >= 3 && $2 ~ /^[0-9]+$/ {print $3}' |
            grep -E "$newer_than_windows7" || true)
        if [ -n "$newer" ]; then
            echo "CouponPaste.exe imports $(tr '\n' ' ' <<<"$newer")which Windows 7 does not have"
            status=1
        fi
        bytes=$(stat -c %s "$program")
        if [ "$bytes" -ge $((512 * 1024)) ]; then
            echo "CouponPaste.exe is $bytes bytes: the tool is kept under 512 KiB"
            status=1
        fi
        headers=$("$objdump" -fp "$program")
        wanted=(DYNAMIC_BASE NX_COMPAT)
        if grep -q 'file format pei-i386' <<<"$headers"; then
            if ! grep -q 'large address aware' <<<"$headers"; then
                echo "CouponPaste.exe (32-bit) is not large-address-aware"
                status=1
            fi
        else
            wanted+=(HIGH_ENTROPY_VA)
        fi
        for flag in "${wanted[@]}"; do
            if ! grep -qw "$flag" <<<"$headers"; then
                echo "CouponPaste.exe lacks $flag"
                status=1
            fi
        done
        if ! grep -qE 'Entry 5 [0-9a-f]+ [0-9a-f]*[1-9a-f][0-9a-f]* Base Relocation Directory' \
            <<<"$headers"; then
            echo "CouponPaste.exe has no relocations: Windows cannot move it (no ASLR)"
            status=1
        fi
    fi
    echo "$(basename "$program"): $(tr '\n' ' ' <<<"$dlls")"
done
exit $status
