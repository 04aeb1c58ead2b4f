#pragma once
// A property whose hint is one fixed text in each hint language.
#include <string>
#include <utility>

#include "model/hint_language.h"
#include "model/types/editable_object.h"

template <class P>
class LocalizedProperty : public P {
 public:
  // The remaining arguments go to P; a hint among them is never shown.
  template <class... A>
  LocalizedProperty(const char* english, const char* russian, A&&... args)
      : P(std::forward<A>(args)...), english_(english), russian_(russian) {}

  std::string Hint(const ObjectList&) override { return LocalizedHint(english_, russian_); }

 private:
  const char* english_;
  const char* russian_;
};
