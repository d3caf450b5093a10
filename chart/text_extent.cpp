// The extent of the chart's texts, measured by DejaVu Sans's own advance widths, so that
// labels keep clear of each other and of the scales in every back end alike.

#include <algorithm>
#include <array>
#include <cstdint>

#include "chart/chart_page.h"
#include "chart/text_extent.h"

namespace planetvis {

namespace {

struct GlyphWidth {
  char32_t code;
  std::uint16_t regular;  // thousandths of an em
  std::uint16_t bold;
};

constexpr GlyphWidth kWidths[] = {
#include "chart/fonts/dejavu_widths.inc"
};

// A letter the table lacks: as wide as DejaVu Sans's widest ordinary letters.
constexpr GlyphWidth kUnknown{0, 640, 720};

// The code points of UTF-8 `text`; a malformed byte counts as one letter of its own.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    std::size_t next = at + 1;
    for (; next < at + length && next < text.size(); ++next) {
      const auto byte = static_cast<unsigned char>(text[next]);
      if ((byte & 0xC0) != 0x80) break;
      code = (code << 6) | (byte & 0x3F);
    }
    visit(next == at + length ? code : char32_t{0xFFFD});
    at = next;
  }
}

const GlyphWidth& WidthOf(char32_t code) {
  const auto* found = std::lower_bound(
      std::begin(kWidths), std::end(kWidths), code,
      [](const GlyphWidth& glyph, char32_t wanted) { return glyph.code < wanted; });
  return found != std::end(kWidths) && found->code == code ? *found : kUnknown;
}

}  // namespace

namespace chart_parts {

double TextWidthPt(std::string_view text, double sizePt, bool bold) {
  double thousandths = 0;
  ForEachCodePoint(text, [&](char32_t code) {
    const GlyphWidth& glyph = WidthOf(code);
    thousandths += bold ? glyph.bold : glyph.regular;
  });
  return thousandths / 1000 * sizePt;
}

}  // namespace chart_parts

PageTextBox EstimatedPageTextBox(const TextShape& text) {
  // DejaVu Sans: capitals 0.73 em high, accents to 0.76 em, descenders 0.24 em.
  const double width = chart_parts::TextWidthPt(text.text, text.sizePt, text.bold);
  double left = text.at.x;
  if (text.anchor == TextAnchor::kMiddle) left -= width / 2;
  if (text.anchor == TextAnchor::kEnd) left -= width;
  return {left, text.at.y - 0.76 * text.sizePt, left + width, text.at.y + 0.24 * text.sizePt};
}

}  // namespace planetvis
