// The enlargement of the supplier files (SEMILO) and of the order file
// (VIRUKE): one dialog that raises a file's maximum by appending empty
// records, with the differences between the two in one table.
#pragma once
#include <string>
#include <string_view>

#include "common/routines.hpp"

namespace entry {

enum class EnlargedFile { Suppliers, Orders };

class FileEnlargement {
 public:
  FileEnlargement(common::CommonRoutines& routines, EnlargedFile which);

  // Paints the screen, asks the new maximum and, once it is confirmed,
  // appends the records and stores the maximum.
  void enlarge_dialog();

  long current_maximum = 0;
  long new_maximum = 0;
  long record_number = 0;

 private:
  struct Table {
    std::string_view header_left_text;
    bool short_year_header;
    int input_width;
    std::string_view mask;
    std::string_view help_text;
    std::string_view progress_mask;
    int progress_col;
    long highest_maximum;  // what the stored field can hold
  };
  static const Table& table_of(EnlargedFile which);

  void paint_enlarge_screen();
  void read_current_maximum();
  void show_maximum(long value);
  bool ask_new_maximum();
  bool enlarge_under_hold();
  void append_records();
  void store_new_maximum();

  common::CommonRoutines& r_;
  EnlargedFile which_;
  const Table& table_;
  // The answer cell of the new maximum, at 18,10.
  const common::Cell number_cell_;
};

}  // namespace entry
