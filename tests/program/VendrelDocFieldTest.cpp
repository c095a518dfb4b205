/*
 * Adds a wall, an ellipse band and a fire to a new document's empty field lists and expects
 * closing to empty them again.
 */
#include <gtest/gtest.h>

#include "tests/program/DocumentFixture.h"

namespace {

TEST(VendrelDocField, ClosingFreesTheFieldObjects) {
  DocumentFixture f;
  EXPECT_TRUE(AreFieldListsEmpty(f.doc.m_field));
  AddToField(f.doc.m_field, NewThing(THING_RECT_WALL));
  AddToField(f.doc.m_field, NewEllipseObject(THING_ELLIPSE_BAND));
  AddToField(f.doc.m_field, NewThing(THING_FIRE));
  f.doc.OnCloseDocument();
  EXPECT_TRUE(AreFieldListsEmpty(f.doc.m_field));
}

}  // namespace
