#include "scroller.h"

#include "font.h"
#include "palette_layout.h"
#include "sine.h"

#include <cctype>

namespace intro {

std::vector<std::uint8_t> Scroller::columnsOf(std::string_view text) {
    const BitmapFont& font = smallFont();
    std::vector<std::uint8_t> columns;
    for (char c : text) {
        const Glyph* g = font.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (g == nullptr) continue;
        for (int x = 0; x < g->width; ++x) {
            std::uint8_t bits = 0;
            for (int y = 0; y < g->height; ++y)
                if (g->lit(x, y)) bits |= static_cast<std::uint8_t>(1u << y);
            columns.push_back(bits);
        }
        for (int i = 0; i < font.gap(); ++i) columns.push_back(0);
    }
    return columns;
}

Scroller::Scroller(std::string_view text) : columns_(columnsOf(text)) {}

void Scroller::draw(Frame& layer, int offset, int phase) const {
    layer.pixels.fill(0);
    const int rows = smallFont().height();
    for (int x = 0; x < kWidth; ++x) {
        const int textX = x + offset - kWidth;
        if (textX < 0) continue;
        const std::size_t column = static_cast<std::size_t>(textX / kScrollScale);
        if (column >= columns_.size()) break;
        const std::uint8_t bits = columns_[column];
        if (bits == 0) continue;
        // Two waves of different length give the line its swell.
        const int top = kScrollBaseline + wave(kScrollSwing * 2 / 3, x * 5 + phase * 9) +
                        wave(kScrollSwing / 3, x * 2 - phase * 5);
        for (int r = 0; r < rows; ++r) {
            if ((bits & (1u << r)) == 0) continue;
            for (int i = 0; i < kScrollScale; ++i) {
                const int pixelRow = r * kScrollScale + i;
                layer.at(x, top + pixelRow) = static_cast<std::uint8_t>(layout::kScrollFirst + pixelRow);
            }
        }
    }
    // The dark edge, so the letters stand out against the flames.
    const Frame letters = layer;
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x)
            if (letters.at(x, y) == 0 && (letters.at(x - 1, y) || letters.at(x + 1, y) || letters.at(x, y - 1) ||
                                          letters.at(x, y + 1)))
                layer.at(x, y) = layout::kScrollEdge;
}

}  // namespace intro
