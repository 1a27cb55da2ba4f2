// The console back end of a real terminal, on ncursesw. Draws only the cells
// that changed, maps the 16 PC colours and blink, shows CP437 as Unicode,
// decodes the keys of xterm, VT220, rxvt, PuTTY and the Linux console into
// PC keys, and gives the terminal back exactly as it found it on every way
// out (normal end, fatal end, SIGINT/SIGTERM/SIGHUP, a crash signal).
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"

namespace pc {

// The terminal's mode before the system touched it (termios bytes), carried
// from program to program so the last one restores it.
struct TerminalMode {
  std::vector<std::uint8_t> termios_bytes;
};

// Turns the bytes a terminal sends into PC keys. Pure: no I/O, so tests can
// feed it sequences directly.
class KeyDecoder {
 public:
  // Adds bytes as they arrive.
  void feed(const std::uint8_t* bytes, std::size_t n);
  void feed(std::string_view bytes) { feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()); }
  // The next complete key, if any. A lone Esc (or an unfinished sequence) is
  // held until more bytes come or expire() is called.
  std::optional<Key> next();
  // No more bytes came in time: a held Esc becomes the Esc key; a held
  // unfinished sequence is dropped.
  void expire();
  // True when bytes are held waiting for the rest of a sequence.
  bool pending() const;

 private:
  // One key from the front of buffer_, or nothing when it holds only the
  // start of a sequence (or nothing at all).
  std::optional<Key> decode();
  std::string buffer_;
  std::deque<Key> ready_;  // keys settled by expire()
};

// For a program that ends before it has a back end of its own while the
// program before it left the terminal in program mode, with the mode of
// origin lost: a usable line mode, the cursor and the main screen back.
void give_back_plain_terminal();

class TerminalBackend : public ConsoleBackend {
 public:
  // Takes over the terminal on standard input/output. `original` is the mode
  // found by the first program of the run; when absent the current mode is
  // taken as the original. Returns nothing when there is no terminal.
  static std::unique_ptr<TerminalBackend> start(const std::optional<TerminalMode>& original);
  ~TerminalBackend() override;

  void present(const Screen& screen) override;
  std::optional<Key> read_key(int timeout_ms) override;
  void bell() override;
  void sleep_ms(int ms) override;

  // The original mode, for the state block.
  TerminalMode original_mode() const;
  // Around a child program: give the terminal to it, then take it back and
  // redraw everything.
  void suspend();
  void resume();
  // Before exec'ing the next program of the system: flush, leave the screen
  // as it is (no flash of the shell), keep the terminal in program mode.
  void prepare_exec();
  // Gives the terminal back as it was found (the end of the run).
  void restore();

 private:
  TerminalBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
