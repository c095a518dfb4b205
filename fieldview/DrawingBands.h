#pragma once

#include <span>
#include <vector>

// Where a whole drawing shared among threads is cut into bands of rows.
// Every band draws each piece that reaches into it, clipped to its rows,
// so a piece that crosses an edge is drawn once for every band it meets:
// the edges are put where they cross little work, and the bands carry
// about equal shares of it.

// The rows a piece reaches, first to last, and how much work drawing it
// whole is (in any unit, the same for all).
struct PieceRows {
  int first = 0;
  int last = -1;  // last < first: none
  double work = 1.0;
  // Put down by each band only within its own rows (a stamp), so that
  // crossing an edge adds next to nothing to the work of either band.
  bool cutAtEdges = false;
};

// The rows [top, bottom) cut into at most `count` bands, each given as the
// first row of the next: the edges in order, the last being `bottom`. Each
// edge lies within half a band's height of the row that gives the bands
// before it their share of the work (pieces counted at their middle), at
// the row there where the work that crosses it and the work by which it
// misses the share add up to the least.
std::vector<int> BandEdges(int top, int bottom, int count, std::span<const PieceRows> pieces);

// How many bands `threads` threads draw the rows [top, bottom) in: more
// bands than threads let a thread that finishes early take on bands that
// another would have drawn, but every band draws whole each piece it
// shares with the next. So up to `mostPerThread` bands a thread, as long
// as a band stays several times as high as the pieces (by their work)
// that every band they reach draws whole.
int BandCount(int top, int bottom, int threads, int mostPerThread, std::span<const PieceRows> pieces);
