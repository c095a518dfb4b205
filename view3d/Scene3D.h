#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/SensorLayout.h"
#include "simulation/RobotRunArrays.h"
#include "simulation/RunSinks.h"
#include "simulation/RunWorld.h"
#include "view3d/SceneRecords.h"

namespace Scene3D {

// The number of segments of every circle of radius r in the scene: 18 up
// to 20 cm, then 4 more per 10 cm, at most 30 (always even).
unsigned SegmentsForRadius(float r);

// The renderer's pseudo-random integers, 0 to 32767.
class SceneRandom {
 public:
  explicit SceneRandom(std::uint32_t seed = 1) : state_(seed) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

 private:
  std::uint32_t state_;
};

// Where the scene's warnings go (a modal box with the caption "警告").
class SceneWarnings {
 public:
  virtual ~SceneWarnings() = default;
  virtual void ShowWarning(std::string_view text) = 0;
};

// A client point, pixels from the top-left corner of the view.
struct ClientPoint {
  int x = 0;
  int y = 0;
};

// The line under the mouse: from the eye through the far point.
struct MouseRay {
  Vec3 origin;
  Vec3 farPoint;
};

// What a frame draws of the robots, read from the run.
struct FrameRobots {
  const RobotRunArrays* robots = nullptr;
  int selected = 0;
  float fanPhase = 0.0f;
  const std::array<CSensorCollectInfo, kMaxMainPrograms>* layouts = nullptr;
  std::array<bool, 4> showRange{};
  ObstacleSensorRange detection{};
};

inline constexpr float kWallHeight = 30.0f;
inline constexpr float kRobotRadius = 10.0f;
inline constexpr float kObstacleHalfAngle = 3.14159265f / 6.0f;

// The three-dimensional scene of the field view: the device it draws with,
// its textures and label font, the fixed buffers of the ground, robot and
// trails, the ordered record lists, and the five shared source models. It
// is emptied and built anew at every start of a three-dimensional run and
// emptied again when the run is left.
class C3DScene final : public FireSink {
 public:
  // Textures are read from `textureFolder`; warnings go to `warnings`
  // (may be null).
  C3DScene(std::filesystem::path textureFolder, SceneWarnings* warnings);
  ~C3DScene() override;
  C3DScene(const C3DScene&) = delete;
  C3DScene& operator=(const C3DScene&) = delete;

  // --- Resources ------------------------------------------------------------

  // Releases every buffer, texture and record and lets go of the device.
  void ReleaseAll();
  // Takes the device for this scene; false when it cannot be opened.
  bool CreateDevice(RenderDevice& device);
  bool HasDevice() const { return device_ != nullptr; }
  // colorref is 0x00BBGGRR; `robots` holds the pen trails.
  void SetFieldParams(std::uint32_t colorref, float width, float height, float wallHeight,
                      const RobotRunArrays* robots, int robotCount);
  // The main programs whose robots are not drawn; kept across builds.
  void SetExcluded(const ExcludedMainPrograms* excluded) { excluded_ = excluded; }
  // The six pictures of the texture folder; warns and fails at the first one missing.
  bool LoadTextures();
  // One texture by name ("name.ext", or "name" for "name.bmp"); 0 when missing.
  TextureId LoadNamedTexture(std::string_view name);
  bool CreateLabelFont();
  bool CreateTrailBuffer();
  unsigned RainDropCount(float r) const;

  // --- The ground, bands and walls -------------------------------------------

  bool BuildGround();
  // Floor pieces and walls of the field object with list index `index`.
  bool AddFloorPolygon(int index, std::uint32_t colorref, const std::vector<float>& x, const std::vector<float>& z);
  bool AddFloorRing(int index, std::uint32_t colorref, float cx, float cz, float outer, float inner);
  bool AddFloorArc(int index, std::uint32_t colorref, float cx, float cz, float outer, float inner, float start,
                   float end);
  bool AddWall(int index, const std::vector<float>& sideX, const std::vector<float>& sideZ,
               const std::vector<float>& capX, const std::vector<float>& capZ);
  bool AddCylinderWall(int index, float cx, float cz, float r);

  // --- Source models, rings and records ---------------------------------------

  bool BuildSourceModels();
  bool BuildSmokeDome(MeshPartSet& set, float r);
  bool BuildFireRing(LinePartSet& set, float r);
  bool BuildVibrationRings(LinePartSet& set, float r);
  bool BuildPressureRings(LinePartSet& set, float r);

