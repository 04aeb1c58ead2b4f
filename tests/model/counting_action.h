#pragma once
// An action that counts what the queue does with it and answers Do as the test says.
#include <stdexcept>
#include <string>
#include <utility>

#include "model/action.h"

namespace test {

struct action_record {
  int does = 0;
  int undoes = 0;
  int deletes = 0;
};

// Thrown by a counting action's Do when told to.
struct do_failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class counting_action : public Action {
 public:
  enum class outcome { changes, refuses, throws };

  explicit counting_action(action_record& record, std::string name = "Step")
      : record_(&record), name_(std::move(name)) {}
  ~counting_action() override { ++record_->deletes; }

  bool Do() override {
    ++record_->does;
    if (next == outcome::throws) throw do_failure("no room for " + name_);
    return next == outcome::changes;
  }
  void Undo() override { ++record_->undoes; }
  std::string Name() override { return name_; }

  // What the next Do does.
  outcome next = outcome::changes;

 private:
  action_record* record_;
  std::string name_;
};

}  // namespace test
