// The page drawn with cairo onto a PDF or an image surface.

#include "chart/cairo/cairo_page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "chart/cairo/cairo_module.h"
#include "parallel/parallel.h"

namespace planetvis {

namespace {

// What the bands being drawn at once may take together: their image surfaces, 4 bytes a
// pixel, with room for the rows drawn above and below them.
constexpr long kBandBudgetBytes = 16L << 20;
// Rows drawn above a band and left out of it: cairo cuts the shapes at the top of an
// image, and the edges so cut start a hair off their course, which can change the first
// row's antialiasing by a level or two.
constexpr int kBandOverlapRows = 2;
// Bands of fewer rows lose or change the smallest dots, which cairo draws differently on
// an image of a few rows.
constexpr int kMinBandRows = 8;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct FaceDeleter {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Face = std::unique_ptr<cairo_font_face_t, FaceDeleter>;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// DejaVu Sans, regular or bold, as fontconfig finds it.
Face DejaVuSans(bool bold) {
  std::unique_ptr<FcPattern, PatternDeleter> wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, PatternDeleter> found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found) throw std::runtime_error("fontconfig finds no font for DejaVu Sans");
  Face face(cairo_ft_font_face_create_for_pattern(found.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cairo cannot use the DejaVu Sans font");
  }
  return face;
}

// Both faces, looked up once for the process and shared by every page drawn after, on
// any thread (cairo locks what its faces share). A failed lookup is tried again the
// next time.
struct Faces {
  Face regular;
  Face bold;
};

const Faces& DejaVuFaces() {
  static const Faces faces{DejaVuSans(false), DejaVuSans(true)};
  return faces;
}

void SetColour(cairo_t* context, const Rgba& colour) {
  cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                        colour.alpha);
}

void Paint(cairo_t* context, const std::optional<StrokeStyle>& stroke,
           const std::optional<Rgba>& fill, bool roundEnds) {
  if (fill) {
    SetColour(context, *fill);
    if (stroke) {
      cairo_fill_preserve(context);
    } else {
      cairo_fill(context);
    }
  }
  if (stroke) {
    SetColour(context, stroke->colour);
    cairo_set_line_width(context, stroke->widthPt);
    cairo_set_dash(context, stroke->dashPt.data(), static_cast<int>(stroke->dashPt.size()), 0);
    cairo_set_line_cap(context, roundEnds ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, roundEnds ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_stroke(context);
  }
  cairo_new_path(context);
}

class Painter {
 public:
  explicit Painter(cairo_t* context)
      : context_(context), regular_(DejaVuFaces().regular.get()), bold_(DejaVuFaces().bold.get()) {}

  void operator()(const PathShape& path) const {
    for (const auto& piece : path.pieces) {
      for (std::size_t i = 0; i < piece.size(); ++i) {
        if (i == 0) {
          cairo_move_to(context_, piece[i].x, piece[i].y);
        } else {
          cairo_line_to(context_, piece[i].x, piece[i].y);
        }
      }
      if (piece.size() == 1) cairo_line_to(context_, piece[0].x, piece[0].y);
      if (path.closed) cairo_close_path(context_);
    }
    Paint(context_, path.stroke, path.fill, !path.closed);
  }

  void operator()(const RectShape& rect) const {
    cairo_rectangle(context_, rect.left, rect.top, rect.width, rect.height);
    Paint(context_, rect.stroke, rect.fill, false);
  }

  void operator()(const TextShape& text) const {
    cairo_set_font_face(context_, text.bold ? bold_ : regular_);
    cairo_set_font_size(context_, text.sizePt);
    cairo_text_extents_t extents;
    cairo_text_extents(context_, text.text.c_str(), &extents);
    double x = text.at.x;
    if (text.anchor == TextAnchor::kMiddle) x -= extents.x_advance / 2;
    if (text.anchor == TextAnchor::kEnd) x -= extents.x_advance;
    SetColour(context_, text.colour);
    cairo_move_to(context_, x, text.at.y);
    cairo_show_text(context_, text.text.c_str());
    cairo_new_path(context_);
  }

 private:
  cairo_t* context_;
  cairo_font_face_t* regular_;
  cairo_font_face_t* bold_;
};

// The rows of the page a shape may touch, points from the top: a generous bound, so that
// a shape left out of a band that lies outside it could not have changed a pixel there.
struct RowSpan {
  double top;
  double bottom;
};

// How far a stroke of `stroke` reaches beyond its path: half its width, or for mitred
// corners (closed shapes) up to cairo's miter limit of 10 times that.
double StrokeReach(const std::optional<StrokeStyle>& stroke) {
  return stroke ? 5 * stroke->widthPt : 0;
}

RowSpan RowsOf(const PathShape& path) {
  RowSpan span{1e300, -1e300};
  for (const auto& piece : path.pieces) {
    for (const PagePoint& point : piece) {
      span.top = std::min(span.top, point.y);
      span.bottom = std::max(span.bottom, point.y);
    }
  }
  const double reach = StrokeReach(path.stroke);
  return {span.top - reach, span.bottom + reach};
}

RowSpan RowsOf(const RectShape& rect) {
  const double reach = StrokeReach(rect.stroke);
  return {std::min(rect.top, rect.top + rect.height) - reach,
          std::max(rect.top, rect.top + rect.height) + reach};
}

// Accents above capitals and marks below the baseline stay well inside two sizes up and
// one down.
RowSpan RowsOf(const TextShape& text) {
  return {text.at.y - 2 * text.sizePt, text.at.y + text.sizePt};
}

// The page's background and the shapes that may reach into the rows `rows` (points from
// the top; all of them for the whole page).
void DrawPage(cairo_t* context, const ChartPage& page,
              RowSpan rows = {-std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity()}) {
  SetColour(context, page.background);
  cairo_paint(context);
  const Painter painter(context);
  for (const Shape& shape : page.shapes) {
    const RowSpan span = std::visit([](const auto& s) { return RowsOf(s); }, shape);
    if (span.bottom >= rows.top && span.top <= rows.bottom) std::visit(painter, shape);
  }
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
  }
}

// One band of the page's rows as PNG data: each row its filter byte (none) and its
// pixels as 8-bit R, G, B; compressed as a piece of one deflate stream (ended by a sync
// flush, or by the stream's end for the last band), with the Adler-32 sum of its data.
struct CompressedBand {
  std::string deflated;
  uLong adler = 1;
  std::size_t dataBytes = 0;
};

// Row `y` of `image` as a PNG row in `row`: filter byte 0, then R, G, B from cairo's
// native 32-bit xRGB word.
void PngRow(cairo_surface_t* image, int y, std::string& row) {
  const int width = cairo_image_surface_get_width(image);
  const unsigned char* line =
      cairo_image_surface_get_data(image) +
      static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
  row.resize(1 + 3 * static_cast<std::size_t>(width));
  char* out = row.data();
  *out++ = 0;
  for (int x = 0; x < width; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, line + 4 * x, 4);
    *out++ = static_cast<char>(pixel >> 16);
    *out++ = static_cast<char>(pixel >> 8);
    *out++ = static_cast<char>(pixel);
  }
}

// Runs deflate with `flush` until it has taken all its input, the output appended to
// `out`. Returns deflate's last status.
int DeflateInto(z_stream& stream, std::string& out, int flush) {
  char buffer[1 << 14];
  int status = Z_OK;
  do {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = deflate(&stream, flush);
    out.append(buffer, sizeof buffer - stream.avail_out);
  } while (status == Z_OK && (stream.avail_out == 0 || stream.avail_in != 0));
  return status;
}

// Rows `firstRow` to `firstRow + rowCount` of `image` as PNG data deflated at the
// speed-first level 1, a piece of the page's one stream: raw deflate, ended by a sync
// flush so that the next band's piece may follow, or by the stream's end.
CompressedBand DeflateBand(cairo_surface_t* image, int firstRow, int rowCount, bool last) {
  cairo_surface_flush(image);
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib cannot start");
  }
  CompressedBand band;
  std::string row;
  int status = Z_OK;
  for (int y = firstRow; y < firstRow + rowCount && status == Z_OK; ++y) {
    PngRow(image, y, row);
    band.adler = adler32(band.adler, reinterpret_cast<const Bytef*>(row.data()),
                         static_cast<uInt>(row.size()));
    band.dataBytes += row.size();
    stream.next_in = reinterpret_cast<Bytef*>(row.data());
    stream.avail_in = static_cast<uInt>(row.size());
    status = DeflateInto(stream, band.deflated, Z_NO_FLUSH);
  }
  if (status == Z_OK) status = DeflateInto(stream, band.deflated, last ? Z_FINISH : Z_SYNC_FLUSH);
  deflateEnd(&stream);
  if (status != (last ? Z_STREAM_END : Z_OK)) {
    throw std::runtime_error("zlib cannot compress the page");
  }
  band.deflated.shrink_to_fit();
  return band;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.append(type, 4);
  png += data;
  const auto* from = reinterpret_cast<const Bytef*>(png.data() + typeAt);
  AppendBigEndian(png,
                  static_cast<std::uint32_t>(crc32(0, from, static_cast<uInt>(4 + data.size()))));
}