  bool AddLightCone(int index, float cx, float cz, float r);
  bool BuildRainStreak();
  bool AddRain(int index, float cx, float cz, float r);
  bool AddWave(int index, float cx, float cz, float r);
  bool UpdateWave(CWave& wave);
  enum class PictureList { Human, LightGate };
  bool AddPicture(PictureList list, int index, float cx, float cz, float size);
  bool AddCompassNeedle(int index, float cx, float cz, float length);
  bool AddBump(int index, float cx, float cz, float r);
  // type 0 fire, 1 vibration, 2 pressure.
  bool AddSourceRings(float cx, float cz, float r, int type, int index);
  bool AddSmoke(int index, float x, float y, float z, float r);
  void AddModel(const C3DThing& thing) { models_.push_back(thing); }

  // --- Robot and frame ---------------------------------------------------------

  bool BuildRobotModel(float radius);
  void StepRain();
  void StepWaves();
  void StepPictures(PictureList list);
  void StepCompassNeedles();
  // The per-frame changes made while drawing: ring pulses, smoke spin, the
  // light-gate picture, the blinking cones, the flicker of flame and bellows.
  void StepFrameAnimation();
  // Draws everything in its passes; nothing without a device.
  void RenderFrame(const FrameRobots& robots);
  // The highest point of any bump under a robot's disc centred at (x, z).
  float GroundHeightAt(float x, float z) const;
  // A scene point (after `world`) in client pixels; none behind the eye.
  std::optional<ClientPoint> WorldToScreen(Vec3 point, const Mat4& world) const;
  // The client rectangle that holds the picture of the floor and the
  // colour bands, with a margin; empty when part of them lies behind the
  // eye (then the whole picture may hold them).
  ClipRect GroundScreenBounds() const;
  // The client rectangle around the picture of the box from `low` to
  // `high` placed by `toClip` (world, view and projection), two pixels
  // wider on every side and clamped near the viewport; none when part of
  // the box lies behind the eye.
  std::optional<ClipRect> BoxScreenBounds(Vec3 low, Vec3 high, const Mat4& toClip) const;
  // Whether no vibration model's picture can share a pixel with a flame's,
  // however high the flames flicker.
  bool VibrationClearOfFlames() const;

  // --- Camera, picking, outlines, moves ----------------------------------------

  // View and projection from the eye at target + offset, the target being
  // the field centre on the floor; call again when the viewport changes.
  void SetCamera(Vec3 offset);
  Vec3 CameraOffset() const { return cameraOffset_; }
  MouseRay ScreenToWorldRay(int x, int y) const;
  // Where the mouse ray meets the plane y = height; none for a plane parallel
  // to the ray or one behind the eye.
  std::optional<Vec3> PickOnPlane(float height, int x, int y) const;
  // The first robot whose body is under the mouse, or -1.
  int PickRobot(ClientPoint point, const RobotRunArrays& robots) const;
  bool AddOutline(int category, int index, const std::vector<Vec3>& points);
  bool AddCircleOutline(int category, int index, float cx, float cz, float r);
  bool AddArcOutline(int category, int index, float cx, float cz, float outer, float inner, float start, float end);
  void ClearOutlines();
  // Moves the outline and every record of the object by (dx, 0, dz).
  bool MoveObject(int category, int index, float dx, float dz);
  void MoveSourceModels(int category, int index, float dx, float dy, float dz);
  void MoveSourceRings(int category, int index, float dx, float dz);
  // A fan put out fire k: its flame hides and its ring stops.
  void PutOutFire(int fireIndex) override;

  // --- What tests and the host read ------------------------------------------------

  float FieldWidth() const { return fieldWidth_; }
  float FieldHeight() const { return fieldHeight_; }
  std::uint32_t FieldColour() const { return fieldColour_; }
  int RobotCount() const { return robotCount_; }
  const Mat4& View() const { return camera_.view; }
  const Mat4& Projection() const { return camera_.projection; }
  Vec3 Eye() const { return camera_.eye; }
  ViewportSize Viewport() const;
  SceneRandom& Random() { return random_; }

  const std::vector<CMyWall>& Walls() const { return walls_; }
  const std::vector<CMyWall>& LightCones() const { return lightCones_; }
  const std::vector<CRain>& Rain() const { return rain_; }
  const std::vector<CWave>& Waves() const { return waves_; }
  const std::vector<CBottom>& FloorPieces() const { return floorPieces_; }
  const std::vector<CPicture>& HumanPictures() const { return humanPictures_; }
  const std::vector<CPicture>& GatePictures() const { return gatePictures_; }
  const std::vector<CColorFace>& Needles() const { return needles_; }
  const std::vector<CPtLine>& Outlines() const { return outlines_; }
  const std::vector<CTerrain>& Bumps() const { return bumps_; }
  const std::vector<C3DThing>& Models() const { return models_; }
  const std::vector<C3DThing1>& Smokes() const { return smokes_; }
  const std::vector<C3DLine>& Rings() const { return rings_; }
  const std::vector<MeshPartSet>& SourceModels() const { return sourceModels_; }
  const VertexBuffer<ModelVertex>& RobotBody() const { return robotBody_; }
  const VertexBuffer<LitColorVertex>& RobotFan() const { return robotFan_; }
  const std::array<VertexBuffer<LitColorVertex>, 4>& SensorCones() const { return sensorCones_; }
  const VertexBuffer<ColorVertex>& Floor() const { return floor_; }
  const std::array<VertexBuffer<ColorVertex>, 4>& Borders() const { return borders_; }
  bool Empty() const;

