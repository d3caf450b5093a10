// The hatching's flood fill: wide dots over most of the screen, inside a frame that
// curves of the border colour cut into bands, as the diagram's hatching meets them.

#include <benchmark/benchmark.h>

#include "screen/graphics.h"

namespace planetvis {
namespace {

constexpr std::int16_t kBorder = 15;

void BM_FloodFillWideDots(benchmark::State& state) {
  Graphics scene;
  InitGraph(scene);
  SetColor(scene, kBorder);
  Rectangle(scene, 60, 40, 580, 440);
  // Two wavy curves across the frame and short strokes between them, as the daily points
  // of a curve leave gaps that the fill runs around.
  for (std::int16_t x = 61; x < 579; x += 3) {
    Line(scene, x, static_cast<std::int16_t>(150 + (x % 37)), static_cast<std::int16_t>(x + 3),
         static_cast<std::int16_t>(150 + ((x + 3) % 37)));
    Line(scene, x, static_cast<std::int16_t>(330 - (x % 53)), static_cast<std::int16_t>(x + 3),
         static_cast<std::int16_t>(330 - ((x + 3) % 53)));
    if (x % 9 == 1) PutPixel(scene, x, 240, kBorder);
  }
  // The same region each time: the dots are not of the border colour.
  SetFillStyle(scene, FillPattern::kWideDots, 14);
  for (auto _ : state) {
    FloodFill(scene, 300, 240, kBorder);
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_FloodFillWideDots)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace planetvis
