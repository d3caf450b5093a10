#pragma once
// The Hershey face as the stroked text reads it, for the web build: the same names as
// Debian's libhersheyfont, loaded by hershey_face.cpp from the font file packaged with
// the module.

#ifdef __cplusplus
extern "C" {
#endif

struct hershey_vertex {
  short x;  // font units from the glyph's left edge
  short y;  // font units upward from the baseline
};

struct hershey_path {
  struct hershey_path* next;
  unsigned short nverts;
  struct hershey_vertex* verts;
};

struct hershey_glyph {
  unsigned int glyphnum;
  unsigned short width;  // advance, font units
  unsigned short npaths;
  struct hershey_path* paths;
};

struct hershey_font {
  struct hershey_glyph glyphs[256];  // indexed by character code
};

// The face `fontname` ("futural"), from /fonts/<fontname>.jhf; null when unreadable.
struct hershey_font* hershey_font_load(const char* fontname);
void hershey_font_free(struct hershey_font* font);

#ifdef __cplusplus
}
#endif
