// The run of the issue in the page: what the page's calls into the program
// (web_exports.cpp) reach while the program is suspended.
#pragma once

#include "host/web/web_host.h"
#include "host/web/web_input.h"
#include "pc/machine.h"

namespace host {

struct WebSession {
  WebInput input;
  // The machine of the current run, or of the run that ended and whose last
  // screen is still shown; none before the first start.
  pc::Machine* machine = nullptr;
  WebHost* host = nullptr;
};

WebSession& Session();

}  // namespace host
