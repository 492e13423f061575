#include "host/export/song_length.h"

#include <xmp.h>

namespace host {

std::optional<uint32_t> SongLengthMs(const std::vector<uint8_t>& module) {
  xmp_context context = xmp_create_context();
  std::optional<uint32_t> length;
  if (xmp_load_module_from_memory(context, module.data(), static_cast<long>(module.size())) == 0) {
    xmp_module_info info;
    xmp_get_module_info(context, &info);
    // libxmp scans the song when it loads it: the first sequence's time is
    // one pass, repeats and jumps included.
    if (info.num_sequences > 0 && info.seq_data[0].duration > 0) {
      length = static_cast<uint32_t>(info.seq_data[0].duration);
    }
    xmp_release_module(context);
  }
  xmp_free_context(context);
  return length;
}

}  // namespace host
