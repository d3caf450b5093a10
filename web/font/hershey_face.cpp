// Reads a Hershey .jhf file: one glyph a record, in character order from the blank
// (code 32). A record is a five-column glyph number, a three-column count of coordinate
// pairs, then the pairs as letters offset from 'R': first the left and right edges,
// then the strokes' vertices, " R" lifting the pen. A record may run over several lines.

#include <hersheyfont.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kFirstCode = 32;
// The baseline in the file's downward y.
constexpr int kBaseline = 9;

struct Record {
  unsigned int number = 0;
  std::string pairs;  // 2 letters a pair, the edges first
};

// The records of `text`; stops at the first one that is cut short.
std::vector<Record> ParseRecords(const std::string& text) {
  std::vector<Record> records;
  std::size_t at = 0;
  const auto skipLineEnds = [&] {
    while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
  };
  const auto takeColumns = [&](std::size_t count) {
    std::string taken;
    while (taken.size() < count && at < text.size()) {
      if (text[at] != '\n' && text[at] != '\r') taken += text[at];
      ++at;
    }
    return taken;
  };
  for (skipLineEnds(); at < text.size(); skipLineEnds()) {
    const std::string number = takeColumns(5);
    const std::string count = takeColumns(3);
    Record record;
    int pairs = 0;
    try {
      record.number = static_cast<unsigned int>(std::stoul(number));
      pairs = std::stoi(count);
    } catch (...) {
      break;
    }
    record.pairs = takeColumns(static_cast<std::size_t>(2 * pairs));
    if (pairs < 1 || record.pairs.size() != static_cast<std::size_t>(2 * pairs)) break;
    // Anything after the pairs up to the line end is not part of the record.
    while (at < text.size() && text[at] != '\n') ++at;
    records.push_back(record);
  }
  return records;
}

int Offset(char letter) {
  return letter - 'R';
}

void FreePaths(hershey_glyph& glyph) {
  for (hershey_path* path = glyph.paths; path != nullptr;) {
    hershey_path* next = path->next;
    delete[] path->verts;
    delete path;
    path = next;
  }
  glyph.paths = nullptr;
  glyph.npaths = 0;
}

void AddPath(hershey_glyph& glyph, hershey_path**& tail, const std::vector<hershey_vertex>& verts) {
  if (verts.empty()) return;
  auto* path = new hershey_path{nullptr, static_cast<unsigned short>(verts.size()),
                                new hershey_vertex[verts.size()]};
  std::copy(verts.begin(), verts.end(), path->verts);
  *tail = path;
  tail = &path->next;
  ++glyph.npaths;
}

// Glyph coordinates: x from the left edge, y upward from the baseline.
void FillGlyph(hershey_glyph& glyph, const Record& record) {
  const int left = Offset(record.pairs[0]);
  const int right = Offset(record.pairs[1]);
  glyph.glyphnum = record.number;
  glyph.width = static_cast<unsigned short>(right - left);
  hershey_path** tail = &glyph.paths;
  std::vector<hershey_vertex> verts;
  for (std::size_t i = 2; i + 1 < record.pairs.size(); i += 2) {
    if (record.pairs[i] == ' ' && record.pairs[i + 1] == 'R') {
      AddPath(glyph, tail, verts);
      verts.clear();
      continue;
    }
    verts.push_back({static_cast<short>(Offset(record.pairs[i]) - left),
                     static_cast<short>(kBaseline - Offset(record.pairs[i + 1]))});
  }
  AddPath(glyph, tail, verts);
}

}  // namespace

extern "C" hershey_font* hershey_font_load(const char* fontname) {
  std::ifstream file(std::string("/fonts/") + fontname + ".jhf", std::ios::binary);
  if (!file) return nullptr;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<Record> records = ParseRecords(text);
  if (records.empty()) return nullptr;
  auto* font = new hershey_font{};
  for (std::size_t i = 0; i < records.size() && kFirstCode + i < 256; ++i) {
    FillGlyph(font->glyphs[kFirstCode + i], records[i]);
  }
  return font;
}

extern "C" void hershey_font_free(hershey_font* font) {
  if (font == nullptr) return;
  for (hershey_glyph& glyph : font->glyphs) FreePaths(glyph);
  delete font;
}
