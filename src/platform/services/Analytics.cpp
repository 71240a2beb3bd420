#include "platform/services/Analytics.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/draw/Image.h"
#include "platform/services/AnalyticsKeys.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/ServiceSupport.h"

namespace plat {

namespace {

constexpr std::string_view kAnalyticsChannel = "analytics";
constexpr std::string_view kEventsFile = "analytics.jsonl";
constexpr std::string_view kEngagementsFile = "engagements.json";
constexpr size_t kMaxEngagementFileBytes = 1 << 20;

enum EngageFailure { kNotConfigured = 1, kMalformedReply = 2 };

struct AnalyticsState {
  std::mutex mutex;
  bool started = false;
  std::optional<std::string> clientVersion;
  ImageMessageDelegate imageDelegate;
  std::vector<std::string> pending;  // lines not yet written, in recording order

  std::mutex fileMutex;  // one writer at a time, so lines keep their order
  bool reportedWriteFailure = false;

  void reset() {
    std::scoped_lock lock(mutex, fileMutex);
    started = false;
    clientVersion.reset();
    imageDelegate = {};
    pending.clear();
    reportedWriteFailure = false;
  }
};

AnalyticsState& analyticsState() {
  static auto* s = new AnalyticsState();
  return *s;
}

// Kept for the process: the queue's thread must outlive every line posted to it.
dispatch::SerialQueue& queue() {
  static auto* q = new dispatch::SerialQueue("analytics");
  return *q;
}

void writePending() {
  auto& s = analyticsState();
  std::lock_guard fileLock(s.fileMutex);
  std::vector<std::string> lines;
  {
    std::lock_guard lock(s.mutex);
    lines.swap(s.pending);
  }
  if (lines.empty()) return;
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  if (auto written = services::appendLine(services::dataFile(kEventsFile), text); !written) {
    if (!s.reportedWriteFailure) logError("analytics: events not kept: " + written.error().message);
    s.reportedWriteFailure = true;
  }
}

void enqueue(std::string line) {
  {
    auto& s = analyticsState();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(line));
  }
  queue().async(writePending);
}

std::string makeLine(std::string_view event, const Value::Dict& params) {
  auto& s = analyticsState();
  Json line = {{"time", now().sinceEpoch},
               {"event", event},
               {"userId", Defaults::standard().getString(analytics::kUserIdKey).value_or("")}};
  {
    std::lock_guard lock(s.mutex);
    if (s.clientVersion) line["clientVersion"] = *s.clientVersion;
  }
  line["params"] = json::fromValue(Value(params));
  return json::compact(line);
}

// The top-level object of an engagements file; nullopt when there is none or it is unusable (logged).
std::optional<Json> readEngagements(const std::filesystem::path& file, Links links) {
  if (!nameTaken(file)) return std::nullopt;
  auto bytes = readFile(file, kMaxEngagementFileBytes, links);
  if (!bytes) {
    logWarning("analytics: " + bytes.error().message);
    return std::nullopt;
  }
  auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false);
  if (!parsed || !parsed->is_object()) {
    logWarning("analytics: " + file.string() + " is not a JSON object of engagement replies; ignored");
    return std::nullopt;
  }
  return std::move(*parsed);
}

struct EngageAnswer {
  std::optional<Value::Dict> reply;
  int status = 0;
  std::optional<Error> error;
};

EngageAnswer answerEngagement(const std::string& decisionPoint) {
  auto notConfigured = [&] {
    return EngageAnswer{
        std::nullopt, 0,
        makeError("analytics", "not configured: no reply for \"" + decisionPoint + "\"", kNotConfigured)};
  };
  if (Settings::shared().get("services.analytics.offline", false)) return notConfigured();

  // The data folder's file is never read through a link; the bundle's may be linked into place by a package.
  std::vector<std::pair<std::filesystem::path, Links>> files{{services::dataFile(kEngagementsFile), Links::Refuse}};
  if (auto bundled = Bundle::main().path("engagements", "json", "liveops")) files.emplace_back(*bundled, Links::Follow);
  for (const auto& [file, links] : files) {
    auto all = readEngagements(file, links);
    if (!all) continue;
    auto entry = all->find(decisionPoint);
    if (entry == all->end()) continue;
    if (entry->is_object()) {
      if (auto value = json::toValue(*entry)) {
        if (auto* dict = value->getIf<Value::Dict>()) return EngageAnswer{std::move(*dict), 200, std::nullopt};
      }
    }
    logWarning("analytics: the reply for \"" + decisionPoint + "\" in " + file.string() + " is not an object");
    return EngageAnswer{std::nullopt, 0,
                        makeError("analytics", "malformed reply for \"" + decisionPoint + "\"", kMalformedReply)};
  }
  return notConfigured();
}

// A message's picture: a name from the catalogue (a named card when no art ships), or an https download. Off
// the main thread.
Result<ImagePtr> messagePicture(const Value::Dict& message) {
  const auto entry = message.find("image");
  const auto* image = entry != message.end() ? entry->second.getIf<std::string>() : nullptr;
  if (!image || image->empty()) return makeError("analytics", "the message names no picture");
  if (image->find(':') == std::string::npos) return Image::namedOrPlaceholder(*image, {320, 240});
  auto url = Url::parse(*image);
  if (!url || url->scheme != "https") return makeError("analytics", "the picture is not an https address");
  return ImageLoader::shared().loadBlocking(*url);
}

}  // namespace

