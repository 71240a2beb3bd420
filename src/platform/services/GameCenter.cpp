#include "platform/services/GameCenter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saving.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClockDelay.h"
#include "platform/services/ServiceSupport.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace plat {

namespace {

constexpr std::string_view kGameCenterChannel = "gamecenter";
constexpr std::string_view kGameCenterFileName = "gamecenter.json";
constexpr size_t kGameCenterMaxFileBytes = 4 << 20;

struct Score {
  int64_t value = 0;
  uint64_t context = 0;
  Date date;
};

struct PlayerRecord {
  std::string alias;
  std::map<std::string, Score> scores;         // by leaderboard
  std::map<std::string, double> achievements;  // by id: percent
};

// The game sends its totals and progress again on every sale and harvest: a change is written once the wall clock
// has moved on a second from the first one not yet written, so a burst of them costs one write. A power cut costs
// at most that second (as with the defaults store); leaving the foreground, terminating, a reset and the exit
// write it at once.
constexpr double kGameCenterWriteDelay = 1.0;

struct GameCenterState {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, PlayerRecord> players;  // by player id
  std::function<void(const GameActivity&)> activityHandler;
  GameCenter::AuthenticateHandler authenticateHandler;
  bool signedInThisRun = false;
  // The leaderboards asked for in this run, in the order first asked.
  std::vector<std::string> askedBoards;
  // Changes not yet handed to the disk, and where they go (the data folder as it was at the first of them).
  WallClockDelay unsaved{kGameCenterWriteDelay, [this] {
                           std::lock_guard lock(mutex);
                           due();
                         }};
  std::filesystem::path unsavedFile;

  GameCenterState() {
    addFileWriteFlush([this] {
      // Also what keeps ensureLoaded, which finishes the writes with the mutex held, free.
      if (!unsaved.pending()) return;
      std::lock_guard lock(mutex);
      writeNow();
    });
  }

  void reset() {
    std::lock_guard lock(mutex);
    writeNow();  // a reset stands for the game quitting: what it was told is kept
    unsaved.stop();
    loaded = false;
    players.clear();
    activityHandler = nullptr;
    authenticateHandler = nullptr;
    signedInThisRun = false;
    askedBoards.clear();
  }

  void ensureLoaded() {  // with mutex held
    if (loaded) return;
    loaded = true;
    players.clear();
    finishFileWrites();  // the file as last saved, also when reloaded after a reset
    auto file = services::dataFile(kGameCenterFileName);
    removeStagedCopies(file);  // what a run killed while it wrote the file left beside it
    if (!nameTaken(file)) return;
    auto bytes = readFile(file, kGameCenterMaxFileBytes, Links::Refuse);
    auto parsed =
        bytes ? json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false)
              : Result<Json>(bytes.error());
    if (!parsed || !parsed->is_object() || !parsed->contains("players") || !(*parsed)["players"].is_object()) {
      services::keepDamagedFile("game center", file, parsed ? "not a list of players" : parsed.error().message);
      return;
    }
    for (const auto& [id, record] : (*parsed)["players"].items()) {
      if (!record.is_object()) continue;
      PlayerRecord& player = players[id];
      if (auto alias = record.find("alias"); alias != record.end() && alias->is_string()) {
        player.alias = alias->get<std::string>();
      }
      if (auto scores = record.find("scores"); scores != record.end() && scores->is_object()) {
        for (const auto& [board, score] : scores->items()) {
          if (!score.is_object()) continue;
          auto value = json::bridgedInt(score.value("value", Json()));
          if (!value) continue;
          auto context = json::bridgedInt(score.value("context", Json()));
          auto date = json::bridgedDouble(score.value("date", Json()));
          player.scores[board] = Score{*value, static_cast<uint64_t>(context.value_or(0)), Date{date.value_or(0)}};
        }
      }
      if (auto done = record.find("achievements"); done != record.end() && done->is_object()) {
        for (const auto& [id2, percent] : done->items()) {
          if (auto p = json::bridgedDouble(percent)) player.achievements[id2] = *p;
        }
      }
    }
  }

  // Marks the players as changed; written within kGameCenterWriteDelay of wall time (with mutex held).
  void save() {
    const auto file = services::dataFile(kGameCenterFileName);
    // The data folder moved: the older changes belong to the old one.
    if (unsaved.pending() && file != unsavedFile) writeNow();
    if (!dispatch::isMainThread()) {
      // No timer runs off the main thread: written as it comes.
      unsaved.clear();
      writeSoon(file);
      return;
    }
    if (!unsaved.pending()) unsavedFile = file;
    unsaved.note();
  }

