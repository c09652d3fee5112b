# The checks of `scripts/package --check` on a built .deb: its files and
# their places, its control fields, lintian, and a real install, start,
# MIME lookup and removal on this machine.

# Every file the package holds, and nothing else.
KESTRUN_PACKAGE_FILES=(
    /usr/bin/kestrun
    /usr/bin/kestrun-cli
    /usr/lib/kestrun/kestrun-marksheet-pdf.so
    /usr/share/applications/kestrun.desktop
    /usr/share/doc/kestrun/changelog.gz
    /usr/share/doc/kestrun/copyright
    /usr/share/icons/hicolor/16x16/apps/kestrun.png
    /usr/share/icons/hicolor/22x22/apps/kestrun.png
    /usr/share/icons/hicolor/24x24/apps/kestrun.png
    /usr/share/icons/hicolor/32x32/apps/kestrun.png
    /usr/share/icons/hicolor/48x48/apps/kestrun.png
    /usr/share/icons/hicolor/64x64/apps/kestrun.png
    /usr/share/icons/hicolor/128x128/apps/kestrun.png
    /usr/share/icons/hicolor/256x256/apps/kestrun.png
    /usr/share/icons/hicolor/scalable/apps/kestrun.svg
    /usr/share/kestrun/numbers3-history.csv
    /usr/share/kestrun/numbers4-history.csv
    /usr/share/man/man1/kestrun-cli.1.gz
    /usr/share/man/man1/kestrun.1.gz
    /usr/share/mime/packages/kestrun-document.xml
)
# The player's manual: every page and picture of doc/manual.
mapfile -t KESTRUN_MANUAL_FILES < <(cd "$KESTRUN_ROOT/doc/manual" &&
    find . \( -name '*.md' -o -name '*.png' \) | sed 's|^\./|/usr/share/kestrun/manual/|')
KESTRUN_PACKAGE_FILES+=("${KESTRUN_MANUAL_FILES[@]}")

# Packages the program needs whatever its libraries say: the libraries'
# own (found by dpkg-shlibdeps) and the window plugins and fonts.
KESTRUN_PACKAGE_DEPENDS=(
    libc6 libstdc++6 libcurl4 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6
    qt6-qpa-plugins fonts-noto-cjk fonts-liberation2
)

# Plans of both games are *.krn; a ナンバーズ3 plan is told by its signature.
KESTRUN_MIME_TYPES=(application/x-kestrun-document application/x-kestrun-numbers3-document)

kestrun_package_fail() {
    echo "package check failed: $*" >&2
    exit 1
}

# The package's entries as "MODE OWNER PATH", paths without the leading ".".
kestrun_package_entries() {
    dpkg-deb --contents "$1" | awk '{ path = $6; sub(/^\./, "", path); print $1, $2, path }'
}

