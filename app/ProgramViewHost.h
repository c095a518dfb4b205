#pragma once

#include "editor/VendrelView.h"

class CVendrelApp;

// The programming view's way to the rest of the application: the field
// window beside the program and the code editor.
class ProgramViewHost : public VendrelViewHost {
 public:
  explicit ProgramViewHost(CVendrelApp& app) : app_(app) {}

  bool ActivateOpenField() override;
  bool OpenFieldFile(const std::string& path) override;
  bool OpenNewField() override;
  bool RunLinkFieldDialog(CVendrelDoc& program) override;
  void OpenCodeEditor(const std::string& text) override;

 private:
  CVendrelApp& app_;
};
