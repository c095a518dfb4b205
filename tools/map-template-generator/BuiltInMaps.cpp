#include "tools/map-template-generator/BuiltInMaps.h"

#include <numbers>

#include "field/Thing.h"

namespace {

// Positions in centimetres with y up, as the field stores them: the top
// edge of the field is y = 0, everything below it negative. A rectangle
// stands on its stored corner and reaches up and to the right.
struct Builder {
  FieldObjectLists field;

  CThing& Add(std::int32_t kind, float x, float y, float size1, float size2 = 0.0f, float angle1 = 0.0f,
              float angle2 = 0.0f) {
    auto thing = NewThing(kind);
    thing->m_x = x;
    thing->m_y = y;
    thing->m_size1 = size1;
    thing->m_size2 = size2;
    thing->m_angle1 = angle1;
    thing->m_angle2 = angle2;
    return *AddToField(field, std::move(thing));
  }
  // A rectangular wall hanging down from its top-left corner.
  void Wall(float x, float top, float width, float height) { Add(THING_RECT_WALL, x, top - height, width, height); }
  // Four walls around the area (x, y) to (x + width, y - height).
  void Border(float x, float y, float width, float height, float thickness) {
    Wall(x, y, width, thickness);
    Wall(x, y - height + thickness, width, thickness);
    Wall(x, y, thickness, height);
    Wall(x + width - thickness, y, thickness, height);
  }
};

// A closed black track of two half rings joined by straight bands: the
// robot follows it with its line sensors.
BuiltInMap LineTrack() {
  Builder b;
  constexpr float kLeft = 120, kRight = 280, kMiddle = -140, kOuter = 90, kInner = 80;
  const float pi = std::numbers::pi_v<float>;
  b.Add(THING_ARC_BAND, kLeft, kMiddle, kOuter, kInner, pi / 2, 3 * pi / 2);
  b.Add(THING_ARC_BAND, kRight, kMiddle, kOuter, kInner, 3 * pi / 2, pi / 2);
  b.Add(THING_RECT_BAND, kLeft, kMiddle + kInner, kRight - kLeft, kOuter - kInner);
  b.Add(THING_RECT_BAND, kLeft, kMiddle - kOuter, kRight - kLeft, kOuter - kInner);
  return {"巡线跑道", std::move(b.field)};
}

// A walled maze with a light at its goal.
BuiltInMap Maze() {
  Builder b;
  b.Border(20, -20, 360, 260, 5);
  b.Wall(110, -20, 5, 170);
  b.Wall(200, -110, 5, 170);
  b.Wall(290, -20, 5, 170);
  b.Add(THING_LIGHT, 340, -250, 10);
  return {"迷宫", std::move(b.field)};
}

// Three fires in a walled room with two partitions.
BuiltInMap FireRoom() {
  Builder b;
  b.Border(20, -20, 360, 260, 5);
  b.Wall(20, -140, 130, 5);
  b.Wall(250, -140, 130, 5);
  b.Add(THING_FIRE, 70, -70, 8);
  b.Add(THING_FIRE, 330, -80, 8);
  b.Add(THING_FIRE, 200, -230, 8);
  return {"灭火", std::move(b.field)};
}

}  // namespace

std::vector<BuiltInMap> BuiltInMaps() {
  std::vector<BuiltInMap> maps;
  maps.push_back(LineTrack());
  maps.push_back(Maze());
  maps.push_back(FireRoom());
  return maps;
}