  void due() {  // with mutex held
    if (unsaved.passed()) writeNow();
  }

  // The held changes, handed to the disk before this returns (with mutex held).
  void writeNow() {
    if (!unsaved.pending()) return;
    unsaved.clear();
    writeSoon(unsavedFile);
  }

  void writeSoon(const std::filesystem::path& file) {  // with mutex held
    const std::string text = serialized();
    Saving::describe(file, "the Game Center scores and achievements");
    replaceFileSoon(file, BytesView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "game center");
  }

  // Every player's entry of the board, best first: higher scores rank first, equal scores by the earlier
  // submission (with mutex held, loaded).
  std::vector<LeaderboardEntry> ranked(const std::string& board) const {
    std::vector<LeaderboardEntry> entries;
    for (const auto& [id, record] : players) {
      if (auto it = record.scores.find(board); it != record.scores.end()) {
        entries.push_back({id, record.alias, it->second.value, 0, it->second.context, it->second.date});
      }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return a.score != b.score ? a.score > b.score : a.date < b.date;
    });
    for (size_t i = 0; i < entries.size(); ++i) entries[i].rank = static_cast<int>(i + 1);
    return entries;
  }

  std::string serialized() const {  // with mutex held
    Json all = Json::object();
    for (const auto& [id, player] : players) {
      Json scores = Json::object();
      for (const auto& [board, score] : player.scores) {
        scores[board] = {{"value", score.value}, {"context", score.context}, {"date", score.date.sinceEpoch}};
      }
      Json done = Json::object();
      for (const auto& [achievement, percent] : player.achievements) done[achievement] = percent;
      all[id] = {{"alias", player.alias}, {"scores", std::move(scores)}, {"achievements", std::move(done)}};
    }
    return json::compact(Json{{"version", 1}, {"players", std::move(all)}});
  }
};

GameCenterState& gameCenterState() {
  static auto* s = new GameCenterState();
  return *s;
}

// Why a request cannot be served now, if it cannot.
[[nodiscard]] std::optional<Error> unavailable(const GameCenterPlayer& player) {
  if (Settings::shared().get("services.gamecenter.unavailable", false)) {
    return makeError("gamecenter", "Game Center is not available", GameCenter::kUnavailable);
  }
  if (!player.authenticated) {
    return makeError("gamecenter", "the local player is not authenticated", GameCenter::kNotAuthenticated);
  }
  return std::nullopt;
}

Value::Array texts(const std::vector<std::string>& items) { return Value::Array(items.begin(), items.end()); }

}  // namespace

GameCenter& GameCenter::shared() {
  static auto* instance = new GameCenter();
  return *instance;
}

GameCenterPlayer GameCenter::localPlayer() const {
  const auto& settings = Settings::shared();
  bool signedIn = false;
  {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    signedIn = s.signedInThisRun;
  }
  return GameCenterPlayer{settings.get("services.gamecenter.playerId", "G:local"),
                          settings.get("services.gamecenter.alias", "Local Player"),
                          signedIn || settings.get("services.gamecenter.authenticated", true)};
}

void GameCenter::setAuthenticateHandler(AuthenticateHandler handler) {
  {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    s.authenticateHandler = std::move(handler);
  }
  authenticate();
}

void GameCenter::signIn() {
  {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    s.signedInThisRun = true;
  }
  Journal::shared().record(kGameCenterChannel, "signIn", {{"alias", localPlayer().alias}});
  authenticate();
}

void GameCenter::authenticate(std::optional<Error> cancelled) {
  dispatch::main([this, cancelled = std::move(cancelled)] {
    AuthenticateHandler handler;
    {
      auto& s = gameCenterState();
      std::lock_guard lock(s.mutex);
      handler = s.authenticateHandler;
    }
    GameCenterPlayer player = localPlayer();
    Journal::shared().record(kGameCenterChannel, "authenticate", {{"authenticated", player.authenticated}});
    if (!handler) return;
    if (player.authenticated) {
      handler(nullptr, std::nullopt);
    } else if (cancelled) {
      handler(nullptr, cancelled);
    } else if (Settings::shared().get("services.gamecenter.unavailable", false)) {
      handler(nullptr, makeError("gamecenter", "Game Center is not available", kUnavailable));
    } else {
      handler(std::make_shared<GameCenterSignInScreen>(), std::nullopt);
    }
  });
}

