#include "editor/GdiResource.h"

#include "editor/ChartImageNames.h"
#include "editor/PaletteTables.h"
#include "platform/Folders.h"
#include "platform/FontFamilies.h"
#include "program/BlockKinds.h"

namespace ProgramFlowCtrlInter {

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The chart's family where it is installed, else the CJK family that
// stands in for it. Asked once a process: the font database does not
// change while the program runs, and every chart asking again cost a
// fontconfig substitution on the way to the first window (the font thread
// runs the first one ahead: see main).
QString ChartFontFamily() {
  static const QString family = [] {
    const QString preferred = QString::fromUtf8(kPreferredChartFamily);
    return HasFontFamily(preferred) ? preferred : QStringLiteral("Noto Sans CJK SC");
  }();
  return family;
}

}  // namespace

GdiResource::GdiResource()
    : yes_(AssetPath(Utf8(kYesImage))),
      no_(AssetPath(Utf8(kNoImage))),
      add_(AssetPath(Utf8(kAddMarkerImage))),
      fontFamily_(ChartFontFamily()) {
  for (std::int32_t kind = 0; kind < kKindIconRowCount; ++kind) {
    const std::string name = KindIconName(kind, ICON_NORMAL);
    if (name.empty()) continue;
    kindIcons_[kind] = std::make_unique<CImageEx>(AssetPath(Utf8(kChartIconFolder) + Utf8(name)));
  }
  kindIcons_[BLOCK_START] = std::make_unique<CImageEx>(AssetPath(Utf8(kStartIconImage)));
  kindIcons_[BLOCK_END] = std::make_unique<CImageEx>(AssetPath(Utf8(kEndIconImage)));
}

GdiResource::~GdiResource() = default;

const CImageEx* GdiResource::GetKindIcon(std::int32_t kind) const {
  const auto found = kindIcons_.find(kind);
  return found != kindIcons_.end() ? found->second.get() : nullptr;
}

}  // namespace ProgramFlowCtrlInter
