/*
 * Builds the machine's settings from the command line: the Sound Blaster's presence and read
 * count, and one console timing chosen by the speed option.
 */
#include "host/machine_settings.h"

namespace host {

pc::MachineSettings MachineSettingsFor(const Options& options, bool sound_blaster_present) {
  pc::MachineSettings settings;
  // An explicit option wins; only without one does the host's default apply.
  settings.sound_blaster.present = options.sound_blaster.value_or(sound_blaster_present);
  settings.sound_blaster.answer_after_reads = options.sound_blaster_reads;
  switch (options.console_speed) {
    case ConsoleSpeed::kPeriod:
      settings.console = pc::PeriodConsoleTiming();
      break;
    case ConsoleSpeed::kInstant:
      settings.console = pc::InstantConsoleTiming();
      break;
    case ConsoleSpeed::kBaud:
      settings.console = pc::ModemConsoleTiming(static_cast<uint32_t>(options.console_baud));
      break;
  }
  return settings;
}

}  // namespace host
