#include "startup/line_edit.hpp"

#include <algorithm>

namespace startup {

void LineEdit::show_field(int col, int row, int width, const std::string& text) {
  r_.show_cursor(false);
  r_.locate(row, col);
  r_.print_text(text);
  // A text longer than its field is shown whole, with no padding after it.
  const int pad = width - static_cast<int>(text.size());
  // With width 6, "ABC" gets 3 blanks, which wipe what a deletion left on the screen.
  if (pad > 0) r_.print_text(std::string(static_cast<std::size_t>(pad), ' '));
}

void LineEdit::take_extended_key(int scan, std::string& text) {
  const int len = static_cast<int>(text.size());
  edit_state = 1;
  switch (scan) {
    case pc::scan::Home:
      pos_ = 0;
      break;
    case pc::scan::Left:
      if (pos_ > 0) --pos_;
      break;
    case pc::scan::Right:
      if (pos_ < len) ++pos_;
      break;
    case pc::scan::End:
      pos_ = len;
      break;
    case pc::scan::Del:
      if (pos_ < len) text.erase(static_cast<std::size_t>(pos_), 1);
      break;
    case pc::scan::Ins:
      insert_ = !insert_;
      break;
    case pc::scan::Up:
      edit_key = 72;
      break;
    case pc::scan::Down:
      edit_key = 80;
      break;
    default:
      if (scan >= pc::scan::F1 && scan <= pc::scan::F10) edit_key = scan;
      break;
  }
}

void LineEdit::take_character(int code, int width, std::string& text) {
  if (edit_state == 0) {
    text.clear();
    edit_state = 1;
  }
  const char c = static_cast<char>(code);
  const auto at = static_cast<std::size_t>(pos_);
  if (insert_) {
    if (static_cast<int>(text.size()) < width) {
      text.insert(at, 1, c);
      ++pos_;
    }
  } else if (pos_ < width) {
    if (at < text.size()) text[at] = c;
    else text.push_back(c);
    ++pos_;
  }
}

void LineEdit::line_edit(int col, int row, int width, std::string& text, int& exit_code) {
  edit_state = 0;
  if (edit_field_type != 3 && !text.empty() && text.front() == ' ') text.erase(0, 1);
  // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  edit_key = 0;
  insert_ = true;
  r_.set_color_0_7();
  pos_ = 0;
  while (edit_key == 0) {
    show_field(col, row, width, text);
    r_.locate(row, col + pos_);
    r_.set_cursor_shape(insert_ ? pc::CursorShape::Underline : pc::CursorShape::Block);
    r_.show_cursor(true);
    // The raw keyboard: F8-F10 keep their own codes here.
    const pc::Key k = r_.wait_raw_key();
    if (k.extended) {
      take_extended_key(k.code, text);
    } else if (k.code == pc::ascii::Esc) {
      edit_state = 1;
      edit_key = 27;
    } else if (k.code == pc::ascii::Enter) {
      edit_state = 2;
      edit_key = 13;
    } else if (k.code == pc::ascii::Backspace) {
      edit_state = 1;
      if (pos_ > 0) {
        text.erase(static_cast<std::size_t>(pos_ - 1), 1);
        --pos_;
      }
    } else if (k.code >= 32) {
      take_character(k.code, width, text);
    }
    // Tested after every key, not only typed characters; edit_state does not become 2 as it does
    // for a real Enter.
    if (edit_key == 0 && pos_ == auto_exit_pos) edit_key = 13;
  }
  r_.set_color(15, 0);
  show_field(col, row, width, text);
  exit_code = edit_key;
}

}  // namespace startup
