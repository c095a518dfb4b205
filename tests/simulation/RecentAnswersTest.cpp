#include "simulation/RecentAnswers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// An answer is given again only for the very question, by its bits, on the
// field's version it was kept for.
TEST(RecentAnswers, GivesAnAnswerAgainOnlyForTheSameQuestionAndVersion) {
  const RecentAnswers::Question kept{12.5f, -80.25f, 10.1f};
  RecentAnswers answers;
  EXPECT_FALSE(answers.Find(kept, 1));
  answers.Keep(kept, 1, 1.0f);
  EXPECT_EQ(answers.Find(kept, 1), 1.0f);

  struct Case {
    const char* what;
    RecentAnswers::Question question;
    std::uint64_t version;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case others[] = {
      {"a later version of the field", kept, 2},
      {"the next number up", {std::nextafter(kept.a, 100.0f), kept.b, kept.c}, 1},
      {"another radius", {kept.a, kept.b, 10.0f}, 1},
      {"the numbers in another order", {kept.b, kept.a, kept.c}, 1},
      {"not a number", {kept.a, nan, kept.c}, 1},
      {"a fourth number", {kept.a, kept.b, kept.c, 1.0f}, 1},
  };
  for (const Case& other : others) EXPECT_FALSE(answers.Find(other.question, other.version)) << other.what;

  // Zero and negative zero are asked apart; a question about a number that
  // is no number is kept like any other.
  answers.Keep({0.0f, 0.0f, 1.0f}, 1, 0.0f);
  EXPECT_EQ(answers.Find({0.0f, 0.0f, 1.0f}, 1), 0.0f);
  EXPECT_FALSE(answers.Find({-0.0f, 0.0f, 1.0f}, 1));
  answers.Keep({nan, 0.0f, 1.0f}, 1, 1.0f);
  EXPECT_EQ(answers.Find({nan, 0.0f, 1.0f}, 1), 1.0f);
}

}  // namespace
