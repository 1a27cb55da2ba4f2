#include <algorithm>
#include <string_view>

#include "platform/cp437.hpp"
#include "platform/terminal.hpp"

namespace pc {

namespace {

constexpr char esc = '\x1b';
// A sequence longer than this without its final byte is garbage.
constexpr std::size_t max_sequence = 32;

bool is_parameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// The first number of a parameter string ("15;2" -> 15), 0 when none.
int first_number(std::string_view params) {
  int n = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 9999) return -1;
  }
  return n;
}

// ESC [ n ~ (rxvt also ends shifted and control variants with $ ^ @).
std::optional<Key> tilde_key(int n) {
  switch (n) {
    case 1:
    case 7:
      return Key::ext(scan::Home);
    case 2:
      return Key::ext(scan::Ins);
    case 3:
      return Key::ext(scan::Del);
    case 4:
    case 8:
      return Key::ext(scan::End);
    case 5:
      return Key::ext(scan::PgUp);
    case 6:
      return Key::ext(scan::PgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Key::ext(scan::function_key(n - 10));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Key::ext(scan::function_key(n - 11));
    default:
      return std::nullopt;
  }
}

// The letter finals shared by CSI and SS3 (arrows, Home/End, F1-F4).
std::optional<Key> letter_key(char final) {
  switch (final) {
    case 'A':
      return Key::ext(scan::Up);
    case 'B':
      return Key::ext(scan::Down);
    case 'C':
      return Key::ext(scan::Right);
    case 'D':
      return Key::ext(scan::Left);
    case 'H':
      return Key::ext(scan::Home);
    case 'F':
      return Key::ext(scan::End);
    case 'P':
      return Key::ext(scan::F1);
    case 'Q':
      return Key::ext(scan::F2);
    case 'R':
      return Key::ext(scan::F3);
    case 'S':
      return Key::ext(scan::F4);
    default:
      return std::nullopt;
  }
}

std::optional<Key> csi_key(std::string_view params, std::string_view intermediates, char final) {
  if (!intermediates.empty()) return std::nullopt;
  if (final == '~' || final == '^' || final == '@') return tilde_key(first_number(params));
  // Private parameters (ESC [ ? ..., ESC [ > ...) are replies, not keys.
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return std::nullopt;
  if (final == 'P' || final == 'Q' || final == 'R' || final == 'S') {
    // Only the modified form (ESC [ 1 ; m P) is a key; a bare CSI P is not.
    if (first_number(params) != 1) return std::nullopt;
  }
  return letter_key(final);
}

std::optional<Key> ss3_key(char final) {
  if (final == 'M') return Key::ch(ascii::Enter);
  if (final >= 'p' && final <= 'y') return Key::ch('0' + (final - 'p'));  // keypad digits
  switch (final) {
    case 'j':
      return Key::ch('*');
    case 'k':
      return Key::ch('+');
    case 'l':
      return Key::ch(',');
    case 'm':
      return Key::ch('-');
    case 'n':
      return Key::ch('.');
    case 'o':
      return Key::ch('/');
    case 'X':
      return Key::ch('=');
    default:
      return letter_key(final);
  }
}

// Length of the UTF-8 character that starts with `lead`, 0 when it is no lead byte.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::feed(const std::uint8_t* bytes, std::size_t n, Clock::time_point at) {
  buffer_.append(reinterpret_cast<const char*>(bytes), n);
  if (n > 0) last_byte_ = at;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::expiry() const {
  if (!pending()) return std::nullopt;
  return last_byte_ + esc_wait_;
}

bool KeyDecoder::expire_if_due(Clock::time_point now) {
  const auto due = expiry();
  if (!due || now < *due) return false;
  expire();
  return true;
}

bool KeyDecoder::pending() const { return skipping_ || buffer_.size() > settled_; }

std::optional<Key> KeyDecoder::next() { return decode(); }

void KeyDecoder::expire() {
  // What is held is read as it stands: the sequence will not be finished.
  settled_ = buffer_.size();
  // A sequence being skipped ends with the bytes that came before the silence.
  if (buffer_.empty()) skipping_ = false;
}

TypedAhead KeyDecoder::typed_ahead() const {
  return TypedAhead{buffer_, settled_, skipping_, last_byte_.time_since_epoch().count()};
}

void KeyDecoder::hold(const TypedAhead& held) {
  buffer_ = held.bytes;
  settled_ = std::min(held.settled, held.bytes.size());
  skipping_ = held.skipping;
  last_byte_ = Clock::time_point(Clock::duration(held.last_byte_ns));
}

void KeyDecoder::drop(std::size_t n) {
  n = std::min(n, buffer_.size());
  buffer_.erase(0, n);
  settled_ -= std::min(settled_, n);
}

std::optional<Key> KeyDecoder::decode() {
  for (;;) {
    // Settled bytes are read as they stand; the bytes after them (come after
    // the silence) only once those are gone.
    const bool settled = settled_ > 0;
    const std::size_t n = settled ? settled_ : buffer_.size();
    if (n == 0) return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(buffer_[i]); };
    const auto b = at(0);

    if (skipping_) {
      // Broken off by a byte that is no part of a sequence: it is read as
      // what it is.
      const bool part = b >= 0x20 && b <= 0x7E;
      if (part) drop(1);
      // The skip ends at the final byte, or with the silence.
      skipping_ = part && b <= 0x3F && !(settled && settled_ == 0);
      continue;
    }

    if (b != static_cast<unsigned char>(esc) && b < 0x80) {
      drop(1);
      if (b == 0) continue;  // Ctrl-@ has no character code of its own
      if (b == 127) return Key::ch(ascii::Backspace);
      if (b == '\n') return Key::ch(ascii::Enter);
      return Key::ch(b);
    }

    if (b >= 0x80) {
      const std::size_t len = utf8_length(b);
      if (len == 0) {
        drop(1);
        continue;
      }
      std::size_t have = 1;
      while (have < len && have < n && (at(have) & 0xC0) == 0x80) ++have;
      if (have < len) {
        if (have == n && !settled) return std::nullopt;  // rest still to come
        drop(have);                                      // broken character
        continue;
      }
      char32_t cp = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (at(i) & 0x3F);
      drop(len);
      return key_of_character(cp);
    }

    // Escape.
    if (n < 2) {
      if (!settled) return std::nullopt;
      drop(1);
      return Key::ch(ascii::Esc);
    }
    const char second = buffer_[1];
    if (second == '[' && n >= 3 && buffer_[2] == '[') {
      // Linux console: ESC [ [ A .. E are F1-F5.
      if (n < 4) {
        if (!settled) return std::nullopt;
        drop(n);
        continue;
      }
      const char f = buffer_[3];
      drop(4);
      if (f >= 'A' && f <= 'E') return Key::ext(scan::function_key(f - 'A' + 1));
      continue;
    }
    if (second == '[' || second == 'O') {
      // Never more than one byte past the longest sequence is looked at, so
      // a sequence is judged too long at the same byte however it came.
      const std::size_t end = std::min(n, max_sequence + 1);
      std::size_t i = 2;
      while (i < end && is_parameter(at(i))) ++i;
      const std::size_t params_end = i;
      // rxvt ends its shifted keys with '$', which would otherwise be an intermediate.
      const bool rxvt_shift = second == '[' && i < end && buffer_[i] == '$' && params_end > 2;
      if (!rxvt_shift)
        while (i < end && is_intermediate(at(i))) ++i;
      if (i > max_sequence) {
        // No key is this long: the rest of it goes too, up to its final byte.
        drop(i);
        skipping_ = !settled || settled_ > 0;
        continue;
      }
      if (i >= n) {
        if (!settled) return std::nullopt;
        drop(n);  // unfinished, and nothing more will come
        continue;
      }
      const auto f = at(i);
      if (!rxvt_shift && !is_final(f)) {
        // Broken off by something that is no part of a sequence: drop what came
        // before it and read on from there.
        drop(i);
        continue;
      }
      const std::string params = buffer_.substr(2, params_end - 2);
      const std::string inter = buffer_.substr(params_end, i - params_end);
      drop(i + 1);
      std::optional<Key> k;
      if (rxvt_shift) k = tilde_key(first_number(params));
      else if (second == '[') k = csi_key(params, inter, static_cast<char>(f));
      else if (inter.empty()) k = ss3_key(static_cast<char>(f));
      if (k) return k;
      continue;
    }
    // Esc followed by anything else (Esc, a digit, a letter) is the Esc key;
    // the next byte is a key of its own.
    drop(1);
    return Key::ch(ascii::Esc);
  }
}

}  // namespace pc
