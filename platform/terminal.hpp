// The console back end of a real terminal. Draws with the sequences of the
// terminal's terminfo description (platform/terminfo.hpp): only the cells
// that changed, with only the attribute changes they need (what is set stays
// in force from one update to the next), the 16 PC colours and blink mapped,
// CP437 shown as Unicode (UTF-8). Decodes the keys of xterm, VT220, rxvt,
// PuTTY and the Linux console into PC keys, and gives the terminal back
// exactly as it found it on every way out (normal end, fatal end,
// SIGINT/SIGTERM/SIGHUP, a crash signal).
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/settings.hpp"

namespace pc {

// What a key decoder holds and no program has taken as keys yet: it goes
// with a hand-over to the next program, which reads it before the
// terminal's own input (the bytes after it).
struct TypedAhead {
  std::string bytes;              // oldest first
  std::size_t settled = 0;        // how many of them no longer wait for more bytes
  bool skipping = false;          // inside a sequence too long to be a key, dropped up to its end
  std::int64_t last_byte_ns = 0;  // steady clock of the last byte that came

  friend bool operator==(const TypedAhead&, const TypedAhead&) = default;
};

// The terminal's mode before the system touched it (termios bytes), carried
// from program to program so the last one restores it; what the terminal
// shows at the hand-over; and the keys typed ahead.
struct TerminalMode {
  std::vector<std::uint8_t> termios_bytes;
  // The terminal shows the screen handed over, in a window of rows x cols:
  // the next program draws only what differs from it.
  bool screen_shown = false;
  int rows = 0;
  int cols = 0;
  TypedAhead typed_ahead;
};

// Turns the bytes a terminal sends into PC keys. Pure: no I/O and no clock of
// its own (the caller says when bytes came and what time it is), so tests can
// feed it sequences and moments directly. The keys depend only on the bytes
// and on the moments of silence, never on how the reads split the bytes.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // esc_wait_ms: how long held bytes (a lone Esc, the start of a function
  // key's sequence) wait for the rest after the last byte came.
  explicit KeyDecoder(int esc_wait_ms = Settings::default_esc_wait_ms) : esc_wait_(esc_wait_ms) {}

  // Adds bytes as they arrive, at the moment `at`.
  void feed(const std::uint8_t* bytes, std::size_t n, Clock::time_point at);
  void feed(std::string_view bytes, Clock::time_point at) {
    feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), at);
  }
  // Bytes whose moment does not matter.
  void feed(std::string_view bytes) { feed(bytes, Clock::time_point{}); }
  // The next complete key, if any. A lone Esc (or an unfinished sequence) is
  // held until more bytes come or it expires.
  std::optional<Key> next();
  // No more bytes came in time: a held Esc becomes the Esc key; a held
  // unfinished sequence is dropped.
  void expire();
  // expire() once the wait after the last byte is over at `now`; true when
  // held bytes were settled.
  bool expire_if_due(Clock::time_point now);
  // When held bytes expire; nothing when none are held.
  std::optional<Clock::time_point> expiry() const;
  // True when bytes are held waiting for the rest of a sequence.
  bool pending() const;

  // Everything held, to hand to another decoder; hold() takes it over in
  // place of what this one holds.
  TypedAhead typed_ahead() const;
  void hold(const TypedAhead& held);
  // Takes the first n bytes held away (all of them when fewer are held).
  void drop(std::size_t n);

 private:
  // One key from the front of buffer_, or nothing when it holds only the
  // start of a sequence (or nothing at all).
  std::optional<Key> decode();
  std::string buffer_;
  // The first settled_ bytes of buffer_ came before a silence: they are
  // read as they stand, without waiting for more.
  std::size_t settled_ = 0;
  // Inside a sequence too long to be a key: its bytes are dropped up to
  // its final byte.
  bool skipping_ = false;
  std::chrono::milliseconds esc_wait_;
  Clock::time_point last_byte_{};
};

// How a program takes the terminal over.
struct TerminalStart {
  // The mode found by the first program of the run; when absent the current
  // mode is taken as the original.
  std::optional<TerminalMode> original;
  int esc_wait_ms = Settings::default_esc_wait_ms;  // see KeyDecoder
  // The screen handed over with the mode (the one the terminal shows when
  // the mode says so).
  const Screen* shown = nullptr;
};

// For a program that ends before it has a back end of its own while the
// program before it left the terminal in program mode, with the mode of
// origin lost: a usable line mode, the cursor and the main screen back.
void give_back_plain_terminal();

class TerminalBackend : public ConsoleBackend {
 public:
  // Takes over the terminal on standard input/output. Returns nothing when
  // there is no terminal.
  static std::unique_ptr<TerminalBackend> start(const TerminalStart& how);
  static std::unique_ptr<TerminalBackend> start(const std::optional<TerminalMode>& original) {
    return start(TerminalStart{original});
  }
  ~TerminalBackend() override;

  void present(const Screen& screen) override;
  std::optional<Key> read_key(int timeout_ms) override;
  void bell() override;
  void sleep_ms(int ms) override;

  // The original mode and what the terminal will show at the exec, for the
  // state block.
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
