#include "model/serving_wait.h"

bool ServePostsUntil(PostedWork& work, win32::event& wake, const std::function<bool()>& done) {
  for (;;) {
    work.ServeAll();
    if (done()) return true;
    switch (work.Block(wake)) {
      case PostedWork::Woken::by_post:
        continue;
      case PostedWork::Woken::by_event:
        work.ServeAll();
        return done();
      case PostedWork::Woken::never:
        return false;
    }
  }
}
