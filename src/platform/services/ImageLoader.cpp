#include "platform/services/ImageLoader.h"

#include <algorithm>
#include <chrono>
#include <list>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/net/Crypto.h"
#include "platform/net/Http.h"
#include "platform/services/ServiceSupport.h"
#include "platform/view/ImageView.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCacheBytes = 64 << 20;

std::string cacheKey(const Url& url, double scale) { return url.absoluteString() + " @" + std::to_string(scale); }

Error failure(std::string message) { return makeError("image", std::move(message)); }

// The request for a picture, or why there is none: only web pictures on https are fetched.
Result<HttpRequest> pictureRequest(const Url& url) {
  if (url.scheme != "https" || url.host.empty()) return failure("not an https address");
  return HttpRequest{.url = url, .timeout = ImageLoader::kTimeout, .maxBodyBytes = ImageLoader::kMaxDownloadBytes};
}

BytesView downloadBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The downloaded bytes of a picture, or why there are none.
Result<std::string> downloaded(const HttpResult& reply) {
  if (!reply) return failure("download failed: " + reply.error().message);
  if (reply->status < 200 || reply->status > 299) {
    return failure("download failed: status " + std::to_string(reply->status));
  }
  return reply->body;
}

}  // namespace

// The downloaded pictures' bytes, one file per address. The files are only a copy: any that cannot be read,
// decoded or written is dropped or skipped, and the picture comes from the web again.
class ImageDiskCache {
 public:
  explicit ImageDiskCache(fs::path folder) : folder_(std::move(folder)) {}

  // The picture kept for the address, decoded; a file that no longer decodes is removed.
  std::optional<ImagePtr> read(const Url& url, double scale) const {
    const fs::path file = fileOf(url);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
    if (isStale(file)) {
      fs::remove(file, ec);
      return std::nullopt;
    }
    auto bytes = readFile(file, ImageLoader::kMaxDownloadBytes, Links::Refuse);
    auto picture = bytes ? Image::decode(*bytes, scale) : Result<ImagePtr>(bytes.error());
    if (!picture) {
      fs::remove(file, ec);
      return std::nullopt;
    }
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used: trimmed last
    return *picture;
  }

  void write(const Url& url, const std::string& bytes) const {
    std::error_code ec;
    if (fs::create_directories(folder_, ec)) fs::permissions(folder_, fs::perms::owner_all, ec);
    if (auto written = writeFileAtomically(fileOf(url), downloadBytes(bytes)); !written) {
      logWarning("image: not kept on disk: " + written.error().message);
      return;
    }
    trim();
  }

 private:
  fs::path fileOf(const Url& url) const {
    return folder_ / services::hex(crypto::sha256(downloadBytes(url.absoluteString())));
  }

  static bool isStale(const fs::path& file) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    return ec || fs::file_time_type::clock::now() - written > std::chrono::days(ImageLoader::kDiskDays);
  }

  // Stale files go, then the least recently used until the folder holds at most kDiskBytes.
  void trim() const {
    std::vector<std::tuple<fs::file_time_type, uintmax_t, fs::path>> files;
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
      std::error_code entryError;
      if (!entry.is_regular_file(entryError)) continue;
      const auto size = entry.file_size(entryError);
      const auto written = entry.last_write_time(entryError);
      if (entryError) continue;
      if (isStale(entry.path())) {
        fs::remove(entry.path(), entryError);
        continue;
      }
      files.emplace_back(written, size, entry.path());
      total += size;
    }
    std::sort(files.begin(), files.end());
    for (const auto& [written, size, file] : files) {
      if (total <= ImageLoader::kDiskBytes) break;
      if (fs::remove(file, ec)) total -= size;
    }
  }

  fs::path folder_;
};

struct ImageLoader::Impl {
  std::optional<ImageDiskCache> disk;
  mutable std::mutex mutex;
  std::list<std::pair<std::string, ImagePtr>> recent;  // newest first
  size_t bytes = 0;
  std::map<const ImageView*, std::string> waiting;  // main thread only

  ImagePtr find(const std::string& key) {
    std::lock_guard lock(mutex);
    for (auto it = recent.begin(); it != recent.end(); ++it) {
      if (it->first != key) continue;
      recent.splice(recent.begin(), recent, it);
      return it->second;
    }
    return nullptr;
  }

  void keep(const std::string& key, const ImagePtr& image) {
    const size_t size = size_t(image->pixelWidth()) * size_t(image->pixelHeight()) * 4;
    if (size > kCacheBytes) return;
    std::lock_guard lock(mutex);
    recent.emplace_front(key, image);
    bytes += size;
    while (bytes > kCacheBytes && !recent.empty()) {
      const auto& old = recent.back().second;
      bytes -= size_t(old->pixelWidth()) * size_t(old->pixelHeight()) * 4;
      recent.pop_back();
    }
  }

