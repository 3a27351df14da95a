// The game's own blocky arcade lettering: five rows high, one to five
// columns wide, for every printable ASCII character (letters in capitals).
// The asset generator bakes labels from it and the game draws any text with
// it at run time, so both look alike. Plain data: no GL, no GLM.
#pragma once

#include <string>

namespace plinkastrovenor::core {

inline constexpr int kGlyphRows = 5;
// Columns a space or a character without a glyph takes, besides the one
// between neighbouring glyphs.
inline constexpr int kBlankColumns = 2;

struct Glyph {
  char character;
  // '#' is a filled cell; rows run from top to bottom, all of one width.
  const char* rows[kGlyphRows];

  int width() const;
};

// The glyph of the character (lower-case letters share the capitals'),
// null for a space, a control character and anything beyond ASCII.
const Glyph* glyphFor(char character);

// Width of the text in cells: glyph widths, one cell between glyphs,
// kBlankColumns for a space or an unknown character.
int textColumns(const std::string& text);

// Calls cellRun(column, row, length) for every horizontal run of filled
// cells of the text, row 0 at the top, columns counted from its left end.
template <typename CellRun>
void forEachCellRun(const std::string& text, CellRun&& cellRun) {
  int column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0) {
      column += 1;
    }
    const Glyph* glyph = glyphFor(text[i]);
    if (glyph == nullptr) {
      column += kBlankColumns;
      continue;
    }
    const int width = glyph->width();
    for (int row = 0; row < kGlyphRows; ++row) {
      const char* cells = glyph->rows[row];
      for (int c = 0; c < width;) {
        if (cells[c] != '#') {
          ++c;
          continue;
        }
        int end = c;
        while (end < width && cells[end] == '#') {
          ++end;
        }
        cellRun(column + c, row, end - c);
        c = end;
      }
    }
    column += width;
  }
}

}  // namespace plinkastrovenor::core
