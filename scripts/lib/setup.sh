# Shared by scripts/run and scripts/test: installs every Debian package the
# project needs that is missing, then configures and builds one build tree.

KESTRUN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

KESTRUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
    libcurl4-openssl-dev
    libsqlite3-dev
    libcli11-dev
    libcpp-httplib-dev
    libgtest-dev libgmock-dev
    libbenchmark-dev
    fonts-noto-cjk fonts-liberation2
    poppler-utils
    clang-format
    clang-16 libclang-rt-16-dev
    at-spi2-core python3-pyatspi dbus xvfb
)

# kestrun_missing_packages PACKAGE...: those of them that are not installed.
kestrun_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$package"
        fi
    done
}

# kestrun_install_packages [PACKAGE...]: installs what is missing of
# KESTRUN_PACKAGES and of the packages given (tools one script alone needs).
kestrun_install_packages() {
    local missing
    mapfile -t missing < <(kestrun_missing_packages "${KESTRUN_PACKAGES[@]}" "$@")
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    kestrun_as_root apt-get update
    kestrun_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Runs a command as root, through sudo unless the script already is root.
kestrun_as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo "$@"
    else
        "$@"
    fi
}

# kestrun_build BUILD_DIR [cmake options...]
kestrun_build() {
    local build_dir="$1"
    shift
    cmake -S "$KESTRUN_ROOT" -B "$build_dir" -G Ninja "$@"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

# The optimised build that scripts/run starts; scripts/test builds it too, so
# warnings that only appear when optimising cannot break the run command.
kestrun_build_release() {
    KESTRUN_RELEASE_DIR="$KESTRUN_ROOT/build/release"
    kestrun_build "$KESTRUN_RELEASE_DIR" -DCMAKE_BUILD_TYPE=Release -DKESTRUN_BUILD_TESTS=OFF -DKESTRUN_BUILD_BENCH=OFF
}

# Fails, naming the files, when a C++ source differs from the layout that
# .clang-format describes; `clang-format -i FILE` mends one.
kestrun_check_format() {
    local unformatted
    unformatted=$(cd "$KESTRUN_ROOT" && find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 -n 20 clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
    if [ -n "$unformatted" ]; then
        echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
        echo "$unformatted" >&2
        return 1
    fi
}
