// The plain line mode given back when the terminal's mode of origin is lost.
#include <termios.h>
#include <unistd.h>

#include "platform/terminal.hpp"

namespace pc {

void give_back_plain_terminal() {
  if (!::isatty(STDIN_FILENO)) return;
  termios t;
  if (::tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    t.c_iflag |= ICRNL | IXON;
    t.c_oflag |= OPOST | ONLCR;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &t);
  }
  if (::isatty(STDOUT_FILENO)) {
    static const char reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
    (void)!::write(STDOUT_FILENO, reset, sizeof reset - 1);
  }
}

}  // namespace pc
