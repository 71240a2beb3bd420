#include "profile/BHApplicationState.h"

plat::PassthroughSubject<int64_t>& applicationStateSubject() {
  static auto& subject = *new plat::PassthroughSubject<int64_t>();
  return subject;
}
