// The commands of File > Preferences: the cache's share of memory, its purge, and the language
// of the property hints.
#include <utility>

#include "app/command_ids.h"
#include "app/tarnwick.h"
#include "compositor/image_cache.h"
#include "model/composition_document.h"
#include "model/hint_language.h"

void Tarnwick::AddPreferenceCommands() {
  for (auto [id, fraction] : {std::pair{ID_CACHE_25, 0.25f}, {ID_CACHE_50, 0.5f}, {ID_CACHE_75, 0.75f}}) {
    commands().On(id, [this, f = fraction] { SetCacheFraction(f); });
    commands().OnUpdate(id, [this, f = fraction](ui::CmdUI& ui) { ui.SetRadio(preferences_.cache_fraction == f); });
  }
  commands().On(ID_CACHE_PURGE, [this] { cache_.Purge(); });
  for (auto [id, language] : {std::pair{ID_HINTS_ENGLISH, 0}, {ID_HINTS_RUSSIAN, 1}}) {
    commands().On(id, [this, l = language] { SetHintLanguageAndRefresh(l); });
    commands().OnUpdate(id, [l = language](ui::CmdUI& ui) {
      ui.Enable(true);
      ui.SetRadio(GetHintLanguage() == l);
    });
  }
}

void Tarnwick::SetCacheFraction(float fraction) {
  preferences_.cache_fraction = fraction;
  cache_.SetQuota(fraction);
}

void Tarnwick::SetHintLanguageAndRefresh(int language) {
  SetHintLanguage(language);
  if (document_) document_->RefreshPropertyEditor();
}
