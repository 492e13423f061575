/* Loads a module with libxmp, reports what it is, and renders it past its end to
 * WAV files so the loop can be heard and measured:
 *
 *   render_check [MODULE] [OUTDIR] [EXTRA_SECONDS]
 *
 * MODULE defaults to content/music/MUSIC.mod, OUTDIR to /tmp, EXTRA_SECONDS (how
 * long to go on after the song comes round) to 12. Writes OUTDIR/music_10k_8bit.wav
 * (10000 Hz, 8-bit mono, as the issue plays it) and OUTDIR/music_44k_16bit.wav
 * (44100 Hz, 16-bit mono). For each it prints the peak, the share of samples at
 * full scale, the longest near-silent stretch, and the sound around the point where
 * the song comes round: a gap shows as near-silent windows there, a click as a step
 * between neighbouring samples far larger than anywhere else in the song.
 *
 * Build: cc -O2 -o /tmp/render_check tools/music/render_check.c -lxmp -lm
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xmp.h>

typedef struct {
  double *v; /* samples scaled to -1..1 */
  long n, cap;
  long seam; /* index where the song came round, -1 if it never did */
} Render;

static void push(Render *r, double x) {
  if (r->n == r->cap) {
    r->cap = r->cap ? 2 * r->cap : 1 << 20;
    r->v = realloc(r->v, (size_t)r->cap * sizeof *r->v);
    if (!r->v) {
      perror("realloc");
      exit(2);
    }
  }
  r->v[r->n++] = x;
}

static void put16(FILE *f, unsigned v) {
  fputc(v & 255, f);
  fputc(v >> 8 & 255, f);
}
static void put32(FILE *f, unsigned long v) {
  put16(f, v & 0xFFFF);
  put16(f, v >> 16 & 0xFFFF);
}

static int write_wav(const char *path, const Render *r, int rate, int bits) {
  FILE *f = fopen(path, "wb");
  if (!f) {
    perror(path);
    return -1;
  }
  unsigned long bytes = (unsigned long)r->n * (bits / 8);
  fwrite("RIFF", 1, 4, f);
  put32(f, 36 + bytes);
  fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);
  put16(f, 1);
  put32(f, rate);
  put32(f, (unsigned long)rate * (bits / 8));
  put16(f, bits / 8);
  put16(f, bits);
  fwrite("data", 1, 4, f);
  put32(f, bytes);
  for (long i = 0; i < r->n; i++) {
    if (bits == 8) {
      fputc((int)lround(r->v[i] * 128.0) + 128, f); /* WAV 8-bit is unsigned */
    } else {
      long s = lround(r->v[i] * 32768.0);
      put16(f, (unsigned)(s & 0xFFFF));
    }
  }
  return fclose(f);
}

/* Plays the module frame by frame; the seam is the first frame at which the song
 * is back at its first position and row after having left them. */
static int render(xmp_context ctx, int rate, int format, int extra_ms, Render *r) {
  struct xmp_frame_info fi;
  if (xmp_start_player(ctx, rate, format) != 0) return -1;
  r->seam = -1;
  long stop = -1;
  int left_start = 0;
  while (xmp_play_frame(ctx) == 0) {
    xmp_get_frame_info(ctx, &fi);
    if (fi.pos != 0) left_start = 1;
    if (r->seam < 0 && left_start && fi.pos == 0 && fi.row == 0 && fi.frame == 0) {
      r->seam = r->n;
      stop = r->n + (long)extra_ms * rate / 1000;
    }
    if (format & XMP_FORMAT_8BIT) {
      const signed char *b = fi.buffer;
      for (int i = 0; i < fi.buffer_size; i++) push(r, b[i] / 128.0);
    } else {
      const short *b = fi.buffer;
      for (int i = 0; i < fi.buffer_size / 2; i++) push(r, b[i] / 32768.0);
    }
    if (stop >= 0 && r->n >= stop) break;
    if (r->n > (long)rate * 600) break; /* ten minutes: it never came round */
  }
  xmp_end_player(ctx);
  return 0;
}

static double rms(const Render *r, long from, long count) {
  double sum = 0;
  long used = 0;
  for (long i = from; i < from + count && i < r->n; i++) {
    if (i < 0) continue;
    sum += r->v[i] * r->v[i];
    used++;
  }
  return used ? sqrt(sum / used) : 0;
}