void GameCenter::loadLeaderboards(std::vector<std::string> ids,
                                  std::function<void(std::vector<std::string>, std::optional<Error>)> completion) {
  Journal::shared().record(kGameCenterChannel, "loadLeaderboards", {{"ids", texts(ids)}});
  auto error = unavailable(localPlayer());
  if (error) {
    ids.clear();
  } else {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    for (const auto& id : ids) {
      if (std::find(s.askedBoards.begin(), s.askedBoards.end(), id) == s.askedBoards.end()) s.askedBoards.push_back(id);
    }
  }
  dispatch::main([ids = std::move(ids), error = std::move(error), completion = std::move(completion)] {
    if (completion) completion(ids, error);
  });
}

void GameCenter::submitScore(int64_t score, uint64_t context, std::vector<std::string> boards,
                             std::function<void(std::optional<Error>)> completion) {
  Journal::shared().record(kGameCenterChannel, "submitScore",
                           {{"score", score}, {"context", static_cast<int64_t>(context)}, {"boards", texts(boards)}});
  GameCenterPlayer player = localPlayer();
  auto error = unavailable(player);
  if (!error) {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    s.ensureLoaded();
    PlayerRecord& record = s.players[player.id];
    // The game sends its totals again whenever any of them moves: a score the board already holds keeps its
    // first date (its place among equal scores) and the file is not rewritten for it.
    bool changed = std::exchange(record.alias, player.alias) != player.alias;
    for (const auto& board : boards) {
      auto kept = record.scores.find(board);
      if (kept != record.scores.end() && kept->second.value == score && kept->second.context == context) continue;
      record.scores[board] = Score{score, context, now()};
      changed = true;
    }
    if (changed) s.save();
  }
  dispatch::main([error = std::move(error), completion = std::move(completion)] {
    if (completion) completion(error);
  });
}

void GameCenter::loadEntries(
    std::string board,
    std::function<void(std::optional<LeaderboardEntry>, std::vector<LeaderboardEntry>, std::optional<Error>)>
        completion) {
  Journal::shared().record(kGameCenterChannel, "loadEntries", {{"board", board}});
  GameCenterPlayer player = localPlayer();
  auto error = unavailable(player);
  std::vector<LeaderboardEntry> entries;
  std::optional<LeaderboardEntry> local;
  if (!error) {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    s.ensureLoaded();
    entries = s.ranked(board);
    for (const auto& entry : entries) {
      if (entry.playerId == player.id) local = entry;
    }
  }
  dispatch::main([local = std::move(local), entries = std::move(entries), error = std::move(error),
                  completion = std::move(completion)] {
    if (completion) completion(local, entries, error);
  });
}

void GameCenter::report(std::vector<AchievementReport> achievements,
                        std::function<void(std::optional<Error>)> completion) {
  for (const auto& a : achievements) {
    Journal::shared().record(kGameCenterChannel, "report",
                             {{"id", a.id}, {"percent", a.percent}, {"banner", a.showsBanner}});
  }
  GameCenterPlayer player = localPlayer();
  std::optional<Error> error;
  if (Settings::shared().get("services.gamecenter.unavailable", false)) {
    error = makeError("gamecenter", "Game Center is not available", kUnavailable);
  } else {
    auto& s = gameCenterState();
    std::lock_guard lock(s.mutex);
    s.ensureLoaded();
    PlayerRecord& record = s.players[player.id];
    bool changed = std::exchange(record.alias, player.alias) != player.alias;
    for (const auto& a : achievements) {
      // A progress divided by a zero threshold comes as NaN or infinity.
      double percent = std::isnan(a.percent) ? 0.0 : std::clamp(a.percent, 0.0, 100.0);
      auto [kept, added] = record.achievements.try_emplace(a.id, percent);
      if (added || percent > kept->second) changed = true;
      kept->second = std::max(kept->second, percent);
    }
    // Progress reported again without a gain (the game reports on every step) leaves the file alone.
    if (changed) s.save();
  }
  dispatch::main([error = std::move(error), completion = std::move(completion)] {
    if (completion) completion(error);
  });
}

