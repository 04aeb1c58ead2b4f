#include "model/hint_language.h"

namespace {

// Constant-initialised: valid before any static initialiser runs.
int hint_language = 0;

}  // namespace

int GetHintLanguage() { return hint_language; }

void SetHintLanguage(int language) { hint_language = language; }
