// The printer: a byte sink with no translation. A write is taken whole or
// refused whole with error 24, 25 or 27, so a retry sends nothing twice.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings.hpp"

namespace pc {

class Printer {
 public:
  virtual ~Printer() = default;
  // 0, or err::device_timeout / err::device_fault / err::out_of_paper.
  virtual int write(std::string_view bytes) = 0;
  // Ends the current print job (a command destination gets end of input).
  virtual void end_job() {}
};

// The printer of the settings: file (appended), device, or command.
std::unique_ptr<Printer> make_printer(const PrinterSetting& setting);

// Tests: keeps every byte taken; can be switched off-line.
class CapturePrinter : public Printer {
 public:
  int write(std::string_view bytes) override;
  void end_job() override { ++jobs_ended_; }
  void set_offline(bool off, int error = 27) {
    offline_ = off;
    offline_error_ = error;
  }
  // Off-line for the next n writes only.
  void fail_next(int n, int error = 27) {
    fail_next_ = n;
    offline_error_ = error;
  }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }
  int refused() const { return refused_; }
  int jobs_ended() const { return jobs_ended_; }

 private:
  std::string bytes_;
  bool offline_ = false;
  int fail_next_ = 0;
  int offline_error_ = 27;
  int refused_ = 0;
  int jobs_ended_ = 0;
};

}  // namespace pc
