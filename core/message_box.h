#pragma once
// Warning and question boxes as the lower layers show them. The application installs the sink
// that shows real boxes; tests install one that records the texts and gives scripted answers.
// Boxes may be asked for on any thread; the sink decides how to show them.
#include <string>

enum class BoxButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class BoxAnswer { ok, cancel, yes, no };
enum class BoxIcon { warning, question, information, error };

class MessageBoxSink {
 public:
  virtual BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons buttons) = 0;

 protected:
  ~MessageBoxSink() = default;
};

// Installs the sink (null removes it) and gives the one it replaces. Without a sink the text
// goes to the standard log stream and the answer is the one that changes nothing: ok for a
// lone button, otherwise no or cancel.
MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink);

void WarningBox(const std::string& text);
// A warning that asks whether to go on.
BoxAnswer WarningBox(const std::string& text, BoxButtons buttons);
BoxAnswer QuestionBox(const std::string& text, BoxButtons buttons);
BoxAnswer ErrorBox(const std::string& text, BoxButtons buttons);
