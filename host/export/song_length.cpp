/*
 * Reads a module's facts through libxmp. DescribeSong loads the module from memory, takes the
 * first sequence's duration with the module's name, format and channel count, then releases the
 * module and the context; SongLengthMs keeps only the length.
 */
#include "host/export/song_length.h"

#include <xmp.h>

namespace host {

std::optional<uint32_t> SongLengthMs(const std::vector<uint8_t>& module) {
  const std::optional<SongFacts> facts = DescribeSong(module);
  if (!facts) return std::nullopt;
  return facts->length_ms;
}

std::optional<SongFacts> DescribeSong(const std::vector<uint8_t>& module) {
  xmp_context context = xmp_create_context();
  std::optional<SongFacts> facts;
  // libxmp returns 0 on success; any other result leaves facts empty, and only the context is
  // freed.
  if (xmp_load_module_from_memory(context, module.data(), static_cast<long>(module.size())) == 0) {
    xmp_module_info info;
    xmp_get_module_info(context, &info);
    // libxmp scans the song when it loads it: the first sequence's time is
    // one pass, repeats and jumps included.
    if (info.num_sequences > 0 && info.seq_data[0].duration > 0) {
      facts = SongFacts{};
      facts->length_ms = static_cast<uint32_t>(info.seq_data[0].duration);
      facts->title = info.mod->name;
      while (!facts->title.empty() && facts->title.back() == ' ') facts->title.pop_back();
      facts->format = info.mod->type;
      facts->channels = info.mod->chn;
    }
    xmp_release_module(context);
  }
  xmp_free_context(context);
  return facts;
}

}  // namespace host
