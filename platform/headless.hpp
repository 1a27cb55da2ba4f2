// The console back end of the tests: keys come from a script, the screen is
// read back as text and attributes, and bells are counted.
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"

namespace pc {

// Thrown when a program waits for a key and the script has none left.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Parses a key script. Literal text is typed as it stands (UTF-8 letters such
// as ñ become their CP437 codes); names in braces are keys: {Enter} {Esc}
// {Bksp} {Tab} {F1}..{F10} {Up} {Down} {Left} {Right} {Home} {End} {PgUp}
// {PgDn} {Ins} {Del}, {Ctrl-C}, {#n} a character code n, {{ a literal brace.
// {Idle} is a poll that finds no key (for waits that poll).
// Throws std::invalid_argument on an unknown name.
struct ScriptItem {
  bool idle = false;
  Key key;
};
std::vector<ScriptItem> parse_key_script(std::string_view script);

class HeadlessBackend : public ConsoleBackend {
 public:
  HeadlessBackend() = default;

  // Adds keys to the end of the script.
  void type(std::string_view script);
  void push_key(Key k) { script_.push_back(ScriptItem{false, k}); }
  std::size_t keys_left() const { return script_.size(); }

  void present(const Screen& screen) override;
  std::optional<Key> read_key(int timeout_ms) override;
  void bell() override { ++bells_; }
  void sleep_ms(int ms) override { slept_ms_ += ms; }

  // Called with every screen brought to the display, to see what a user
  // saw in passing.
  std::function<void(const Screen&)> on_present;

  int bells() const { return bells_; }
  long slept_ms() const { return slept_ms_; }
  int presents() const { return presents_; }
  // Waits that found the script empty while polling (not blocking).
  int empty_polls() const { return empty_polls_; }

 private:
  std::deque<ScriptItem> script_;
  int bells_ = 0;
  long slept_ms_ = 0;
  int presents_ = 0;
  int empty_polls_ = 0;
};

// Text of one row (1-25) as UTF-8, or of columns [col, col + width).
std::string row_text(const Screen& s, int row, int col = 1, int width = screen_cols);
// The whole screen, 25 lines of UTF-8 joined by '\n'.
std::string screen_text(const Screen& s);
// Attribute bytes of a row segment.
std::vector<std::uint8_t> row_attrs(const Screen& s, int row, int col = 1, int width = screen_cols);

}  // namespace pc
