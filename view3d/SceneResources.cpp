// The scene's device, textures, label font and fixed buffers, and their release.
#include <algorithm>
#include <cmath>

#include "view3d/Scene3D.h"

namespace Scene3D {

namespace {

// LoadTextures loads entry i into textures_[i], so the order here fixes each texture's slot.
constexpr const char* kTextureFiles[] = {"wall.bmp", "press.bmp", "body.bmp", "gate1.bmp", "gate2.bmp", "car.bmp"};
constexpr int kTrailBatch = 100;  // vertices per pen-trail batch

}  // namespace

// Examples: r = 25 gives (15 / -10) = -1.5, truncated to -1, so 22. r = 5 truncates 0.5 to 0 and
// gives 18. r = 50 gives 34, capped to 30. r = -50 gives -6, also 30.
unsigned SegmentsForRadius(float r) {
  // 18 - 4 * trunc((r - 10) / -10), taken as unsigned: radii from 20 cm up
  // give 22, 26, ...; the cap of 30 also catches what wraps below zero.
  const float steps = std::trunc((r - 10.0f) / -10.0f);
  if (!(steps > -1e6f && steps < 1e6f)) return 30;  // not a finite radius
  const long long value = 18 - 4 * static_cast<long long>(steps);
  if (value < 0 || value > 30) return 30;
  return static_cast<unsigned>(value);
}

// textureFolder_ is where every texture file is looked up. warnings may be null, in which case
// Warn does nothing.
C3DScene::C3DScene(std::filesystem::path textureFolder, SceneWarnings* warnings)
    : textureFolder_(std::move(textureFolder)), warnings_(warnings) {}

C3DScene::~C3DScene() { ReleaseAll(); }

void C3DScene::Warn(std::string_view text) {
  if (warnings_) warnings_->ShowWarning(text);
}

// True only in the state the constructor or ReleaseAll leaves: no device, and every list and
// buffer empty.
bool C3DScene::Empty() const {
  return device_ == nullptr && walls_.empty() && lightCones_.empty() && rain_.empty() && waves_.empty() &&
         floorPieces_.empty() && humanPictures_.empty() && gatePictures_.empty() && needles_.empty() &&
         outlines_.empty() && bumps_.empty() && models_.empty() && smokes_.empty() && rings_.empty() &&
         sourceModels_.empty() && !floor_.Exists() && !robotBody_.Exists() && !trailBuffer_.Exists();
}

bool C3DScene::CreateDevice(RenderDevice& device) {
  // Opening the device already held does nothing. Switching devices first releases everything
  // built on the old one, and if Open then fails, the scene holds no device.
  if (device_ == &device) return true;
  if (device_) ReleaseAll();
  if (!device.Open()) return false;
  device_ = &device;
  return true;
}

ViewportSize C3DScene::Viewport() const { return device_ ? device_->Viewport() : ViewportSize{}; }

void C3DScene::SetFieldParams(std::uint32_t colorref, float width, float height, float wallHeight,
                              const RobotRunArrays* robots, int robotCount) {
  // Only the pointer to the robots' arrays is kept, so they must outlive its use. The field size
  // feeds SetCamera and RainDropCount, so this call comes before them.
  fieldColour_ = OpaqueArgb(colorref);
  fieldWidth_ = width;
  fieldHeight_ = height;
  wallHeight_ = wallHeight;
  trails_ = robots;
  robotCount_ = robotCount;
}

bool C3DScene::LoadTextures() {
  if (!device_) return false;
  for (int i = 0; i < kTextureCount; ++i) {
    // Loaded slots are skipped, so a failed run can be retried. The first failure warns and stops,
    // keeping what loaded before it.
    if (textures_[i] != 0) continue;
    textures_[i] = device_->LoadTexture(textureFolder_ / kTextureFiles[i]);
    if (textures_[i] == 0) {
      Warn("创建纹理接口对象失败.");
      return false;
    }
  }
  return true;
}

TextureId C3DScene::LoadNamedTexture(std::string_view name) {
  if (!device_) return 0;
  std::string file(name);
  // A name without any dot gets .bmp: "flashlight" becomes flashlight.bmp, while "smoke.tga" is
  // kept. The caller owns the returned texture; 0 means no device or a failed load.
  if (file.find('.') == std::string::npos) file += ".bmp";
  return device_->LoadTexture(textureFolder_ / file);
}

bool C3DScene::CreateLabelFont() {
  if (!device_) return false;
  labelFont_ = device_->CreateLabelFont();
  if (!labelFont_) Warn("创建字体失败.");
  return labelFont_;
}

// Reserves a stream-use buffer sized for one batch; returns false without a device.
bool C3DScene::CreateTrailBuffer() { return device_ && trailBuffer_.Reserve(*device_, kTrailBatch, BufferUse::Stream); }

unsigned C3DScene::RainDropCount(float r) const {
  // Scales 3000 drops by r² over the field's area, capped at 1024: r = 100 on a 1000 by 500 field
  // gives 60. A negative or NaN count gives 0.
  const float count = 3000.0f * r * r / fieldWidth_ / fieldHeight_;
  if (!(count >= 0.0f)) return 0;  // a field without area rains nowhere
  return static_cast<unsigned>(std::min(count, 1024.0f));
}

void C3DScene::ReleaseMesh(MeshPartSet& set) {
  // Uses device_ unchecked, so it runs only while a device is held, as in ReleaseAll. Clearing
  // both lists leaves the set empty for reuse.
  for (MeshPart& part : set.parts) part.buffer.Release(*device_);
  for (TextureId texture : set.textures) {
    if (texture != 0) device_->ReleaseTexture(texture);
  }
  set.parts.clear();
  set.textures.clear();
}

void C3DScene::ReleaseLines(LinePartSet& set) {
  for (auto& part : set.parts) part.Release(*device_);
  set.parts.clear();
}

void C3DScene::ReleaseAll() {
  // Everything made on the device is released before Close. Records, camera and frame state are
  // reset afterwards whether or not a device was held.
  if (device_) {
    RenderDevice& device = *device_;
    for (TextureId& texture : textures_) {
      if (texture != 0) device.ReleaseTexture(texture);
      texture = 0;
    }
    if (labelFont_) device.ReleaseLabelFont();
    labelFont_ = false;
    robotBody_.Release(device);
    robotFan_.Release(device);
    for (auto& cone : sensorCones_) cone.Release(device);
    floor_.Release(device);
    for (auto& border : borders_) border.Release(device);
    trailBuffer_.Release(device);
    rainStreak_.Release(device);
    for (CMyWall& wall : walls_) {
      wall.side.Release(device);
      wall.cap.Release(device);
    }
    for (CMyWall& cone : lightCones_) cone.cone.Release(device);
    for (CWave& wave : waves_) {
      wave.outer.Release(device);
      wave.inner.Release(device);
    }
    for (CBottom& piece : floorPieces_) piece.strip.Release(device);
    for (CPicture& picture : humanPictures_) picture.quad.Release(device);
    for (CPicture& picture : gatePictures_) picture.quad.Release(device);
    for (CColorFace& needle : needles_) {
      needle.needle.Release(device);
      needle.shadow.Release(device);
    }
    for (CTerrain& bump : bumps_) {
      bump.side.Release(device);
      bump.top.Release(device);
    }
    for (CPtLine& outline : outlines_) outline.line.Release(device);
    for (MeshPartSet& set : sourceModels_) ReleaseMesh(set);
    for (C3DThing1& smoke : smokes_) ReleaseMesh(smoke.dome);
    for (C3DLine& ring : rings_) ReleaseLines(ring.rings);
    device.Close();
  }
  device_ = nullptr;
  robotBody_ = {};
  robotFan_ = {};
  sensorCones_ = {};
  floor_ = {};
  borders_ = {};
  trailBuffer_ = {};
  rainStreak_ = {};
  walls_.clear();
  lightCones_.clear();
  rain_.clear();
  waves_.clear();
  floorPieces_.clear();
  humanPictures_.clear();
  gatePictures_.clear();
  needles_.clear();
  bumps_.clear();
  outlines_.clear();
  sourceModels_.clear();
  models_.clear();
  smokes_.clear();
  rings_.clear();
  camera_ = {};
  state_ = {};
  firstFrameStep_ = true;
}

}  // namespace Scene3D
