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

# build DIR [--target NAME] [cmake options...]
# Shows the build's progress as it goes (on a terminal, one line that
# updates in place).
build_tree() {
  local dir=$1
  shift
  local target=()
  if [ "${1:-}" = --target ]; then
    target=(--target "$2")
    shift 2
  fi
  # Options given now must hold even in a folder configured before.
  if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    echo "Configuring $dir"
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" "${target[@]}" -- -j"$(nproc)"
}

# run_in_terminal PROGRAM: runs PROGRAM as a child in this terminal and puts
# the terminal back as it was, whatever way PROGRAM ended (kill -9 included);
# returns PROGRAM's exit status.
run_in_terminal() {
  local saved="" status
  [ -t 0 ] && saved=$(stty -g 2>/dev/null)
  # As a shell running a command: the keyboard's signals are the program's.
  trap ':' INT QUIT
  "$1"
  status=$?
  trap - INT QUIT
  if [ -n "$saved" ] && [ "$(stty -g 2>/dev/null)" != "$saved" ]; then
    # The program could not give the terminal back (killed with kill -9, say):
    # its colours, hidden cursor and screen are still there too.
    tput sgr0 2>/dev/null
    tput cnorm 2>/dev/null
    tput rmcup 2>/dev/null
    stty "$saved" 2>/dev/null || stty sane
    echo >&2
  fi
  return $status
}
