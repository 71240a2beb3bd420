#pragma once
// A fresh platform with a recording audio output and an empty resources folder whose path has a space in it.
#include <filesystem>
#include <memory>

#include "platform/core/Bundle.h"
#include "platform/media/Audio.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"

namespace media_test {

class MediaTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    savedRoot_ = plat::Bundle::main().root();
    root_ = dir_ / "game resources";
    std::filesystem::create_directories(root_ / "sounds");
    plat::Bundle::setRoot(root_);
    plat::AudioClip::clearCache();
    output_ = std::make_shared<plat::RecordingOutput>();
    plat::AudioOutput::install(output_);
  }
  void TearDown() override {
    plat::AudioOutput::install(nullptr);
    plat::AudioClip::clearCache();
    plat::Bundle::setRoot(savedRoot_);
    PlatformTest::TearDown();
  }

  std::filesystem::path sounds() const { return root_ / "sounds"; }
  plat::RecordingOutput& output() { return *output_; }

  testing_support::TempDir dir_;
  std::filesystem::path root_;
  std::filesystem::path savedRoot_;
  std::shared_ptr<plat::RecordingOutput> output_;
};

}  // namespace media_test