  // The robot updates of one robot's frame, public for tests.
  void UpdateRobotModel(float heading, bool fan, float phase);
  void UpdateRobotFan(float hubBase, float heading, float phase);
  void UpdateSensorCones(const CSensorCollectInfo& layout, float heading, const std::array<bool, 4>& showRange,
                         const ObstacleSensorRange& detection, float halfAngle);

 private:
  enum Texture { kTexWall, kTexPress, kTexBody, kTexGate1, kTexGate2, kTexCar, kTextureCount };

  void Warn(std::string_view text);
  void ReleaseMesh(MeshPartSet& set);
  void ReleaseLines(LinePartSet& set);
  bool CreateSensorConeBuffers();
  void FillWaveRing(const CWave& wave, float radius, float height, float normalSign, float crest,
                    std::vector<LitColorVertex>& ring, int n) const;
  void PlaceDrop(const CRain& rain, RainDrop& drop);
  bool BuildModel(int model);
  bool BuildLightModel(MeshPartSet& set);
  bool BuildSoundModel(MeshPartSet& set);
  bool BuildFireModel(MeshPartSet& set);
  bool BuildVibrationModel(MeshPartSet& set);
  bool BuildPressureModel(MeshPartSet& set);
  bool AddMeshPart(MeshPartSet& set, Primitive primitive, int textureIndex, std::vector<ModelVertex> vertices);
  bool AddLinePart(LinePartSet& set, std::vector<ColorVertex> vertices);

  void DrawTrails(RenderState& state);
  void DrawSourceRings(RenderState& state, const C3DLine& ring);
  // Every visible placed model of the kinds, kind after kind, with the
  // flame's and the bellows' flicker.
  void DrawSourceModels(RenderState& state, std::span<const int> models);
  void DrawSmoke(RenderState& state, const C3DThing1& smoke);
  void DrawMesh(RenderState& state, const MeshPartSet& set);
  static TextureId PartTexture(const MeshPartSet& set, const MeshPart& part);
  void DrawRobots(RenderState& state, const FrameRobots& robots);
  template <class T>
  void DrawBuffer(const RenderState& state, Primitive primitive, const VertexBuffer<T>& buffer, int count);

  std::filesystem::path textureFolder_;
  SceneWarnings* warnings_;
  RenderDevice* device_ = nullptr;
  std::array<TextureId, kTextureCount> textures_{};
  bool labelFont_ = false;

  std::vector<CMyWall> walls_;
  std::vector<CMyWall> lightCones_;
  std::vector<CRain> rain_;
  std::vector<CWave> waves_;
  std::vector<CBottom> floorPieces_;
  std::vector<CPicture> humanPictures_;
  std::vector<CPicture> gatePictures_;
  std::vector<CColorFace> needles_;
  std::vector<CPtLine> outlines_;
  std::vector<CTerrain> bumps_;
  std::vector<C3DThing> models_;
  std::vector<C3DThing1> smokes_;
  std::vector<C3DLine> rings_;
  std::vector<MeshPartSet> sourceModels_;

  VertexBuffer<ColorVertex> rainStreak_;
  VertexBuffer<ModelVertex> robotBody_;
  VertexBuffer<LitColorVertex> robotFan_;
  std::array<VertexBuffer<LitColorVertex>, 4> sensorCones_;
  VertexBuffer<ColorVertex> floor_;
  std::array<VertexBuffer<ColorVertex>, 4> borders_;
  VertexBuffer<ColorVertex> trailBuffer_;
  std::array<bool, 4> conesShown_{};
  std::vector<Label> labels_;  // the robots' labels of the frame being drawn

  float fieldWidth_ = 0.0f;
  float fieldHeight_ = 0.0f;
  float wallHeight_ = kWallHeight;
  std::uint32_t fieldColour_ = 0xFF000000u;
  float robotRadius_ = kRobotRadius;
  const RobotRunArrays* trails_ = nullptr;
  int robotCount_ = 0;
  const ExcludedMainPrograms* excluded_ = nullptr;

  CameraSetup camera_;
  Vec3 cameraOffset_;
  RenderState state_;  // each render state stays until a pass changes it
  SceneRandom random_;
  bool firstFrameStep_ = true;
};

}  // namespace Scene3D
