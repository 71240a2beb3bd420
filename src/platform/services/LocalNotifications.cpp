#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saving.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceSupport.h"

namespace plat {

namespace {

constexpr std::string_view kNotificationsChannel = "notification";
constexpr std::string_view kNotificationsFileName = "notifications.json";
constexpr std::string_view kStoredAnswerKey = "notifications.authorization";
constexpr size_t kNotificationsMaxFileBytes = 1 << 20;

constexpr std::pair<NotificationAuth, std::string_view> kAuthNames[] = {
    {NotificationAuth::NotDetermined, "notDetermined"}, {NotificationAuth::Denied, "denied"},
    {NotificationAuth::Authorized, "authorized"},       {NotificationAuth::Provisional, "provisional"},
    {NotificationAuth::Ephemeral, "ephemeral"},
};

std::optional<NotificationAuth> authFromName(std::string_view name) {
  for (auto [auth, text] : kAuthNames) {
    if (text == name) return auth;
  }
  return std::nullopt;
}

std::string_view notificationsNameOf(NotificationAuth auth) {
  for (auto [value, text] : kAuthNames) {
    if (value == auth) return text;
  }
  return "notDetermined";
}

bool allows(NotificationAuth auth) {
  return auth == NotificationAuth::Authorized || auth == NotificationAuth::Provisional ||
         auth == NotificationAuth::Ephemeral;
}

// The setting wins; else the answer this device gave; else nothing asked yet.
NotificationAuth currentAuthorization() {
  if (auto forced = Settings::shared().value("services.notifications.authorization")) {
    const auto* text = forced->getIf<std::string>();
    if (auto auth = text ? authFromName(*text) : std::nullopt) return *auth;
    logWarning("setting services.notifications.authorization is not a known status; ignored");
  }
  if (auto stored = Defaults::suite(services::kDeviceSuite).getString(kStoredAnswerKey)) {
    if (auto auth = authFromName(*stored)) return *auth;
  }
  return NotificationAuth::NotDetermined;
}

struct NotificationsEntry {
  LocalNotification notification;
  std::optional<DateComponents> wallClock;  // for a notification with a time zone
  uint64_t sequence = 0;
};

Date firesAt(const NotificationsEntry& entry) {
  if (entry.wallClock) {
    if (auto date = Calendar::current().date(*entry.wallClock)) return *date;
  }
  return entry.notification.fireDate;
}

Json toJson(const NotificationsEntry& e) {
  const auto& n = e.notification;
  Json j = {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"category", n.category},
            {"userInfo", json::fromValue(Value(n.userInfo))},
            {"fireDate", n.fireDate.sinceEpoch},
            {"sequence", e.sequence}};
  if (n.timeZone) j["timeZone"] = *n.timeZone;
  if (n.sound) j["sound"] = *n.sound;
  if (e.wallClock) {
    const auto& w = *e.wallClock;
    j["wallClock"] = {w.year.value_or(1), w.month.value_or(1),  w.day.value_or(1),
                      w.hour.value_or(0), w.minute.value_or(0), w.second.value_or(0)};
  }
  return j;
}

std::optional<std::string> textMember(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A stored entry of the wrong shape is skipped, never trusted.
std::optional<NotificationsEntry> fromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  auto id = textMember(j, "id");
  auto fire = j.find("fireDate");
  if (!id || id->empty() || fire == j.end() || !fire->is_number()) return std::nullopt;
  NotificationsEntry e;
  auto& n = e.notification;
  n.id = *id;
  n.title = textMember(j, "title").value_or("");
  n.body = textMember(j, "body").value_or("");
  n.category = textMember(j, "category").value_or("");
  n.fireDate = Date{fire->get<double>()};
  n.timeZone = textMember(j, "timeZone");
  n.sound = textMember(j, "sound");
  if (auto info = j.find("userInfo"); info != j.end() && info->is_object()) {
    if (auto value = json::toValue(*info)) {
      if (auto* dict = value->getIf<Value::Dict>()) n.userInfo = std::move(*dict);
    }
  }
  if (auto seq = json::bridgedInt(j.value("sequence", Json())); seq && *seq >= 0) {
    e.sequence = static_cast<uint64_t>(*seq);
  }
  if (auto wall = j.find("wallClock"); n.timeZone && wall != j.end() && wall->is_array() && wall->size() == 6) {
    int parts[6];
    bool ok = true;
    for (size_t i = 0; i < 6; ++i) {
      auto v = json::bridgedInt((*wall)[i]);
      ok = ok && v && *v > -100000 && *v < 100000;
      parts[i] = ok ? static_cast<int>(*v) : 0;
    }
    if (ok) e.wallClock = DateComponents{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], std::nullopt};
  }
  return e;
}

