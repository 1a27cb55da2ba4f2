# Shared by ./run and ./test: installs what is missing, then builds.
# Sourced, not run.

needed_packages() {
  local missing=()
  command -v cmake >/dev/null 2>&1 || missing+=(cmake)
  command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
  command -v g++ >/dev/null 2>&1 || missing+=(g++)
  command -v tmux >/dev/null 2>&1 || missing+=(tmux)
  # The wide-character curses, as Debian's libncurses-dev lays it out.
  [ -f /usr/include/ncursesw/ncurses.h ] || missing+=(libncurses-dev)
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  echo "${missing[@]}"
}

install_missing() {
  local missing
  missing=$(needed_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing: $missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null || {
        echo "Could not install: $missing" >&2
        return 1
      }
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install $missing" >&2
    return 1
  fi
}

# build DIR [cmake options...]
build_tree() {
  local dir=$1
  shift
  # Options given now must hold even in a folder configured before.
  if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" -- -j"$(nproc)" --quiet >"$dir/build.log" 2>&1 || {
    cat "$dir/build.log" >&2
    return 1
  }
  # Show what the compiler had to say even when the build passed.
  grep -E 'warning|error' "$dir/build.log" >&2 || true
}
