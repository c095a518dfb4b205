// Every test of this executable keeps its per-user files (undo stacks and
// the like) in a fresh folder, never in the user's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/TempFolder.h"

namespace {

class DataFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TempFolder>();
    ::setenv("CORVAN_DATA_DIR", folder_->path().c_str(), 1);
  }
  void TearDown() override { folder_.reset(); }

 private:
  std::unique_ptr<TempFolder> folder_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

}  // namespace
