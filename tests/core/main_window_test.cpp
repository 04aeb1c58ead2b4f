#include "core/main_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> journal;

// Records its Execute and its deletion in the journal.
class Note : public TWMessage {
 public:
  explicit Note(std::string name, bool fails = false) : name_(std::move(name)), fails_(fails) {}
  ~Note() override { journal.push_back("delete " + name_); }
  void Execute() override {
    journal.push_back("execute " + name_ + (std::this_thread::get_id() == ui_thread ? "" : " elsewhere"));
    if (fails_) throw std::runtime_error("failed");
  }
  static inline std::thread::id ui_thread;

 private:
  std::string name_;
  bool fails_;
};

class MainWindow : public testing::Test {
 protected:
  MainWindow() {
    journal.clear();
    Note::ui_thread = std::this_thread::get_id();
    SetMainWindow(&queue);
  }
  ~MainWindow() override { SetMainWindow(nullptr); }
  int wakes = 0;
  MainWindowQueue queue{[this] { ++wakes; }};
};

TEST_F(MainWindow, PostedMessagesRunInOrderOnTheDrainingThreadAndAreDeleted) {
  std::thread worker([] {
    EXPECT_TRUE(PostToMainWindow(new Note("a")));
    EXPECT_TRUE(PostToMainWindow(new Note("b")));
  });
  worker.join();
  EXPECT_TRUE(journal.empty()) << "nothing runs before the window drains its queue";
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(queue.ExecutePending(), 2u);
  EXPECT_EQ(journal, (std::vector<std::string>{"execute a", "delete a", "execute b", "delete b"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(MainWindow, AFailingMessageIsDeletedAndTheRestWait) {
  PostToMainWindow(new Note("bad", true));
  PostToMainWindow(new Note("next"));
  EXPECT_THROW(queue.ExecutePending(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"execute bad", "delete bad"}));
  EXPECT_EQ(queue.ExecutePending(), 1u);
}

// As a message that shows a box does: the box's loop drains the queue from inside Execute.
class Pumping : public TWMessage {
 public:
  explicit Pumping(MainWindowQueue& queue) : queue_(queue) {}
  void Execute() override {
    journal.push_back("pump");
    queue_.ExecutePending();
  }

 private:
  MainWindowQueue& queue_;
};

TEST_F(MainWindow, AMessageThatDrainsTheQueueItselfLeavesTheOuterDrainNothingToRun) {
  PostToMainWindow(new Pumping(queue));
  PostToMainWindow(new Note("a"));
  PostToMainWindow(new Note("b"));
  EXPECT_EQ(queue.ExecutePending(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"pump", "execute a", "delete a", "execute b", "delete b"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(MainWindow, WithoutAWindowThePostFailsAndTheMessageIsDeleted) {
  SetMainWindow(nullptr);
  EXPECT_FALSE(PostToMainWindow(new Note("lost")));
  EXPECT_EQ(journal, (std::vector<std::string>{"delete lost"}));
}

}  // namespace
