// corvan-render dialog: the property dialog of a block of one kind, as it
// opens, drawn into a PNG.
#include "tools/corvan-render/RenderCommands.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <charconv>
#include <iostream>
#include <string>

#include "editor/BlockDialog.h"
#include "editor/BlockProperties.h"
#include "program/BlockKinds.h"
#include "program/Release.h"

namespace {

// Texts that show what the dialogs do with them.
std::string SampleName(std::int32_t kind) {
  // Kinds whose dialog reads its name text get a sample text here, so their rows show content;
  // every other kind keeps the name GetBlockDefaultName gives it.
  switch (kind) {
    case BLOCK_MUSIC:
      return "8|16|0|1,15|24|1|1,0|4|0|1";
    case BLOCK_IF:
    case BLOCK_WHILE:
    case BLOCK_DO_END:
      return "通用变量1>3&&红外避障变量2==0";
    case BLOCK_ASSIGN:
      return "通用变量2+1";
    case BLOCK_CODE:
      return "PORTB = 0x01;\r\nDelay_ms(10);\r\n";
    case BLOCK_AUDIO:
      return "song.mp3";
    default:
      return std::string(GetBlockDefaultName(kind));
  }
}

}  // namespace

int RenderBlockDialog(RenderArgs args) {
  // Accepts KIND and OUT.png, optionally followed by the literal word earlier; any other count or
  // third word prints usage and returns 2.
  if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "earlier")) {
    std::cerr << "usage: corvan-render dialog KIND OUT.png [earlier]\n";
    return 2;
  }
  std::int32_t kind = 0;
  // from_chars must consume the whole argument, so "12x" is rejected, as is any number
  // IsKnownBlockKind refuses.
  const auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), kind);
  if (error != std::errc() || end != args[0].data() + args[0].size() || !IsKnownBlockKind(kind)) {
    std::cerr << "corvan-render: no block kind " << args[0] << '\n';
    return 2;
  }
  // The release is switched before the block is built, so both its insertion defaults and the
  // dialog follow the earlier release.
  if (args.size() == 3) SetActiveRelease(Release::Earlier);

  CBlock block(kind, 1, 0, 0, nullptr, nullptr);
  block.ApplyInsertionDefaults();
  // Set after ApplyInsertionDefaults, so the sample replaces whatever name the defaults gave.
  block.m_strName = SampleName(kind);
  std::unique_ptr<BlockDialog> dialog = CreateBlockDialog(block, nullptr);
  if (!dialog) {
    std::cerr << "corvan-render: kind " << kind << " has no property dialog\n";
    return 2;
  }
  // Shown before grab so the dialog is laid out at its opening size.
  dialog->show();
  const QImage image = dialog->grab().toImage();
  const std::string out(args[1]);
  if (!image.save(QString::fromStdString(out), "PNG")) {
    std::cerr << "corvan-render: cannot write " << out << '\n';
    return 1;
  }
  return 0;
}
