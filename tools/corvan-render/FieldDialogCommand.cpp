// corvan-render field-dialog: the field editor's dialogs drawn into PNGs
// with sample values, to look at their layout without a desktop.
#include "tools/corvan-render/FieldDialogCommand.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <charconv>
#include <functional>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>

#include "field/BezierThing.h"
#include "field/EllipseThing.h"
#include "field/EllipticalRingThing.h"
#include "field/RoundedRectangleThing.h"
#include "field/Thing.h"
#include "field/TriangleThing.h"
#include "fieldview/AddObjectDialogs.h"
#include "fieldview/ModifyObjectDialogs.h"
#include "fieldview/SettingsDialogs.h"
#include "program/Release.h"

namespace {

// Passed as the visible height to both object-modifying dialogs.
constexpr float kVisibleHeight = 300.0f;

// An object of the kind with geometry that shows what its rows hold.
std::unique_ptr<CThing> SampleThing(std::int32_t kind) {
  // The generic fields set below survive only for the Triangle and None shape classes; the other
  // cases replace thing with a new object from its own factory.
  std::unique_ptr<CThing> thing = NewThing(kind);
  thing->m_x = 120;
  thing->m_y = -80;
  thing->m_size1 = 40;
  thing->m_size2 = 25;
  thing->m_angle1 = std::numbers::pi_v<float> / 6;
  thing->m_angle2 = std::numbers::pi_v<float>;
  thing->m_width = 12;
  // For these two kinds the angle fields are overwritten with plain coordinates rather than
  // radians.
  if (kind == THING_CURVED_WALL || kind == THING_CURVED_BAND) {  // the third point
    thing->m_angle1 = 200;
    thing->m_angle2 = -60;
  }
  switch (ShapeClassForKind(kind)) {
    case ThingShapeClass::Ellipse: {
      thing = NewEllipseObject(kind);
      // The static_cast relies on the factory just called having given the object a shape of this
      // class.
      auto& e = static_cast<Thing::CEllipseThing&>(*thing->m_pShape);
      e.SetCentre(150, -120);
      e.SetRadii(60, 35.5f);
      e.SetAngle(std::numbers::pi_v<float> / 6);
      break;
    }
    case ThingShapeClass::EllipticalRing: {
      thing = NewEllipticalRingObject(kind);
      auto& r = static_cast<Thing::CEllipticalRingThing&>(*thing->m_pShape);
      r.SetCentre(150, -120);
      r.SetRadii(20, 12, 60, 36);
      break;
    }
    case ThingShapeClass::RoundedRectangle: {
      thing = NewRoundedRectangleObject(kind);
      auto& q = static_cast<Thing::CRoundedRectangleThing&>(*thing->m_pShape);
      q.SetCentre(150, -120);
      q.SetSize(80, 50);
      break;
    }
    case ThingShapeClass::Triangle: {
      auto triangle = std::make_unique<Thing::CTriangleThing>();
      triangle->SetVertex(0, 100, -100);
      triangle->SetVertex(1, 180, -100);
      triangle->SetVertex(2, 140, -40.25f);
      thing->m_pShape = std::move(triangle);
      break;
    }
    case ThingShapeClass::Bezier: {
      thing = NewBezierObject(kind);
      auto& b = static_cast<Thing::CBezierThing&>(*thing->m_pShape);
      const float points[][2] = {{40, -200}, {90, -120.5f}, {160, -180}, {230, -60}, {300, -140}};
      for (const auto& p : points) b.AddPoint(p[0], p[1]);
      b.SetBandWidth(15);
      break;
    }
    case ThingShapeClass::None:
      break;
  }
  // A kind whose default colour is 0 gets the fixed sample colour; any other kind keeps its
  // default.
  thing->m_colour = DefaultThingColour(kind) == 0 ? 0x3C14DC : DefaultThingColour(kind);
  return thing;
}

}  // namespace

