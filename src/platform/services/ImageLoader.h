#pragma once
// Pictures from the web into image views: https only, a size cap and a time-out on every download, decoding off
// the main loop, a memory cache of decoded pictures (64 MB of pixels, the least recently used go first) and the
// downloaded bytes on disk (<cache>/images/<sha256 of the address>, 64 MB, a week at most, the least recently
// used go first), so a picture seen once shows again without the network. Cells
// and views are reused, so a picture goes to a view only while that view still waits for that address: a late
// answer for a view that has since asked for another picture (or is gone) is dropped, callback and all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/draw/Image.h"

namespace plat {

class ImageView;

class ImageLoader {
 public:
  static constexpr size_t kMaxDownloadBytes = 8 << 20;
  static constexpr double kTimeout = 30;
  static constexpr uintmax_t kDiskBytes = 64 << 20;
  static constexpr int kDiskDays = 7;
  using Done = std::function<void(Result<ImagePtr>)>;

  static ImageLoader& shared();

  // Shows the placeholder at once (when given), then the picture at that scale (pixels per point) when it arrives;
  // `done` gets the picture or the failure on the main queue, only while the view still waits for it. Main thread.
  void load(const Url& url, const std::shared_ptr<ImageView>& view, ImagePtr placeholder, Done done = {},
            double scale = 1);
  // Downloads and decodes on the calling thread: for code already on a queue of its own. Not on the main thread.
  Result<ImagePtr> loadBlocking(const Url& url, double scale = 1);
  ImagePtr cached(const Url& url, double scale = 1) const;

  // The shared loader starts over, keeping downloads in `folder` from now on, or in memory only when none is
  // given. Until this is called the shared loader uses <cache>/images; plat::testing::reset() makes it memory
  // only, so a test never reads or fills the player's cache.
  static void useDiskFolder(std::optional<std::filesystem::path> folder);

  struct Impl;

 private:
  explicit ImageLoader(std::optional<std::filesystem::path> diskFolder);
  std::shared_ptr<Impl> impl_;
};

namespace services::detail {
void resetImageLoader();
}  // namespace services::detail

}  // namespace plat
