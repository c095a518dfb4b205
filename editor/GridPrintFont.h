#pragma once

#include <QString>

// The font the printed grid's texts go to paper in.
//
// A PDF's text is read back through the embedded font: each glyph stands
// for the first character (the lowest code point) that the font's
// character map leads to it. The chart's CJK font leads the radicals to
// the glyphs of the ideographs they are drawn like, and the radicals come
// first: 子 and 行 would read back as the radicals U+2F26 and U+2F8F, and
// a search of the PDF for 子程序 would find nothing. The print font is the
// same font, glyph for glyph, under a family of its own whose character
// map leaves out such stand-ins, so every glyph reads back as the
// character the program holds.

// The print font's family, made from the chart's CJK font (its regular
// and bold faces) the first time it is asked for; the CJK font's own family
// when it cannot be made.
QString GridPrintFamily();
