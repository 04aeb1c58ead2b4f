#pragma once
// The language of the property hints, one setting for the process: 0 English, 1 Russian.
// Every other value gives English.

int GetHintLanguage();
void SetHintLanguage(int language);

// The hint text of the current language.
inline const char* LocalizedHint(const char* english, const char* russian) {
  return GetHintLanguage() == 1 ? russian : english;
}
