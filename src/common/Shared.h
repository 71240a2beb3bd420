#pragma once
// The one way the game makes a shared instance (a manager, the app delegate): made on first use, kept for the
// process and never destroyed at exit, since timers and subscribers of the platform may still reach it while
// statics go. Each registers its reset on first use, so game::testing::reset() puts every one back.
// Also the one way a lower layer reaches what a higher one provides (Injected below).
#include <memory>
#include <utility>

#include "platform/core/Subjects.h"

namespace game {

namespace testing {
// Registers the reset of game state kept outside a Shared<T> (caches, flags, the profiles), run by
// game::testing::reset(). Returns true, so a file registers as it starts:
//   [[maybe_unused]] const bool resetsWithTheGame = game::testing::addReset(&resetThisFilesState);
bool addReset(void (*reset)());
// Registers putting an injected interface back to its stand-in. These run before every reset of addReset, so an
// instance restored in place may install its own implementation again.
bool addInjectedReset(void (*reset)());
}  // namespace testing

// `Restore`, when given, puts the instance back in place instead of dropping it: for an instance others keep
// hold of across a reset.
template <class T, void (*Restore)() = nullptr>
class Shared {
 public:
  // The instance. `make` runs only when there is none; it is a lambda in T's own shared(), so a private
  // constructor stays private, and returns a new T* or a smart pointer to one.
  // `setUp`, when given, runs once on a new instance after it is in place, so what it reaches may ask for the
  // instance again.
  template <class Make>
  static T& get(Make&& make) {
    return *pointer(std::forward<Make>(make));
  }
  template <class Make, class SetUp>
  static T& get(Make&& make, SetUp&& setUp) {
    return *pointer(std::forward<Make>(make), std::forward<SetUp>(setUp));
  }
  template <class Make>
  static const std::shared_ptr<T>& pointer(Make&& make) {
    return pointer(std::forward<Make>(make), [](T&) {});
  }
  template <class Make, class SetUp>
  static const std::shared_ptr<T>& pointer(Make&& make, SetUp&& setUp) {
    auto& instance = slot();
    if (!instance) {
      instance = std::shared_ptr<T>(make());
      setUp(*instance);
    }
    return instance;
  }
  // The instance when one was made, else null: for work that must not make one.
  static std::shared_ptr<T> ifMade() { return slot(); }

  // Back to a new process's: the next use makes a new instance (or, with Restore, the instance is restored).
  static void reset() {
    auto& instance = slot();
    if constexpr (Restore != nullptr) {
      if (instance) Restore();
    } else {
      instance.reset();
    }
  }

 private:
  static std::shared_ptr<T>& slot() {
    static auto* instance = [] {
      testing::addReset(&Shared::reset);
      return new std::shared_ptr<T>();
    }();
    return *instance;
  }
};

// An interface a lower layer owns for something a higher layer provides (the app's window, the music the sound
// manager plays): the provider installs its implementation, and until then, and after every
// game::testing::reset(), a `Default` stands in.
template <class Interface, class Default>
class Injected {
 public:
  static Interface& get() {
    auto& installed = slot();
    if (!installed) installed = std::make_shared<Default>();
    return *installed;
  }
  static void install(std::shared_ptr<Interface> implementation) { slot() = std::move(implementation); }

 private:
  static std::shared_ptr<Interface>& slot() {
    static auto* installed = [] {
      testing::addInjectedReset([] { slot().reset(); });
      return new std::shared_ptr<Interface>();
    }();
    return *installed;
  }
};

// The one subject of a game event, made on first use. game::testing::reset() drops it and its subscribers with
// it, as it drops every screen and manager that could have subscribed.
template <class Event>
plat::PassthroughSubject<Event>& sharedSubject() {
  return Shared<plat::PassthroughSubject<Event>>::get([] { return new plat::PassthroughSubject<Event>(); });
}

}  // namespace game
