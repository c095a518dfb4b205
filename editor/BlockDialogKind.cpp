/*
 * Maps a block kind to the property dialog it opens. Calls come first, by kind or by the call
 * category. Next come the named kinds in kDialogs, then the sensor kinds listed by number, and any
 * other kind opens no dialog.
 */
#include "editor/BlockDialogKind.h"

#include <algorithm>
#include <array>

#include "program/BlockKinds.h"

namespace {

// These kind values are checked only after kDialogs, so a kind found in both tables gets its
// kDialogs dialog.
constexpr std::array<std::int32_t, 34> kSensorDialogKinds{
    0,  1,  2,  3,  31, 33, 34, 35, 36, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
    52, 53, 56, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71};

struct KindDialog {
  std::int32_t kind;
  BlockDialogKind dialog;
};

constexpr KindDialog kDialogs[] = {
    {BLOCK_CODE, BlockDialogKind::Code},
    {BLOCK_DO_END, BlockDialogKind::Condition},
    {BLOCK_IF, BlockDialogKind::Condition},
    {BLOCK_WHILE, BlockDialogKind::Condition},
    {BLOCK_ASSIGN, BlockDialogKind::Assignment},
    {BLOCK_UART_INIT, BlockDialogKind::UartInit},
    {BLOCK_FAST_MOTOR, BlockDialogKind::Motor1},
    {BLOCK_SLOW_MOTOR, BlockDialogKind::Motor1},
    {BLOCK_FORWARD, BlockDialogKind::Motor2},
    {BLOCK_TURN, BlockDialogKind::Motor2},
    {BLOCK_MUSIC, BlockDialogKind::Music},
    {BLOCK_PEN, BlockDialogKind::Pen},
    {BLOCK_COLOR_LED, BlockDialogKind::ColorLed},
    {BLOCK_LIGHT, BlockDialogKind::Output},
    {BLOCK_FAN, BlockDialogKind::Output},
    {BLOCK_BUZZER, BlockDialogKind::Output},
    {BLOCK_RELAY, BlockDialogKind::Output},
    {BLOCK_OUTPUT, BlockDialogKind::Output},
    {BLOCK_DELAY, BlockDialogKind::Delay},
    {BLOCK_FOR, BlockDialogKind::Repeat},
    {BLOCK_MOTOR, BlockDialogKind::Motor3},
    {BLOCK_LED_DISPLAY, BlockDialogKind::LedDisplay},
    {BLOCK_AUDIO, BlockDialogKind::Audio},
    {BLOCK_LCD_DISPLAY, BlockDialogKind::LcdDisplay},
};

}  // namespace

BlockDialogKind DialogKindFor(std::int32_t kind) {
  // A call opens no dialog of its own; the caller shows the called program instead.
  if (kind == BLOCK_CALL || GetBlockCategory(kind) == BCAT_CALL) return BlockDialogKind::CalledProgram;
  // Linear search, so the first matching entry wins.
  for (const KindDialog& entry : kDialogs) {
    if (entry.kind == kind) return entry.dialog;
  }
  if (std::ranges::find(kSensorDialogKinds, kind) != kSensorDialogKinds.end()) return BlockDialogKind::Sensor;
  // Unknown and unlisted kinds both end here.
  return BlockDialogKind::None;
}
