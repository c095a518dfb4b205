#pragma once

#include "editor/BlockDialog.h"
#include "editor/ParameterDialogModels.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class ValueOrVariableControls;

// The code segment: the block's C text, stored with CR LF line ends when
// the user changed it.
class CCodeSegmentDlg : public BlockDialog {
  Q_OBJECT

 public:
  CCodeSegmentDlg(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override;

 protected:
  bool ReadControls() override;

 private:
  QPlainTextEdit* edit_;
  QString shown_;
  std::string m_strCode;
  bool changed_ = false;
};

// The pen: up or down (and stop in the earlier release).
class CPenDialog : public BlockDialog {
  Q_OBJECT

 public:
  CPenDialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  PenModel model_;
  QButtonGroup* radios_;
};

// The serial initialisation: the baud rate; the port is always P8.
class UartInit : public BlockDialog {
  Q_OBJECT

 public:
  UartInit(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  UartInitModel model_;
  QComboBox* baud_;
};

// The colour lamp: colour and output port.
class CColorLED : public BlockDialog {
  Q_OBJECT

 public:
  CColorLED(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  ColorLedModel model_;
  QComboBox* colour_;
  QComboBox* port_;
};

// The delay in seconds, or a general variable.
class CTimeDialog : public BlockDialog {
  Q_OBJECT

 public:
  CTimeDialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  DelayModel model_;
  ValueOrVariableControls* seconds_;
};

// The repeat count, or a general variable.
class CForDialog : public BlockDialog {
  Q_OBJECT

 public:
  CForDialog(const CBlock& block, QWidget* parent);
  void WriteTo(CBlock& block) const override { model_.WriteTo(block); }

 protected:
  bool ReadControls() override;

 private:
  RepeatModel model_;
  ValueOrVariableControls* count_;
};