Value::Dict notificationsDescribe(const LocalNotification& n) {
  Value::Dict args{{"id", n.id}, {"category", n.category}, {"fireDate", n.fireDate}};
  if (auto type = n.userInfo.find("type"); type != n.userInfo.end() && type->second.is<std::string>()) {
    args["type"] = type->second;
  }
  return args;
}

struct NotificationsState {
  mutable std::mutex mutex;
  mutable bool loaded = false;
  mutable std::vector<NotificationsEntry> entries;
  mutable uint64_t nextSequence = 0;

  void ensureLoaded() const {  // with mutex held
    if (loaded) return;
    loaded = true;
    entries.clear();
    nextSequence = 0;
    finishFileWrites();  // the file as last saved, also when reloaded after a reset
    auto file = services::dataFile(kNotificationsFileName);
    removeStagedCopies(file);  // what a run killed while it wrote the file left beside it
    if (!nameTaken(file)) return;
    auto bytes = readFile(file, kNotificationsMaxFileBytes, Links::Refuse);
    if (!bytes) {
      services::keepDamagedFile("notifications", file, bytes.error().message);
      return;
    }
    auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false);
    const Json* list = nullptr;
    if (parsed && parsed->is_object()) {
      if (auto it = parsed->find("notifications"); it != parsed->end() && it->is_array()) list = &*it;
    }
    if (!list) {
      services::keepDamagedFile("notifications", file, "not a notification list");
      return;
    }
    for (const auto& item : *list) {
      if (auto entry = fromJson(item)) {
        nextSequence = std::max(nextSequence, entry->sequence + 1);
        entries.push_back(std::move(*entry));
      } else {
        logWarning("notifications: skipped a malformed entry of " + file.string());
      }
    }
  }

  void save() const {  // with mutex held
    Json list = Json::array();
    for (const auto& e : entries) list.push_back(toJson(e));
    std::string text = json::compact(Json{{"version", 1}, {"notifications", std::move(list)}});
    const auto file = services::dataFile(kNotificationsFileName);
    Saving::describe(file, "the scheduled notifications");
    replaceFileSoon(file, BytesView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "notifications");
  }

  // Soonest first, ties by scheduling order.
  void sort() const {
    std::stable_sort(entries.begin(), entries.end(), [](const NotificationsEntry& a, const NotificationsEntry& b) {
      Date fa = firesAt(a), fb = firesAt(b);
      return fa != fb ? fa < fb : a.sequence < b.sequence;
    });
  }

  void reset() {
    std::lock_guard lock(mutex);
    loaded = false;
    entries.clear();
  }
};

NotificationsState& notificationsState() {
  static auto* s = new NotificationsState();
  return *s;
}

}  // namespace

LocalNotifications& LocalNotifications::shared() {
  static auto* instance = new LocalNotifications();
  return *instance;
}

void LocalNotifications::authorization(std::function<void(NotificationAuth)> completion) {
  dispatch::background([completion = std::move(completion)]() mutable {
    NotificationAuth auth = currentAuthorization();
    Journal::shared().record(kNotificationsChannel, "authorization",
                             {{"status", std::string(notificationsNameOf(auth))}});
    dispatch::main([completion = std::move(completion), auth] {
      if (completion) completion(auth);
    });
  });
}

void LocalNotifications::requestAuthorization(uint32_t options,
                                              std::function<void(bool, std::optional<Error>)> completion) {
  dispatch::background([options, completion = std::move(completion)]() mutable {
    bool granted = false;
    std::optional<Error> error;
    std::string failure = Settings::shared().get("services.notifications.error", "");
    if (!failure.empty()) {
      error = makeError("notifications", failure, 1);
    } else if (NotificationAuth auth = currentAuthorization(); auth != NotificationAuth::NotDetermined) {
      granted = allows(auth);
    } else {
      std::string answer = Settings::shared().get("services.notifications.answer", "authorized");
      NotificationAuth given = answer == "denied" ? NotificationAuth::Denied : NotificationAuth::Authorized;
      Defaults::suite(services::kDeviceSuite).setString(kStoredAnswerKey, std::string(notificationsNameOf(given)));
      granted = allows(given);
    }
    Journal::shared().record(
        kNotificationsChannel, "requestAuthorization",
        {{"options", static_cast<int64_t>(options)}, {"granted", granted}, {"failed", error.has_value()}});
    dispatch::main([completion = std::move(completion), granted, error = std::move(error)] {
      if (completion) completion(granted, error);
    });
  });
}

