// The one way every program names, opens and closes the purchasing files:
// the names come from base_file_name (drive = characters 1-2, company code
// = characters 6-8), which comes from a file outside the system and is
// therefore checked before any name is built from it.
#pragma once
#include <string>
#include <string_view>

#include "common/routines.hpp"

namespace kits {

class PurchasingFiles {
 public:
  explicit PurchasingFiles(common::CommonRoutines& routines) : routines_(routines) {}

  // Drive letter and colon, then a plain 8.3 name (blank-padded) whose
  // company code, characters 6-8, is made of name characters.
  static bool plain_base_name(std::string_view base_file_name);

  // Names built from a base name that passed plain_base_name.
  // kind: "AOC", "COC", "POC", "IOC", "TOC" or "GTE".
  static std::string zot_file_name(std::string_view base_file_name, std::string_view kind);
  static std::string supplies_file_name(std::string_view base_file_name);
  // tag: "102", "085", "090" or "084".
  static std::string index_file_name(std::string_view base_file_name, std::string_view tag);

  // Refuses a base name that is not plain: a message on row 23 and the
  // fatal end. source names the file it came from.
  void check_base_name(std::string_view base_file_name, std::string_view source);

  // The names of the five files, in the order AOC, COC, POC, IOC, TOC.
  std::string order_file_name;
  std::string tender_line_file_name;
  std::string supplier_file_name;
  std::string ioc_file_name;
  std::string tender_control_file_name;

  // Checks base_file_name of the shared state, names the five files from it
  // and opens them on channels 23 to 27. The files must be there (a
  // missing one is reported by its name and ends the program), but for
  // IOC, which is created empty when missing.
  void open_purchasing_files();
  // The file creation's opening: from another base name (it takes it from
  // TORVAL.KLN), every file created empty when missing.
  void create_purchasing_files_from(std::string_view base_file_name, std::string_view source);

  // The checked names of the shared state's base name.
  std::string supplies_file_name();
  std::string index_file_name(std::string_view tag);
  // Deletes an index file by its full name, drive included, so that a
  // rebuild always starts from an empty file on the drive it is opened on.
  void delete_index_file(std::string_view tag);

  // The end of a program's work: closes the catalogue if open, channels 23
  // to 27, the index channels, shows "FAVOR DE ESPERAR..." and hands over to
  // the menu; a menu that cannot be started is "No existe..." and the fatal
  // end. Does not return.
  [[noreturn]] void end_program();

 private:
  common::CommonRoutines& routines_;
  const std::string& checked_base_name();
  void open_files(std::string_view base_file_name, std::string_view source, bool create);
};

}  // namespace kits
