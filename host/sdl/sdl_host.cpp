#include "host/sdl/sdl_host.h"

#include <iostream>

namespace host {

int RunSdl(const Options& /*options*/) {
  std::cerr << "tessaron: this build has no window host yet; run it with --headless\n";
  return 2;
}

}  // namespace host