static int by_value(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

static void report(const char *label, const Render *r, int rate, double full_scale) {
  double peak = 0, sum = 0;
  long at_full = 0, quiet_run = 0, longest_quiet = 0, quiet_at = 0;
  double *steps = malloc((size_t)r->n * sizeof *steps);
  for (long i = 0; i < r->n; i++) {
    double a = fabs(r->v[i]);
    if (a > peak) peak = a;
    if (a >= full_scale) at_full++;
    sum += r->v[i] * r->v[i];
    quiet_run = a < 0.004 ? quiet_run + 1 : 0;
    if (quiet_run > longest_quiet) {
      longest_quiet = quiet_run;
      quiet_at = i - quiet_run + 1;
    }
    steps[i] = i ? fabs(r->v[i] - r->v[i - 1]) : 0;
  }
  printf("%s: %.2f s, peak %.3f (%.1f dBFS), rms %.3f, %ld samples at full scale (%.4f%%)\n", label,
         (double)r->n / rate, peak, 20 * log10(peak > 0 ? peak : 1e-9),
         sqrt(sum / (r->n ? r->n : 1)), at_full, 100.0 * at_full / (r->n ? r->n : 1));
  printf("  longest near-silent stretch: %.0f ms at %.2f s\n", 1000.0 * longest_quiet / rate,
         (double)quiet_at / rate);
  if (r->seam < 0) {
    printf("  the song did not come round\n");
    free(steps);
    return;
  }
  long window = rate / 20; /* 50 ms */
  printf("  comes round at %.3f s; rms of 50 ms windows from -300 to +300 ms:\n   ",
         (double)r->seam / rate);
  for (long w = -6; w < 6; w++) printf(" %.3f", rms(r, r->seam + w * window, window));
  double seam_step = 0;
  for (long i = r->seam - window; i < r->seam + window; i++)
    if (i > 0 && i < r->n && steps[i] > seam_step) seam_step = steps[i];
  qsort(steps, (size_t)r->n, sizeof *steps, by_value);
  printf(
      "\n  largest step within 50 ms of the seam %.4f; song's 99.9th percentile %.4f, largest "
      "%.4f\n",
      seam_step, steps[(long)(r->n * 0.999)], steps[r->n - 1]);
  free(steps);
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : "content/music/MUSIC.mod";
  const char *outdir = argc > 2 ? argv[2] : "/tmp";
  int extra_ms = (int)(1000 * (argc > 3 ? atof(argv[3]) : 12.0));

  struct xmp_test_info ti;
  int err = xmp_test_module(path, &ti);
  if (err != 0) {
    fprintf(stderr, "%s: not a module libxmp knows (error %d)\n", path, err);
    return 1;
  }
  xmp_context ctx = xmp_create_context();
  if ((err = xmp_load_module(ctx, path)) != 0) {
    fprintf(stderr, "%s: load failed (error %d)\n", path, err);
    return 1;
  }
  struct xmp_module_info mi;
  xmp_get_module_info(ctx, &mi);
  const struct xmp_module *m = mi.mod;
  int used = 0;
  for (int i = 0; i < m->smp; i++) used += m->xxs[i].len > 0;
  printf("%s: \"%s\", format %s\n", path, m->name, m->type);
  printf(
      "  %d channels, %d patterns, %d positions (restart %d), %d sample slots (%d used), speed %d, "
      "bpm %d\n",
      m->chn, m->pat, m->len, m->rst, m->smp, used, m->spd, m->bpm);
  printf("  length %d ms\n", mi.seq_data[0].duration);

  struct {
    int rate, format, bits;
    const char *name;
  } runs[] = {
      {10000, XMP_FORMAT_8BIT | XMP_FORMAT_MONO, 8, "music_10k_8bit.wav"},
      {44100, XMP_FORMAT_MONO, 16, "music_44k_16bit.wav"},
  };
  for (int k = 0; k < 2; k++) {
    Render r = {0};
    char file[4096];
    snprintf(file, sizeof file, "%s/%s", outdir, runs[k].name);
    if (render(ctx, runs[k].rate, runs[k].format, extra_ms, &r) != 0) {
      fprintf(stderr, "cannot start the player at %d Hz\n", runs[k].rate);
      return 1;
    }
    if (write_wav(file, &r, runs[k].rate, runs[k].bits) != 0) return 1;
    report(file, &r, runs[k].rate, runs[k].bits == 8 ? 127.0 / 128 : 32767.0 / 32768);
    free(r.v);
  }
  xmp_release_module(ctx);
  xmp_free_context(ctx);
  return 0;
}