// The resolution's chunk: `dotsPerInch` as pixels a metre, the same across and down.
std::string PhysicalPixels(int dotsPerInch) {
  const auto perMetre = static_cast<std::uint32_t>(dotsPerInch / 0.0254 + 0.5);
  std::string data;
  AppendBigEndian(data, perMetre);
  AppendBigEndian(data, perMetre);
  data += '\x01';  // the unit: the metre
  return data;
}

// The PNG file of a page of `pixels` drawn at `dotsPerInch`, made of `bands`, in order:
// signature, header, resolution, the zlib stream (its header, the bands' pieces, the sum
// of all) in one data chunk a band, end.
std::string AssemblePng(PixelSize pixels, int dotsPerInch,
                        const std::vector<CompressedBand>& bands) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(pixels.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(pixels.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, filters, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "pHYs", PhysicalPixels(dotsPerInch));
  uLong adler = 1;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(bands[i].dataBytes));
    std::string data = i == 0 ? std::string("\x78\x01", 2) : std::string();  // zlib, fastest
    data += bands[i].deflated;
    if (i + 1 == bands.size()) AppendBigEndian(data, static_cast<std::uint32_t>(adler));
    AppendChunk(png, "IDAT", data);
  }
  AppendChunk(png, "IEND", {});
  return png;
}

