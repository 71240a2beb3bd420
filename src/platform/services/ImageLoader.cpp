#include "platform/services/ImageLoader.h"

#include <list>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/view/ImageView.h"

namespace plat {

namespace {

constexpr size_t kCacheBytes = 64 << 20;

std::string cacheKey(const Url& url, double scale) { return url.absoluteString() + " @" + std::to_string(scale); }

Error failure(std::string message) { return makeError("image", std::move(message)); }

// The request for a picture, or why there is none: only web pictures on https are fetched.
Result<HttpRequest> pictureRequest(const Url& url) {
  if (url.scheme != "https" || url.host.empty()) return failure("not an https address");
  return HttpRequest{.url = url, .timeout = ImageLoader::kTimeout, .maxBodyBytes = ImageLoader::kMaxDownloadBytes};
}

Result<ImagePtr> decoded(const HttpResult& reply, double scale) {
  if (!reply) return failure("download failed: " + reply.error().message);
  if (reply->status < 200 || reply->status > 299) {
    return failure("download failed: status " + std::to_string(reply->status));
  }
  const auto& body = reply->body;
  return Image::decode({reinterpret_cast<const uint8_t*>(body.data()), body.size()}, scale);
}

}  // namespace

struct ImageLoader::Impl {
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
};

ImageLoader::ImageLoader() : impl_(std::make_shared<Impl>()) {}

namespace {
std::mutex gLoaderMutex;
std::unique_ptr<ImageLoader>& sharedLoader() {
  static std::unique_ptr<ImageLoader> loader;
  return loader;
}
}  // namespace

ImageLoader& ImageLoader::shared() {
  std::lock_guard lock(gLoaderMutex);
  auto& loader = sharedLoader();
  if (!loader) loader.reset(new ImageLoader());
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
  HttpClient::shared().send(*request, [impl = impl_, key, scale, finish](HttpResult reply) {
    dispatch::background([impl, key, scale, finish, reply = std::move(reply)] {
      auto picture = decoded(reply, scale);
      if (picture) impl->keep(key, *picture);
      finish(std::move(picture));
    });
  });
}

Result<ImagePtr> ImageLoader::loadBlocking(const Url& url, double scale) {
  const std::string key = cacheKey(url, scale);
  if (auto known = impl_->find(key)) return known;
  auto request = pictureRequest(url);
  if (!request) return request.error();
  auto picture = decoded(HttpClient::shared().sendBlocking(*request), scale);
  if (picture) impl_->keep(key, *picture);
  return picture;
}

namespace services::detail {

void resetImageLoader() {
  std::lock_guard lock(gLoaderMutex);
  sharedLoader().reset();
}

}  // namespace services::detail

}  // namespace plat
