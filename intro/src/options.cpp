/*
 * Scans the arguments for --frames and --ppm, each taking the next argument as its value. Any
 * other argument is skipped, and the first problem returns at once with its message.
 */
#include "intro/src/options.h"

#include <charconv>

namespace intro {

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--frames" && a != "--ppm") continue;
    if (i + 1 >= args.size()) {
      o.error = a + " needs a value";
      return o;
    }
    // Takes the value even if it looks like a flag, so "--ppm --frames" names a file "--frames".
    const std::string& value = args[++i];
    if (a == "--ppm") {
      o.ppm = value;
      continue;
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Rejects trailing text such as "12x", negatives, and numbers too big for an int.
    if (ec != std::errc() || end != value.data() + value.size() || n < 0) {
      o.error = "--frames wants a whole number of 0 or more, not '" + value + "'";
      return o;
    }
    // When --frames is given twice, the last one counts.
    o.frames = n;
  }
  // "--frames 0" still sets frames, so it passes this check.
  if (!o.ppm.empty() && !o.frames) o.error = "--ppm goes with --frames N";
  return o;
}

}  // namespace intro