void LocalNotifications::schedule(LocalNotification notification) {
  std::vector<LocalNotification> one;
  one.push_back(std::move(notification));
  schedule(std::move(one));
}

void LocalNotifications::schedule(std::vector<LocalNotification> notifications) {
  if (notifications.empty()) return;
  auto& s = notificationsState();
  std::lock_guard lock(s.mutex);
  s.ensureLoaded();
  for (auto& notification : notifications) {
    if (notification.id.empty()) notification.id = Uuid::random().string();
    Journal::shared().record(kNotificationsChannel, "schedule", notificationsDescribe(notification));
    std::erase_if(s.entries, [&](const NotificationsEntry& e) { return e.notification.id == notification.id; });
    NotificationsEntry entry;
    if (notification.timeZone) entry.wallClock = Calendar::current().components(notification.fireDate);
    entry.notification = std::move(notification);
    entry.sequence = s.nextSequence++;
    s.entries.push_back(std::move(entry));
  }
  s.sort();
  if (s.entries.size() > kCapacity) {
    logWarning("notifications: more than " + std::to_string(kCapacity) +
               " scheduled; the ones that fire last are dropped");
    s.entries.resize(kCapacity);
  }
  s.save();
}

std::vector<LocalNotification> LocalNotifications::scheduled() const {
  auto& s = notificationsState();
  std::lock_guard lock(s.mutex);
  s.ensureLoaded();
  s.sort();
  std::vector<LocalNotification> out;
  for (const auto& e : s.entries) out.push_back(e.notification);
  return out;
}

void LocalNotifications::cancel(const LocalNotification& notification) {
  const std::string id = notification.id;
  cancelWhere([&id](const LocalNotification& n) { return n.id == id; });
}

void LocalNotifications::cancelWhere(const std::function<bool(const LocalNotification&)>& predicate) {
  std::vector<LocalNotification> removed;
  {
    auto& s = notificationsState();
    std::lock_guard lock(s.mutex);
    s.ensureLoaded();
    auto& entries = s.entries;
    auto keep = std::stable_partition(entries.begin(), entries.end(),
                                      [&](const NotificationsEntry& e) { return !predicate(e.notification); });
    for (auto it = keep; it != entries.end(); ++it) removed.push_back(std::move(it->notification));
    entries.erase(keep, entries.end());
    if (!removed.empty()) s.save();
  }
  for (const auto& n : removed) Journal::shared().record(kNotificationsChannel, "cancel", notificationsDescribe(n));
}

void LocalNotifications::cancelAll() {
  cancelWhere([](const LocalNotification&) { return true; });
}

std::vector<LocalNotification> LocalNotifications::takeDue(Date now) {
  std::vector<LocalNotification> due;
  {
    auto& s = notificationsState();
    std::lock_guard lock(s.mutex);
    s.ensureLoaded();
    s.sort();
    auto& entries = s.entries;
    auto firstLater =
        std::find_if(entries.begin(), entries.end(), [&](const NotificationsEntry& e) { return firesAt(e) > now; });
    for (auto it = entries.begin(); it != firstLater; ++it) due.push_back(std::move(it->notification));
    entries.erase(entries.begin(), firstLater);
    if (!due.empty()) s.save();
  }
  for (const auto& n : due) Journal::shared().record(kNotificationsChannel, "deliver", notificationsDescribe(n));
  return due;
}

std::optional<Date> LocalNotifications::nextFireDate() const {
  auto& s = notificationsState();
  std::lock_guard lock(s.mutex);
  s.ensureLoaded();
  std::optional<Date> next;
  for (const auto& e : s.entries) {
    Date at = firesAt(e);
    if (!next || at < *next) next = at;
  }
  return next;
}

namespace services::detail {
void resetLocalNotifications() { notificationsState().reset(); }
}  // namespace services::detail

}  // namespace plat
