#pragma once

#include "program/BlockClipboard.h"

// The block clipboard on the desktop's clipboard: the bytes under the
// private format's own name, so that blocks copied in one running instance
// paste in another.
class QtBlockClipboard : public BlockClipboard {
 public:
  bool SetData(std::string_view format, const Bytes& bytes) override;
  Contents GetData(std::string_view format) const override;
  bool HasFormat(std::string_view format) const override;
};