AnalyticsService& AnalyticsService::shared() {
  static auto* instance = new AnalyticsService();
  return *instance;
}

void AnalyticsService::setClientVersion(std::string version) {
  Journal::shared().record(kAnalyticsChannel, "clientVersion", {{"version", version}});
  auto& s = analyticsState();
  std::lock_guard lock(s.mutex);
  s.clientVersion = std::move(version);
}

void AnalyticsService::start(const AnalyticsStart& settings) {
  {
    auto& s = analyticsState();
    std::lock_guard lock(s.mutex);
    if (s.started) {
      logWarning("analytics: started twice; the second start is ignored");
      return;
    }
    s.started = true;
  }
  Journal::shared().record(kAnalyticsChannel, "start",
                           {{"projectId", settings.projectId},
                            {"environment", settings.environment},
                            {"collectUrl", settings.collectUrl},
                            {"configUrl", settings.configUrl},
                            {"newPlayerEvent", settings.newPlayerEventOnFirstRun}});
  bool firstRun = userId().empty();
  if (firstRun) Defaults::standard().setString(analytics::kUserIdKey, Uuid::random().string());
  if (firstRun && settings.newPlayerEventOnFirstRun) recordEvent("newPlayer");
}

bool AnalyticsService::isStarted() const {
  auto& s = analyticsState();
  std::lock_guard lock(s.mutex);
  return s.started;
}

std::string AnalyticsService::userId() const {
  return Defaults::standard().getString(analytics::kUserIdKey).value_or("");
}

void AnalyticsService::setUserId(std::string userId) {
  Journal::shared().record(kAnalyticsChannel, "setUserId", {{"userId", userId}});
  Defaults::standard().setString(analytics::kUserIdKey, std::move(userId));
}

void AnalyticsService::setPushToken(std::string token) {
  Journal::shared().record(kAnalyticsChannel, "setPushToken", {{"token", services::masked(token)}});
  Defaults::standard().setString(analytics::kPushTokenKey, std::move(token));
}

void AnalyticsService::requestConfiguration() { Journal::shared().record(kAnalyticsChannel, "requestConfiguration"); }

void AnalyticsService::recordEvent(std::string name, Value::Dict params) {
  std::string line = makeLine(name, params);
  Journal::shared().record(kAnalyticsChannel, std::move(name), std::move(params));
  enqueue(std::move(line));
}

void AnalyticsService::recordPushNotification(const Value::Dict& payload, bool launched) {
  Value::Dict summary{{"keys", services::keysOf(payload)}, {"launched", launched}};
  Journal::shared().record(kAnalyticsChannel, "pushNotification", summary);
  enqueue(makeLine("notificationOpened", summary));
}

void AnalyticsService::setImageMessageDelegate(ImageMessageDelegate delegate) {
  auto& s = analyticsState();
  std::lock_guard lock(s.mutex);
  s.imageDelegate = std::move(delegate);
}

ImageMessageDelegate AnalyticsService::imageMessageDelegate() const {
  auto& s = analyticsState();
  std::lock_guard lock(s.mutex);
  return s.imageDelegate;
}

void AnalyticsService::presentImageMessage(Value::Dict message) {
  Journal::shared().record(kAnalyticsChannel, "imageMessage", {{"keys", services::keysOf(message)}});
  // Not on the events' queue: a slow download must not hold the events back.
  dispatch::background([message = std::move(message)]() mutable {
    auto picture = messagePicture(message);
    dispatch::main([message = std::move(message), picture = std::move(picture)]() mutable {
      const auto delegate = AnalyticsService::shared().imageMessageDelegate();
      if (!picture) {
        logWarning("analytics: image message dropped: " + picture.error().message);
        if (delegate.didFailToReceiveResources) delegate.didFailToReceiveResources(picture.error().message);
        return;
      }
      if (delegate.didReceiveResources) {
        delegate.didReceiveResources(std::make_shared<ImageMessage>(std::move(message), std::move(*picture)));
      }
    });
  });
}

void AnalyticsService::engage(std::string decisionPoint, Value::Dict params,
                              std::function<void(std::optional<Value::Dict>, int, std::optional<Error>)> completion) {
  Journal::shared().record(kAnalyticsChannel, "engage",
                           {{"decisionPoint", decisionPoint}, {"params", std::move(params)}});
  queue().async([decisionPoint = std::move(decisionPoint), completion = std::move(completion)]() mutable {
    EngageAnswer answer = answerEngagement(decisionPoint);
    dispatch::main([answer = std::move(answer), completion = std::move(completion)]() mutable {
      if (completion) completion(std::move(answer.reply), answer.status, std::move(answer.error));
    });
  });
}

void AnalyticsService::flush() { writePending(); }

namespace services::detail {
void resetAnalytics() { analyticsState().reset(); }
}  // namespace services::detail

}  // namespace plat