std::vector<std::pair<std::string, double>> GameCenter::achievements() const {
  std::string id = localPlayer().id;
  auto& s = gameCenterState();
  std::lock_guard lock(s.mutex);
  s.ensureLoaded();
  std::vector<std::pair<std::string, double>> out;
  if (auto it = s.players.find(id); it != s.players.end()) {
    out.assign(it->second.achievements.begin(), it->second.achievements.end());
  }
  return out;
}

std::vector<GameCenter::Standing> GameCenter::standings() const {
  const std::string id = localPlayer().id;
  auto& s = gameCenterState();
  std::lock_guard lock(s.mutex);
  s.ensureLoaded();
  std::vector<std::string> boards = s.askedBoards;
  std::set<std::string> scored;
  for (const auto& [player, record] : s.players) {
    for (const auto& [board, score] : record.scores) scored.insert(board);
  }
  for (const auto& board : scored) {
    if (std::find(boards.begin(), boards.end(), board) == boards.end()) boards.push_back(board);
  }
  std::vector<Standing> out;
  for (const auto& board : boards) {
    Standing standing{board};
    const auto entries = s.ranked(board);
    standing.players = entries.size();
    for (const auto& entry : entries) {
      if (entry.playerId == id) standing.local = entry;
    }
    out.push_back(std::move(standing));
  }
  return out;
}

void GameCenter::onActivity(std::function<void(const GameActivity&)> handler) {
  auto& s = gameCenterState();
  std::lock_guard lock(s.mutex);
  s.activityHandler = std::move(handler);
}

void GameCenter::deliverActivity(GameActivity activity) {
  Journal::shared().record(kGameCenterChannel, "activity",
                           {{"id", activity.id}, {"keys", services::keysOf(activity.properties)}});
  dispatch::main([activity = std::move(activity)] {
    std::function<void(const GameActivity&)> handler;
    {
      auto& s = gameCenterState();
      std::lock_guard lock(s.mutex);
      handler = s.activityHandler;
    }
    if (handler) handler(activity);
  });
}

GameCenterSignInScreen::GameCenterSignInScreen() { setModalStyle(ModalStyle::OverFullScreen); }

void GameCenterSignInScreen::loadView() {
  const Rect bounds = Screen::main().bounds;
  auto root = std::make_shared<View>(bounds);
  root->setBackgroundColor(Color{0, 0, 0, 0.4});
  root->setAccessibilityId("gamecenter.signInScreen");
  const double rowHeight = 50;
  const double width = std::min(320.0, bounds.size.width - 20);
  const Rect panelFrame{{(bounds.size.width - width) / 2, (bounds.size.height - rowHeight * 4) / 2},
                        {width, rowHeight * 4}};
  auto panel = std::make_shared<View>(panelFrame);
  panel->setBackgroundColor(Color::rgb255(242, 242, 247));
  double y = 0;
  auto addLabel = [&](std::string text) {
    auto label = std::make_shared<Label>(Rect{{0, y}, {width, rowHeight}});
    label->setText(std::move(text));
    label->setAlignment(TextAlignment::Center);
    panel->addSubview(label);
    y += rowHeight;
  };
  auto addButton = [&](std::string id, std::string title, bool signIn) {
    auto button = std::make_shared<Button>(Rect{{0, y}, {width, rowHeight}});
    button->setTitle(std::move(title));
    button->setAccessibilityId(std::move(id));
    button->addAction(this, "gamecenter", ControlEvent::TouchUpInside, [this, signIn](Control&) { finish(signIn); });
    panel->addSubview(button);
    y += rowHeight;
  };
  addLabel("Game Center");
  addLabel(GameCenter::shared().localPlayer().alias);
  addButton("gamecenter.signin", "Sign In", true);
  addButton("gamecenter.cancel", "Cancel", false);
  root->addSubview(panel);
  setView(root);
}

void GameCenterSignInScreen::finish(bool signIn) {
  if (finished_) return;
  finished_ = true;
  dismiss(true, [signIn] {
    if (signIn) {
      GameCenter::shared().signIn();
    } else {
      GameCenter::shared().authenticate(
          makeError("gamecenter", "the player cancelled the sign-in", GameCenter::kCancelled));
    }
  });
}

namespace services::detail {
void resetGameCenter() { gameCenterState().reset(); }
}  // namespace services::detail

}  // namespace plat