// Objects a dialog refers to are stored in s, not in locals, so the caller must keep s alive for
// as long as the returned dialog.
std::unique_ptr<QDialog> MakeFieldDialog(std::string_view name, int n, FieldDialogSamples& s) {
  if (name == "CSetThing") {
    auto dialog = std::make_unique<CSetThing>();
    // n picks the tab here; it was checked only against kThingKindCount.
    dialog->findChild<QTabWidget*>()->setCurrentIndex(n);
    return dialog;
  }
  if (name == "CEditWall") return std::make_unique<CEditWall>();
  if (name == "CEditRoad") return std::make_unique<CEditRoad>();
  if (name == "CEditSensor") return std::make_unique<CEditSensor>();
  if (name == "CModThing") {
    // Here n is the object kind, and the dialog edits the object owned by s.thing.
    s.thing = SampleThing(n);
    return std::make_unique<CModThing>(*s.thing, kVisibleHeight);
  }
  if (name == "CModBezierThing") {
    s.thing = SampleThing(THING_BEZIER_WALL);
    return std::make_unique<CModBezierThing>(*s.thing, kVisibleHeight);
  }
  if (name == "CSetPointDlg") return std::make_unique<CSetPointDlg>(Geometry::PointF{150, 62.5f});
  if (name == "CSetRed") {
    ObstacleSettings settings;
    settings.distance[1] = 22.5f;
    settings.showRange = {1, 0, 0, 1};
    return std::make_unique<CSetRed>(settings);
  }
  if (name == "CCarAngle") return std::make_unique<CCarAngle>(std::array<float, 5>{0, 90, 180, 270, 45});
  if (name == "CSetColor") return std::make_unique<CSetColor>(SceneColours{0x8BC139, 0xFFFFFF});
  if (name == "CSetLight") {
    // Any nonzero n becomes 1, the light sensor; 0 picks the other one.
    return std::make_unique<CSetLight>(SensorCountForm{static_cast<SensorCountForm::Sensor>(n != 0), 2});
  }
  if (name == "CLEDShowDlg") {
    // The release is set before the dialog is constructed so the dialog is built under it.
    if (n == 1) SetActiveRelease(Release::Earlier);
    auto dialog = std::make_unique<CLEDShowDlg>(nullptr);
    std::vector<LedPortRecord> records(3);
    for (int robot = 0; robot < 3; ++robot) {
      // The step grows with the robot index: robot 0 fills all eight ports, robot 1 ports 0, 2, 4
      // and 6, robot 2 ports 0, 3 and 6; robot 2 port 6 gets 2*100 + 6*7 = 242. Ports that are
      // skipped keep their default-constructed record values.
      for (int port = 0; port < 8; port += robot + 1) {
        records[static_cast<std::size_t>(robot)].value[static_cast<std::size_t>(port)] = robot * 100 + port * 7;
        records[static_cast<std::size_t>(robot)].blank[static_cast<std::size_t>(port)] = 0;
      }
    }
    dialog->ShowValues(records, 3);
    return dialog;
  }
  if (name == "CSimulateMainSelectDlg") {
    // Four empty programs with these names; the dialog receives the list together with s.excluded.
    for (const char* program : {"主程序1", "主程序2", "巡线主程序3", "子程序1"}) {
      s.programs.push_back(MakeEmptyProgram(program));
    }
    return std::make_unique<CSimulateMainSelectDlg>(s.programs, s.excluded);
  }
  if (name == "CLinkMapDlg") {
    // The document uses s.host, which lives in the same samples object, and is given a field path
    // after OnNewDocument.
    s.doc = std::make_unique<CVendrelDoc>(s.host);
    s.doc->OnNewDocument();
    s.doc->m_strFieldPath = "fields/教室场地.map";
    return std::make_unique<CLinkMapDlg>(*s.doc, s.fields);
  }
  return nullptr;
}

int RenderFieldDialog(RenderArgs args) {
  if (args.size() < 2 || args.size() > 3) {
    std::cerr << "usage: corvan-render field-dialog " << kFieldDialogUsage << '\n';
    return 2;
  }
  int n = 0;
  if (args.size() == 3) {
    const auto [end, error] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), n);
    // The same range 0 to kThingKindCount - 1 is applied whatever the dialog is, even for dialogs
    // that ignore N.
    if (error != std::errc() || end != args[2].data() + args[2].size() || n < 0 || n >= kThingKindCount) {
      std::cerr << "corvan-render: " << args[2] << " is no kind or tab\n";
      return 2;
    }
  }
  FieldDialogSamples samples;
  // samples is declared before dialog, so it is destroyed after it, which keeps everything the
  // dialog refers to alive.
  const std::unique_ptr<QDialog> dialog = MakeFieldDialog(args[0], n, samples);
  if (!dialog) {
    std::cerr << "corvan-render: no field dialog " << args[0] << '\n';
    return 2;
  }
  // Shown before grab so the dialog is laid out as it opens.
  dialog->show();
  const QImage image = dialog->grab().toImage();
  const std::string out(args[1]);
  if (!image.save(QString::fromStdString(out), "PNG")) {
    std::cerr << "corvan-render: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}