// Rows `firstRow` on of the page drawn at `pixels`, `rowCount` of them, as PNG rows
// compressed.
CompressedBand DrawBand(const ChartPage& page, PixelSize pixels, int firstRow, int rowCount) {
  const int overlap = std::min(firstRow, kBandOverlapRows);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, overlap + rowCount));
  Check(cairo_surface_status(surface.get()));
  {
    Context context(cairo_create(surface.get()));
    // A whole number of device pixels up, then the page's scale: every band sees the
    // page's pixels where the whole page drawn at once would have them.
    cairo_translate(context.get(), 0, overlap - firstRow);
    const double pixelsPerPt = pixels.height / page.heightPt;
    cairo_scale(context.get(), pixels.width / page.widthPt, pixelsPerPt);
    // Only the shapes that may reach into the band's rows (and a few pixels beyond, for
    // the antialiasing at their edges).
    const double margin = 4 / pixelsPerPt;
    DrawPage(context.get(), page,
             {(firstRow - overlap) / pixelsPerPt - margin,
              (firstRow + rowCount) / pixelsPerPt + margin});
    Check(cairo_status(context.get()));
  }
  return DeflateBand(surface.get(), overlap, rowCount, firstRow + rowCount == pixels.height);
}

// `unixSeconds` as the ISO 8601 date and time in UT that cairo turns into a PDF date,
// "2024-05-01T12:00:00Z". Throws std::invalid_argument outside 0 to kLatestPdfCreationTime.
std::string PdfDate(std::int64_t unixSeconds) {
  if (unixSeconds < 0 || unixSeconds > kLatestPdfCreationTime) {
    throw std::invalid_argument("a PDF's creation time must be 0 to " +
                                std::to_string(kLatestPdfCreationTime) + " Unix seconds");
  }
  using namespace std::chrono;
  const sys_seconds instant{seconds{unixSeconds}};
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss time{instant - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int{date.year()},
                unsigned{date.month()}, unsigned{date.day()},
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace

void PrepareCairoFonts() {
  DejaVuFaces();
}

std::string RenderPagesPdf(const std::vector<ChartPage>& pages, const PdfMetadata& metadata) {
  if (pages.empty()) throw std::invalid_argument("a document needs a page");
  const std::string created = metadata.creationTime ? PdfDate(*metadata.creationTime) : "";
  std::string bytes;
  Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, pages[0].widthPt,
                                                      pages[0].heightPt));
  Check(cairo_surface_status(surface.get()));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, metadata.title.c_str());
  if (!metadata.subject.empty()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_SUBJECT,
                                   metadata.subject.c_str());
  }
  if (!created.empty()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, created.c_str());
  }
  {
    Context context(cairo_create(surface.get()));
    for (const ChartPage& page : pages) {
      // The size of the page about to be drawn, before anything is drawn on it.
      cairo_pdf_surface_set_size(surface.get(), page.widthPt, page.heightPt);
      DrawPage(context.get(), page);
      cairo_show_page(context.get());
    }
    Check(cairo_status(context.get()));
  }
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()));
  return bytes;
}

