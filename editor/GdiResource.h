#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "controls/ImageEx.h"

namespace ProgramFlowCtrlInter {

// The family the charts write in where it is installed; else they take
// Noto Sans CJK SC.
inline constexpr char kPreferredChartFamily[] = "微软雅黑";

// The chart's shared pictures and its font: the type icon of every block
// kind, the yes and no labels and the "+" marker, loaded from the assets
// folder beside the program. A missing file leaves its picture empty.
class GdiResource {
 public:
  GdiResource();
  virtual ~GdiResource();
  GdiResource(const GdiResource&) = delete;
  GdiResource& operator=(const GdiResource&) = delete;

  // The chart icon of a kind; none for a kind without one.
  const CImageEx* GetKindIcon(std::int32_t kind) const;
  const CImageEx& YesImage() const { return yes_; }
  const CImageEx& NoImage() const { return no_; }
  const CImageEx& AddImage() const { return add_; }
  const QString& FontFamily() const { return fontFamily_; }

 private:
  std::map<std::int32_t, std::unique_ptr<CImageEx>> kindIcons_;
  CImageEx yes_;
  CImageEx no_;
  CImageEx add_;
  QString fontFamily_;
};

}  // namespace ProgramFlowCtrlInter
