#include "platform/headless.hpp"

#include <cstdlib>
#include <map>

#include "platform/cp437.hpp"

namespace pc {

static const std::map<std::string, Key, std::less<>>& named_keys() {
  static const std::map<std::string, Key, std::less<>> keys = {
      {"Enter", Key::ch(ascii::Enter)},
      {"Esc", Key::ch(ascii::Esc)},
      {"Bksp", Key::ch(ascii::Backspace)},
      {"Tab", Key::ch(9)},
      {"Ctrl-C", Key::ch(3)},
      {"F1", Key::ext(scan::F1)},
      {"F2", Key::ext(scan::F2)},
      {"F3", Key::ext(scan::F3)},
      {"F4", Key::ext(scan::F4)},
      {"F5", Key::ext(scan::F5)},
      {"F6", Key::ext(scan::F6)},
      {"F7", Key::ext(scan::F7)},
      {"F8", Key::ext(scan::F8)},
      {"F9", Key::ext(scan::F9)},
      {"F10", Key::ext(scan::F10)},
      {"Up", Key::ext(scan::Up)},
      {"Down", Key::ext(scan::Down)},
      {"Left", Key::ext(scan::Left)},
      {"Right", Key::ext(scan::Right)},
      {"Home", Key::ext(scan::Home)},
      {"End", Key::ext(scan::End)},
      {"PgUp", Key::ext(scan::PgUp)},
      {"PgDn", Key::ext(scan::PgDn)},
      {"Ins", Key::ext(scan::Ins)},
      {"Del", Key::ext(scan::Del)},
  };
  return keys;
}

std::vector<ScriptItem> parse_key_script(std::string_view script) {
  std::vector<ScriptItem> out;
  std::string literal;
  auto flush_literal = [&] {
    // Typed as the terminal types it: a character without a cell is the Unmapped key.
    for (std::size_t i = 0; i < literal.size();) {
      const auto cp = next_code_point(literal, i);
      if (!cp) break;
      out.push_back({false, key_of_character(*cp)});
    }
    literal.clear();
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      literal += script[i];
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      literal += '{';
      ++i;
      continue;
    }
    const auto close = script.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name in script");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    flush_literal();
    if (name == "Idle") {
      out.push_back({true, {}});
    } else if (!name.empty() && name[0] == '#') {
      out.push_back({false, Key::ch(std::atoi(std::string(name.substr(1)).c_str()))});
    } else {
      auto it = named_keys().find(name);
      if (it == named_keys().end()) throw std::invalid_argument("unknown key name: " + std::string(name));
      out.push_back({false, it->second});
    }
    i = close;
  }
  flush_literal();
  return out;
}

void HeadlessBackend::type(std::string_view script) {
  // Parsing ends before the first item is queued, so a script that throws leaves the queue as it
  // was.
  for (auto& item : parse_key_script(script)) script_.push_back(item);
}

void HeadlessBackend::present(const Screen& screen) {
  ++presents_;
  if (on_present) on_present(screen);
}

std::optional<Key> HeadlessBackend::read_key(int timeout_ms) {
  if (script_.empty()) {
    // A negative timeout means wait for a key; with the script used up none can come, so it throws
    // instead of hanging.
    if (timeout_ms < 0) throw KeyScriptExhausted();
    ++empty_polls_;
    if (timeout_ms > 0) slept_ms_ += timeout_ms;
    return std::nullopt;
  }
  ScriptItem item = script_.front();
  script_.pop_front();
  if (item.idle) {
    if (timeout_ms > 0) slept_ms_ += timeout_ms;
    // A blocking read passes over an idle mark: nothing was pressed yet.
    if (timeout_ms < 0) return read_key(timeout_ms);
    return std::nullopt;
  }
  return item.key;
}

std::string row_text(const Screen& s, int row, int col, int width) {
  std::string bytes;
  // Columns count from 1, and a width reaching past the right edge is cut there.
  for (int c = col; c < col + width && c <= screen_cols; ++c) bytes += static_cast<char>(s.char_at(row, c));
  return cp437_to_utf8(bytes);
}

std::string screen_text(const Screen& s) {
  std::string out;
  for (int r = 1; r <= screen_rows; ++r) {
    out += row_text(s, r);
    if (r < screen_rows) out += '\n';
  }
  return out;
}

std::vector<std::uint8_t> row_attrs(const Screen& s, int row, int col, int width) {
  std::vector<std::uint8_t> out;
  // Entry 0 belongs to column col. Don't index it by byte offsets in row_text's result, where a
  // character may take several bytes.
  for (int c = col; c < col + width && c <= screen_cols; ++c) out.push_back(s.attr_at(row, c));
  return out;
}

}  // namespace pc
