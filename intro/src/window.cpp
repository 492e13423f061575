#include "window.h"

#include "intro.h"
#include "ppm.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace intro {

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
// The key or click that chose the intro in the magazine may still be on its
// way when the window opens: input this early does not end the intro.
constexpr std::uint64_t kDeafMs = 250;

// 320 x 200 shown at 4:3 has pixels taller than wide, so no whole-number
// scale fits. The frame is first blown up by whole numbers to at least the
// window's size, pixel edges kept hard, and only that big picture is scaled
// down smoothly to the window: sharp pixels of even height.
class Screen {
public:
    explicit Screen(SDL_Renderer* renderer) : renderer_(renderer) {
        // Drawn by the processor, the enlargement costs more than it gives.
        SDL_RendererInfo info{};
        enlarge_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        frame_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        if (frame_ != nullptr) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    }
    ~Screen() {
        if (big_ != nullptr) SDL_DestroyTexture(big_);
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool ready() const { return frame_ != nullptr; }

    void show(const Frame& frame, const Palette& palette) {
        std::array<std::uint32_t, 256> argb{};
        for (int i = 0; i < 256; ++i)
            argb[i] = 0xff000000u | (std::uint32_t{eightBit(palette[i].r)} << 16) |
                      (std::uint32_t{eightBit(palette[i].g)} << 8) | eightBit(palette[i].b);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < kHeight; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
                for (int x = 0; x < kWidth; ++x) row[x] = argb[frame.at(x, y)];
            }
            SDL_UnlockTexture(frame_);
        }

        const SDL_Rect place = fourByThree();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (prepareBig(place)) {
            SDL_SetRenderTarget(renderer_, big_);
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, big_, nullptr, &place);
        } else {
            SDL_RenderCopy(renderer_, frame_, nullptr, &place);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    // The largest 4:3 rectangle in the middle of the window.
    SDL_Rect fourByThree() const {
        int w = kWindowWidth, h = kWindowHeight;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const int fitW = std::min(w, h * 4 / 3);
        const int fitH = fitW * 3 / 4;
        return {(w - fitW) / 2, (h - fitH) / 2, fitW, fitH};
    }

    // The whole-number enlargement for `place`; false when the renderer
    // cannot draw into textures or is not worth it (then the frame is
    // scaled straight, nearest pixel).
    bool prepareBig(const SDL_Rect& place) {
        const int sx = std::max(1, (place.w + kWidth - 1) / kWidth);
        const int sy = std::max(1, (place.h + kHeight - 1) / kHeight);
        if (big_ != nullptr && sx == big_sx_ && sy == big_sy_) return true;
        if (big_ != nullptr) SDL_DestroyTexture(big_);
        big_ = nullptr;
        if (!enlarge_ || !SDL_RenderTargetSupported(renderer_)) return false;
        big_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth * sx,
                                 kHeight * sy);
        if (big_ == nullptr) return false;
        SDL_SetTextureScaleMode(big_, SDL_ScaleModeLinear);
        big_sx_ = sx;
        big_sy_ = sy;
        return true;
    }

    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* big_ = nullptr;
    int big_sx_ = 0, big_sy_ = 0;
    bool enlarge_ = true;
};

// Only drivers that put the picture in front of a person. Left alone, SDL
// falls back to drawing off screen when there is no display, and the intro
// would run its 25 seconds unseen; it should give up at once instead.
// A driver named by the user in SDL_VIDEODRIVER is used as it stands.
void chooseVideoDrivers() {
#if defined(__unix__) && !defined(__APPLE__)
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return;
    std::string drivers = "x11";
    // Wayland needs its runtime folder or a full socket path; trying it
    // without them only adds a complaint on stderr.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    if ((runtime != nullptr && *runtime != '\0') || (socket != nullptr && socket[0] == '/')) drivers += ",wayland";
    drivers += ",KMSDRM";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
}

int play(SDL_Renderer* renderer) {
    Screen screen(renderer);
    if (!screen.ready()) {
        std::fprintf(stderr, "intro: cannot draw: %s\n", SDL_GetError());
        return 0;
    }
    SDL_ShowCursor(SDL_DISABLE);
    Intro intro;
    const std::uint64_t start = SDL_GetTicks64();
    std::uint64_t stepsDone = 0;
    bool stale = true;  // the window does not show the latest frame
    while (!intro.finished()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
            if (e.type == SDL_WINDOWEVENT) stale = true;
            const bool press = (e.type == SDL_KEYDOWN && e.key.repeat == 0) || e.type == SDL_MOUSEBUTTONDOWN;
            if (press && SDL_GetTicks64() - start >= kDeafMs) intro.requestEnd();
        }
        const std::uint64_t elapsed = SDL_GetTicks64() - start;
        const std::uint64_t due = elapsed * kFramesPerSecond / 1000;
        // After a stall (a dragged window, a busy machine) catch up a few
        // frames, then let the rest go rather than race through them.
        for (int n = 0; stepsDone < due && n < 8 && !intro.finished(); ++n, ++stepsDone) {
            intro.step();
            stale = true;
        }
        stepsDone = std::max(stepsDone, due);
        if (stale) {
            screen.show(intro.frame(), intro.palette());
            stale = false;
        } else {
            // Nothing new to show: sleep until the next frame is due rather
            // than redraw the same one (not every display waits for vsync).
            const std::uint64_t next = (stepsDone + 1) * 1000 / kFramesPerSecond;
            SDL_Delay(static_cast<Uint32>(std::clamp<std::uint64_t>(next - std::min(next, elapsed), 1, 10)));
        }
    }
    return 0;
}

}  // namespace

int runInWindow() {
    SDL_SetMainReady();
    chooseVideoDrivers();
    // Video only: the magazine's music goes on playing, the intro has none.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "intro: no display, nothing shown (%s)\n", SDL_GetError());
        return 0;
    }
    int code = 0;
    SDL_Window* window = SDL_CreateWindow("Tessaron 7", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "intro: no window, nothing shown (%s)\n", SDL_GetError());
    } else {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            std::fprintf(stderr, "intro: cannot draw, nothing shown (%s)\n", SDL_GetError());
        } else {
            code = play(renderer);
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return code;
}

}  // namespace intro
