#include <mutex>

#include "platform/core/Journal.h"
#include "platform/media/Audio.h"

namespace plat {

namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<AudioOutput> output;
};

Installed& audioOutputInstalled() {
  static Installed* s = new Installed();  // players may fall silent during static destruction
  return *s;
}

struct Session {
  bool ambient = false;
  bool mixWithOthers = false;
};

Session& session() {
  static Session s;
  return s;
}

}  // namespace

std::string_view kindName(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play: return "play";
    case AudioEvent::Kind::Pause: return "pause";
    case AudioEvent::Kind::Stop: return "stop";
    case AudioEvent::Kind::Seek: return "seek";
    case AudioEvent::Kind::Volume: return "volume";
    case AudioEvent::Kind::Loops: return "loops";
    case AudioEvent::Kind::Finish: return "finish";
  }
  return "unknown";
}

void AudioOutput::install(std::shared_ptr<AudioOutput> output) {
  if (!output) output = std::make_shared<RecordingOutput>();
  Installed& s = audioOutputInstalled();
  std::lock_guard lock(s.mutex);
  s.output = std::move(output);
}

std::shared_ptr<AudioOutput> AudioOutput::current() {
  Installed& s = audioOutputInstalled();
  std::lock_guard lock(s.mutex);
  if (!s.output) s.output = std::make_shared<RecordingOutput>();
  return s.output;
}

void RecordingOutput::apply(const AudioEvent& event, const AudioClipPtr&) {
  if (events_.size() >= kCapacity) events_.pop_front();
  events_.push_back(event);
}

std::vector<AudioEvent> RecordingOutput::events() const { return {events_.begin(), events_.end()}; }

std::vector<AudioEvent> RecordingOutput::events(std::string_view sound) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_) {
    if (e.sound == sound) out.push_back(e);
  }
  return out;
}

void RecordingOutput::clear() { events_.clear(); }

Result<void> AudioSession::setAmbient(bool mixWithOthers) {
  session() = Session{true, mixWithOthers};
  Journal::shared().record("sound", "session", {{"category", "ambient"}, {"mixWithOthers", mixWithOthers}});
  return {};
}

bool AudioSession::isAmbient() { return session().ambient; }

bool AudioSession::mixesWithOthers() { return session().mixWithOthers; }

}  // namespace plat
