#pragma once

#include <cstdint>

// Which property dialog a block's kind opens.
enum class BlockDialogKind {
  None,            // nothing to edit
  CalledProgram,   // a call: the called program is shown instead
  Code,            // CCodeSegmentDlg
  Condition,       // CIfDialog: if, while and the end of a do loop
  Assignment,      // COther1Dialog
  Sensor,          // CSensor1Dialog
  UartInit,        // UartInit
  Motor1,          // CMotor1Dialog: fast and slow motor
  Motor2,          // CMotor2Dialog: forward and turn
  Motor3,          // CMotor3Dialog: generic motor
  Music,           // CMusicDialog
  Pen,             // CPenDialog
  ColorLed,        // CColorLED
  Output,          // COnoffDialog
  Delay,           // CTimeDialog
  Repeat,          // CForDialog
  LedDisplay,      // CViewVar
  Audio,           // CMusic1Dialog
  LcdDisplay,      // CViewVar1
};

BlockDialogKind DialogKindFor(std::int32_t kind);