std::string RenderPageCairo(const ChartPage& page, ChartFormat format,
                            const ChartOptions& options) {
  if (format == ChartFormat::kPdf) {
    return RenderPagesPdf({page}, {page.title, {}, options.pdfCreationTime});
  }
  if (format != ChartFormat::kPng) {
    throw std::invalid_argument("cairo draws the chart as PDF or PNG");
  }
  const PixelSize pixels = PagePixels(page, options.dotsPerInch);
  return RenderPagePng(page, options.dotsPerInch, PngBandRows(pixels.width, AvailableCores()),
                       AvailableCores());
}

int PngBandRows(int widthPixels, int threads) {
  const long perRow = 6L * std::max(widthPixels, 1) * std::max(threads, 1);
  return static_cast<int>(std::clamp(kBandBudgetBytes / perRow, 16L, 512L));
}

std::string RenderPagePng(const ChartPage& page, int dotsPerInch, int bandRows, int threads) {
  const PixelSize pixels = PagePixels(page, dotsPerInch);
  if (pixels.width <= 0 || pixels.height <= 0 || bandRows < kMinBandRows) {
    throw std::invalid_argument("a page of no pixels, or bands of fewer than 8 rows");
  }
  const int bandCount = (pixels.height + bandRows - 1) / bandRows;
  std::vector<CompressedBand> bands(static_cast<std::size_t>(bandCount));
  ForEachIndex(bands.size(), threads, [&](std::size_t i) {
    const int firstRow = static_cast<int>(i) * bandRows;
    bands[i] = DrawBand(page, pixels, firstRow, std::min(bandRows, pixels.height - firstRow));
  });
  return AssemblePng(pixels, dotsPerInch, bands);
}

}  // namespace planetvis

extern "C" const planetvis::CairoOperations* planetvis_cairo_operations() {
  static const planetvis::CairoOperations operations{
      planetvis::kCairoModuleVersion, planetvis::RenderPageCairo, planetvis::RenderPagesPdf,
      planetvis::PrepareCairoFonts};
  return &operations;
}