  // The picture kept on disk, now in memory too. Off the main loop.
  std::optional<ImagePtr> fromDisk(const Url& url, const std::string& key, double scale) {
    if (!disk) return std::nullopt;
    auto picture = disk->read(url, scale);
    if (picture) keep(key, *picture);
    return picture;
  }

  // The downloaded picture, decoded and kept in memory and on disk; or why there is none. Off the main loop.
  Result<ImagePtr> fromDownload(const Url& url, const std::string& key, double scale, const HttpResult& reply) {
    auto body = downloaded(reply);
    if (!body) {
      Url shown = url;  // a query may carry a token
      shown.query.reset();
      logWarning("image: " + shown.absoluteString() + ": " + body.error().message);
      return body.error();
    }
    auto picture = Image::decode(downloadBytes(*body), scale);
    if (!picture) return picture;
    keep(key, *picture);
    if (disk) disk->write(url, *body);
    return picture;
  }
};

ImageLoader::ImageLoader(std::optional<fs::path> diskFolder) : impl_(std::make_shared<Impl>()) {
  if (diskFolder) impl_->disk.emplace(std::move(*diskFolder));
}

namespace {
std::mutex gLoaderMutex;
std::unique_ptr<ImageLoader>& sharedLoader() {
  static std::unique_ptr<ImageLoader> loader;
  return loader;
}
bool gDiskFolderChosen = false;
std::optional<fs::path> gDiskFolder;
}  // namespace

ImageLoader& ImageLoader::shared() {
  std::lock_guard lock(gLoaderMutex);
  auto& loader = sharedLoader();
  if (!loader) loader.reset(new ImageLoader(gDiskFolderChosen ? gDiskFolder : Paths::get().cache / "images"));
  return *loader;
}

ImagePtr ImageLoader::cached(const Url& url, double scale) const { return impl_->find(cacheKey(url, scale)); }

void ImageLoader::load(const Url& url, const std::shared_ptr<ImageView>& view, ImagePtr placeholder, Done done,
                       double scale) {
  dispatch::assertMainThread();
  if (!view) return;
  const std::string key = cacheKey(url, scale);
  impl_->waiting[view.get()] = key;
  if (placeholder) view->setImage(placeholder);
  // Hands the outcome over on the main queue, only to a view still waiting for this picture.
  auto finish = [impl = impl_, weakView = std::weak_ptr<ImageView>(view), address = view.get(), key,
                 done](Result<ImagePtr> result) {
    dispatch::main([impl, weakView, address, key, done, result = std::move(result)] {
      auto waiting = impl->waiting.find(address);
      if (waiting == impl->waiting.end() || waiting->second != key) return;
      impl->waiting.erase(waiting);
      auto stillThere = weakView.lock();
      if (!stillThere) return;
      if (result) stillThere->setImage(*result);
      if (done) done(result);
    });
  };
  if (auto known = impl_->find(key)) {
    finish(known);
    return;
  }
  auto request = pictureRequest(url);
  if (!request) {
    finish(request.error());
    return;
  }
  // The disk is read off the main loop; only when it has nothing does the download start, from the main loop.
  dispatch::background([impl = impl_, url, key, scale, finish, request = std::move(*request)] {
    if (auto kept = impl->fromDisk(url, key, scale)) {
      finish(*kept);
      return;
    }
    dispatch::main([impl, url, key, scale, finish, request] {
      HttpClient::shared().send(request, [impl, url, key, scale, finish](HttpResult reply) {
        dispatch::background([impl, url, key, scale, finish, reply = std::move(reply)] {
          finish(impl->fromDownload(url, key, scale, reply));
        });
      });
    });
  });
}

void ImageLoader::useDiskFolder(std::optional<fs::path> folder) {
  std::lock_guard lock(gLoaderMutex);
  sharedLoader().reset();
  gDiskFolderChosen = true;
  gDiskFolder = std::move(folder);
}

Result<ImagePtr> ImageLoader::loadBlocking(const Url& url, double scale) {
  const std::string key = cacheKey(url, scale);
  if (auto known = impl_->find(key)) return known;
  auto request = pictureRequest(url);
  if (!request) return request.error();
  if (auto kept = impl_->fromDisk(url, key, scale)) return *kept;
  return impl_->fromDownload(url, key, scale, HttpClient::shared().sendBlocking(*request));
}

namespace services::detail {

void resetImageLoader() { ImageLoader::useDiskFolder(std::nullopt); }

}  // namespace services::detail

}  // namespace plat
