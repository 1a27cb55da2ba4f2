// The PC: everything a program of the system reaches outside itself.
#pragma once
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/printer.hpp"
#include "platform/program.hpp"
#include "platform/settings.hpp"

namespace pc {

struct Platform {
  const Settings& settings;
  Console& console;
  RecordFiles& files;
  Printer& printer;
  Clock& clock;
  ProgramControl& programs;
};

}  // namespace pc
