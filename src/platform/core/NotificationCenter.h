#pragma once
// Named broadcasts across the app (life-cycle changes, keyboard, back requests): anyone posts a name, every
// observer of that name is called. Observers are ended by dropping their token.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Subjects.h"
#include "platform/core/Value.h"

namespace plat {

struct Notification {
  std::string name;
  std::any object;  // the sender, when it matters
  Value::Dict userInfo;
};

enum class Delivery {
  Posting,  // synchronously on the posting thread
  Main,     // at once when posted on the main thread, else on a later main turn
};

// Removes its observer when cancelled or destroyed; it may be stored in a CancellableSet.
using ObserverToken = Cancellable;

class NotificationCenter {
 public:
  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  static NotificationCenter& shared();

  // Calls the observers of `name` registered when the post starts, in registration order; one removed during
  // the post is skipped, one added during it waits for the next post. Any thread.
  void post(std::string name, std::any object = {}, Value::Dict userInfo = {});
  [[nodiscard]] ObserverToken observe(std::string name, std::function<void(const Notification&)> handler,
                                      Delivery delivery = Delivery::Posting);

  // Tests: drops every observer; their tokens then do nothing.
  void reset();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

namespace names {
inline constexpr char DidBecomeActive[] = "plat.didBecomeActive";
inline constexpr char WillResignActive[] = "plat.willResignActive";
inline constexpr char DidEnterBackground[] = "plat.didEnterBackground";
inline constexpr char WillEnterForeground[] = "plat.willEnterForeground";
inline constexpr char WillTerminate[] = "plat.willTerminate";
inline constexpr char KeyboardWillShow[] = "plat.keyboardWillShow";
inline constexpr char KeyboardWillHide[] = "plat.keyboardWillHide";
// Escape on the desktop: the game may close its top screen.
inline constexpr char BackRequested[] = "plat.backRequested";
}  // namespace names

}  // namespace plat
