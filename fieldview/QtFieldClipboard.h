#pragma once

#include "program/BlockClipboard.h"

// The desktop's clipboard for the field's private format, under the MIME
// type "application/x-" and the format's name, so that objects copied in
// one running instance paste in another.
class QtFieldClipboard : public BlockClipboard {
 public:
  bool SetData(std::string_view format, const Bytes& bytes) override;
  Contents GetData(std::string_view format) const override;
  bool HasFormat(std::string_view format) const override;
};
