// The page drawn with cairo onto a PDF or an image surface.

#include "chart/cairo/cairo_page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace planetvis {

namespace {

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

// The image as PNG bytes, 8-bit RGB. Written here rather than by cairo for the speed of
// a light compression: a page at 300 dpi has nine million pixels, mostly white.
std::string EncodePng(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng cannot start");
  }
  std::string bytes;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng cannot encode the page");
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp writer, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(writer))
            ->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Cairo keeps a pixel as a native 32-bit word xRGB: B, G, R, x in memory on a
  // little-endian machine, x, R, G, B on a big-endian one.
  const std::uint32_t one = 1;
  if (*reinterpret_cast<const unsigned char*>(&one) == 1) {
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int row = 0; row < height; ++row) {
    png_write_row(png, pixels + static_cast<std::ptrdiff_t>(row) * stride);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void DrawPage(cairo_t* context, const ChartPage& page) {
  SetColour(context, page.background);
  cairo_paint(context);
  const Painter painter(context);
  for (const Shape& shape : page.shapes) std::visit(painter, shape);
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
  }
}

}  // namespace

void PrepareCairoFonts() {
  DejaVuFaces();
}

std::string RenderPageCairo(const ChartPage& page, ChartFormat format, int dotsPerInch) {
  std::string bytes;
  if (format == ChartFormat::kPdf) {
    Surface surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, page.widthPt, page.heightPt));
    Check(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, page.title.c_str());
    {
      Context context(cairo_create(surface.get()));
      DrawPage(context.get(), page);
      cairo_show_page(context.get());
      Check(cairo_status(context.get()));
    }
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
    return bytes;
  }
  if (format != ChartFormat::kPng) {
    throw std::invalid_argument("cairo draws the chart as PDF or PNG");
  }
  const PixelSize pixels = PagePixels(page, dotsPerInch);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height));
  Check(cairo_surface_status(surface.get()));
  {
    Context context(cairo_create(surface.get()));
    cairo_scale(context.get(), pixels.width / page.widthPt, pixels.height / page.heightPt);
    DrawPage(context.get(), page);
    Check(cairo_status(context.get()));
  }
  return EncodePng(surface.get());
}

}  // namespace planetvis
