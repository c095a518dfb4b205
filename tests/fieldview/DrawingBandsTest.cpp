// Where a shared drawing is cut into bands: edges in order within the
// rows, about equal work above and below each, moved to where few pieces
// cross; and how many bands the pieces' height allows.
#include <gtest/gtest.h>

#include "fieldview/DrawingBands.h"

namespace {

// Pieces `height` rows high, one starting every `step` rows from `top` to `bottom`.
std::vector<PieceRows> Even(int top, int bottom, int step, int height, double work = 1.0) {
  std::vector<PieceRows> pieces;
  for (int r = top; r < bottom; r += step) pieces.push_back({r, r + height - 1, work});
  return pieces;
}

// The work of the pieces that reach into each band.
std::vector<double> WorkPerBand(int top, const std::vector<int>& edges, const std::vector<PieceRows>& pieces) {
  std::vector<double> work;
  int first = top;
  for (const int edge : edges) {
    double w = 0.0;
    for (const PieceRows& p : pieces) {
      if (p.first < edge && p.last >= first) w += p.work;
    }
    work.push_back(w);
    first = edge;
  }
  return work;
}

}  // namespace

TEST(DrawingBands, EdgesRunInOrderAndEndAtTheBottom) {
  struct Case {
    int top, bottom, count;
    std::vector<PieceRows> pieces;
  };
  const Case cases[] = {
      {0, 1080, 12, Even(0, 1080, 3, 40)},
      {0, 1080, 4, {}},
      {100, 107, 12, Even(100, 107, 1, 3)},  // more bands than rows
      {-50, 50, 3, {{-1000, 1000, 5.0}, {10, 5, 1.0}}},  // reaching past the rows, and nothing
      {0, 600, 6, {{300, 300, 100.0}}},  // all the work on one row
  };
  for (const Case& c : cases) {
    const std::vector<int> edges = BandEdges(c.top, c.bottom, c.count, c.pieces);
    ASSERT_FALSE(edges.empty());
    EXPECT_LE(edges.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(edges.back(), c.bottom);
    int previous = c.top;
    for (const int edge : edges) {
      EXPECT_GT(edge, previous) << c.top << ".." << c.bottom;
      previous = edge;
    }
  }
  EXPECT_TRUE(BandEdges(10, 10, 4, {}).empty());
}

TEST(DrawingBands, BandsShareTheWork) {
  // Busy at the top: twenty times the work in the first hundred rows.
  std::vector<PieceRows> pieces = Even(0, 100, 2, 10, 20.0);
  const std::vector<PieceRows> rest = Even(100, 1000, 2, 10);
  pieces.insert(pieces.end(), rest.begin(), rest.end());
  const std::vector<int> edges = BandEdges(0, 1000, 4, pieces);
  ASSERT_EQ(edges.size(), 4u);
  // A quarter of the work lies within the first fifty rows.
  EXPECT_LT(edges[0], 100);
  const std::vector<double> work = WorkPerBand(0, edges, pieces);
  const auto [least, most] = std::minmax_element(work.begin(), work.end());
  EXPECT_LT(*most, *least * 1.5);
}

TEST(DrawingBands, EdgesGoWhereFewPiecesCross) {
  // Rows of tall pieces with gaps between them every 90 rows, a little
  // way from where equal shares would put the edges.
  std::vector<PieceRows> pieces;
  for (int row = 0; row < 900; row += 90) {
    for (int i = 0; i < 20; ++i) pieces.push_back({row + 7, row + 87, 1.0});
  }
  const std::vector<int> edges = BandEdges(0, 900, 5, pieces);
  ASSERT_EQ(edges.size(), 5u);
  for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
    const int within = edges[b] % 90;
    EXPECT_TRUE(within <= 7 || within >= 88) << "edge at " << edges[b];
  }
}

TEST(DrawingBands, BandsStayHigherThanThePieces) {
  // 1080 rows: pieces 60 rows high allow four bands, pieces 10 rows high
  // the most, pieces as high as the picture one a thread.
  EXPECT_EQ(BandCount(0, 1080, 4, 3, Even(0, 1080, 2, 60)), 4);
  EXPECT_EQ(BandCount(0, 1080, 4, 3, Even(0, 1080, 2, 10)), 12);
  EXPECT_EQ(BandCount(0, 1080, 2, 3, Even(0, 1080, 2, 40)), 6);
  const std::vector<PieceRows> whole{{0, 1079, 1.0}};
  EXPECT_EQ(BandCount(0, 1080, 4, 3, whole), 4);
  // Pieces that a band puts down only within its rows do not keep bands high.
  std::vector<PieceRows> stamps = Even(0, 1080, 2, 60);
  for (PieceRows& stamp : stamps) stamp.cutAtEdges = true;
  EXPECT_EQ(BandCount(0, 1080, 4, 3, stamps), 12);
  // Nothing to go by: the most.
  EXPECT_EQ(BandCount(0, 1080, 4, 3, {}), 12);
  EXPECT_EQ(BandCount(0, 1080, 0, 3, {}), 3);
}
