/*
 * Lists the editor toolbar's buttons in order, with separators as id 0, and maps each button's
 * word to its image path.
 */
#include "toolchain/EditToolbar.h"

#include "resources/CommandIds.h"

namespace {

constexpr EditToolbarButton kButtons[] = {
    {Cmd::kFileNew, "新建"},
    {Cmd::kFileOpen, "打开"},
    {Cmd::kFileSave, "保存"},
    {0, ""},
    {Cmd::kFilePrint, "打印"},
    {0, ""},
    {Cmd::kEditGraphics, "编辑图形"},
    {Cmd::kBuild, "编译"},
    {Cmd::kCompileAndDownload, "下载"},
};

}  // namespace

std::span<const EditToolbarButton> EditToolbar() { return kButtons; }

std::string EditToolbarImageName(const EditToolbarButton& button) {
  // The 编译 button, for example, gives "EditToolbar/编译.png".
  return std::string("EditToolbar/") + button.word + ".png";
}
