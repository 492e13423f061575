// The machine that the command line describes, the same for both hosts.
#pragma once

#include "host/options.h"
#include "pc/machine.h"

namespace host {

// `sound_blaster_present`: whether the card answers when the options do not
// say (the window host has one when there is somewhere for its sound to go).
pc::MachineSettings MachineSettingsFor(const Options& options, bool sound_blaster_present);

}  // namespace host