kestrun_check_package_files() {
    local deb="$1" entries expected actual
    entries=$(kestrun_package_entries "$deb")
    expected=$(printf '%s\n' "${KESTRUN_PACKAGE_FILES[@]}" | sort)
    actual=$(awk '$1 !~ /^d/ { print $3 }' <<<"$entries" | sort)
    if [ "$expected" != "$actual" ]; then
        kestrun_package_fail "the files differ from the expected ones (< expected, > in the package):
$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
    fi
    local wrong
    wrong=$(awk '{ mode = $1 ~ /^d/ ? "drwxr-xr-x" : $3 ~ /^\/usr\/bin\/./ ? "-rwxr-xr-x" : "-rw-r--r--" }
                 $2 != "root/root" || $1 != mode' <<<"$entries")
    if [ -n "$wrong" ]; then
        kestrun_package_fail "entries with the wrong owner or mode:
$wrong"
    fi
    echo "Files and places: ${#KESTRUN_PACKAGE_FILES[@]} files as expected, owned by root"
}

kestrun_package_field() {
    dpkg-deb --field "$1" "$2"
}

kestrun_expect_field() {
    local deb="$1" field="$2" expected="$3" actual
    actual=$(kestrun_package_field "$deb" "$field")
    if [ "$actual" != "$expected" ]; then
        kestrun_package_fail "control field $field is '$actual', expected '$expected'"
    fi
}

kestrun_check_package_control() {
    local deb="$1" version="$2"
    kestrun_expect_field "$deb" Package kestrun
    kestrun_expect_field "$deb" Version "$version"
    kestrun_expect_field "$deb" Architecture "$(dpkg --print-architecture)"
    kestrun_expect_field "$deb" Section misc
    kestrun_expect_field "$deb" Priority optional
    if ! kestrun_package_field "$deb" Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^>]+>$'; then
        kestrun_package_fail "control field Maintainer is not 'Name <address>'"
    fi
    local depends package
    depends=$(kestrun_package_field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g')
    for package in "${KESTRUN_PACKAGE_DEPENDS[@]}"; do
        if ! grep -qx "$package" <<<"$depends"; then
            kestrun_package_fail "control field Depends lacks $package"
        fi
    done
    local description text
    description=$(kestrun_package_field "$deb" Description)
    for text in "Numbers 4" "ナンバーズ4"; do
        if ! grep -q "$text" <<<"$description"; then
            kestrun_package_fail "the description does not mention '$text' (English and Japanese)"
        fi
    done
    echo "Control fields: as expected"
    dpkg-deb --info "$deb"
}

kestrun_check_package_lintian() {
    echo "lintian:"
    lintian --fail-on error "$1" || kestrun_package_fail "lintian reports errors"
}

kestrun_is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# A display of our own: Xvfb picks a free number and writes it when ready.
kestrun_start_xvfb() {
    local work="$1" tries
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    KESTRUN_XVFB_PID=$!
    for tries in $(seq 100); do
        if [ -s "$work/display" ]; then
            KESTRUN_DISPLAY=":$(head -n 1 "$work/display")"
            return 0
        fi
        sleep 0.1
    done
    kestrun_package_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# Runs a command as a desktop session would: the installed programs only,
# and a home, configuration and data folder of the check's own.
kestrun_session() {
    local home="$KESTRUN_CHECK_WORK/home"
    env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="${KESTRUN_DISPLAY:-}" \
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_RUNTIME_DIR="$KESTRUN_CHECK_WORK/runtime" "$@"
}

# Starts the program from its desktop entry with a plan to open, as a menu
# or a file manager does, and waits for the plan's window. The entry must
# hand the file over itself: gio appends files to a command without a field
# code, other launchers drop them.
kestrun_check_start() {
    local work="$KESTRUN_CHECK_WORK" entry=/usr/share/applications/kestrun.desktop plan window pid
    if ! grep -Eq '^Exec=.* %[fF]( |$)' "$entry"; then
        kestrun_package_fail "the desktop entry's Exec line does not pass the file (%f): $(grep '^Exec=' "$entry")"
    fi
    plan="$work/plan.krn"
    kestrun_session kestrun-cli new "$plan"
    kestrun_start_xvfb "$work"
    kestrun_session gio launch "$entry" "$plan" >"$work/launch.log" 2>&1 ||
        kestrun_package_fail "the desktop entry did not launch: $(cat "$work/launch.log")"
    window=$(kestrun_session timeout 30 xdotool search --sync --name '^plan\.krn - Kestrun$' | head -n 1) ||
        kestrun_package_fail "no window 'plan.krn - Kestrun' within 30 s: $(cat "$work/launch.log")"
    pid=$(kestrun_session xdotool getwindowpid "$window")
    KESTRUN_PROGRAM_PID=$pid
    if [ "$(readlink "/proc/$pid/exe")" != /usr/bin/kestrun ]; then
        kestrun_package_fail "the window belongs to $(readlink "/proc/$pid/exe"), not /usr/bin/kestrun"
    fi
    echo "Start: the menu entry started /usr/bin/kestrun with plan.krn open"
    kestrun_check_manual "$window"
}

# F1 in the started program's window opens its chapter of the installed
# manual in the help window.
kestrun_check_manual() {
    local window="$1"
    kestrun_session xdotool windowfocus --sync "$window"
    kestrun_session xdotool key --clearmodifiers F1
    kestrun_session timeout 30 xdotool search --sync --name '^Kestrun の使い方$' >/dev/null ||
        kestrun_package_fail "F1 opened no window 'Kestrun の使い方' within 30 s"
    echo "Manual: ${#KESTRUN_MANUAL_FILES[@]} pages and pictures installed; F1 opens them in the program"
}

kestrun_check_mime() {
    local default type
    for type in "${KESTRUN_MIME_TYPES[@]}"; do
        default=$(kestrun_session xdg-mime query default "$type")
        if [ "$default" != kestrun.desktop ]; then
            kestrun_package_fail "xdg-mime names '$default' for $type, not kestrun.desktop"
        fi
        if ! grep -q "^$type:\*\.krn$" /usr/share/mime/globs; then
            kestrun_package_fail "the MIME database does not map *.krn to $type"
        fi
    done
    if ! grep -q "application/x-kestrun-numbers3-document" /usr/share/mime/magic; then
        kestrun_package_fail "the MIME database has no signature of ナンバーズ3 plans"
    fi
    echo "MIME: *.krn is ${KESTRUN_MIME_TYPES[*]}, opened by kestrun.desktop"
}

# Each game's history that comes with the program imports whole into a new
# player's empty history of that game.
kestrun_check_bundled_history() {
    local game database summary
    for game in 4 3; do
        database="$KESTRUN_CHECK_WORK/bundled/Numbers${game}DB.dat"
        summary=$(kestrun_session kestrun-cli db --game "$game" --file "$database" import --bundled 2>&1) ||
            kestrun_package_fail "db import --bundled --game $game failed: $summary"
        if ! grep -q '^追加: 7105件$' <<<"$summary"; then
            kestrun_package_fail "db import --bundled --game $game did not add the 7105 draws: $summary"
        fi
    done
    echo "Bundled history: each installed history imports its 7105 draws"
}

# The installed kestrun-cli finds the module that draws the mark sheets'
# PDF output beside it.
kestrun_check_pdf_output() {
    local plan="$KESTRUN_CHECK_WORK/pdf/plan.krn" pdf="$KESTRUN_CHECK_WORK/pdf/sheets.pdf" output
    mkdir -p "$(dirname "$plan")"
    output=$(kestrun_session kestrun-cli create "$plan" --grid 1/2/3/4 2>&1 &&
        kestrun_session kestrun-cli marksheet "$plan" --pdf "$pdf" 2>&1) ||
        kestrun_package_fail "marksheet --pdf failed: $output"
    if [ "$(head -c 5 "$pdf")" != "%PDF-" ]; then
        kestrun_package_fail "marksheet --pdf wrote no PDF file"
    fi
    echo "PDF output: the installed kestrun-cli draws mark sheets through its module"
}

# After removal: no file of the package, and neither the MIME database nor
# the desktop database still knows it.
kestrun_check_removed() {
    local file
    if kestrun_is_installed kestrun; then
        kestrun_package_fail "kestrun is still installed"
    fi
    for file in "${KESTRUN_PACKAGE_FILES[@]}"; do
        if [ -e "$file" ]; then
            kestrun_package_fail "$file outlived the removal"
        fi
    done
    if grep -rqs "application/x-kestrun-" /usr/share/mime/globs /usr/share/mime/application \
        /usr/share/applications/mimeinfo.cache; then
        kestrun_package_fail "the MIME or desktop database still names a type of Kestrun's plans"
    fi
    echo "Removal: no file and no MIME or desktop registration left"
}

kestrun_stop_check_processes() {
    local pid
    for pid in ${KESTRUN_PROGRAM_PID:-} ${KESTRUN_XVFB_PID:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    KESTRUN_PROGRAM_PID=""
    KESTRUN_XVFB_PID=""
}

# Whatever happens, the machine is left without the package.
kestrun_check_cleanup() {
    kestrun_stop_check_processes
    if kestrun_is_installed kestrun; then
        kestrun_as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y kestrun >/dev/null || true
    fi
    rm -rf "$KESTRUN_CHECK_WORK"
}

kestrun_check_installed() {
    local deb="$1"
    if kestrun_is_installed kestrun; then
        kestrun_package_fail "kestrun is already installed; remove it first (apt-get remove kestrun)"
    fi
    KESTRUN_CHECK_WORK=$(mktemp -d)
    mkdir -m 700 "$KESTRUN_CHECK_WORK/runtime"
    trap kestrun_check_cleanup EXIT
    kestrun_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
    kestrun_check_start
    kestrun_check_mime
    kestrun_check_bundled_history
    kestrun_check_pdf_output
    kestrun_stop_check_processes
    kestrun_as_root env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y kestrun
    kestrun_check_removed
}

# kestrun_check_package DEB VERSION
kestrun_check_package() {
    local deb
    deb=$(realpath "$1")
    kestrun_check_package_files "$deb"
    kestrun_check_package_control "$deb" "$2"
    kestrun_check_package_lintian "$deb"
    kestrun_check_installed "$deb"
    echo "Package check passed: $deb"
}
