#include "app/preference_commands.h"

#include <utility>

#include "app/command_ids.h"
#include "app/tarnwick.h"
#include "compositor/image_cache.h"
#include "model/composition_document.h"
#include "model/hint_language.h"

namespace {

void set_cache_fraction(Tarnwick& app, float fraction) {
  app.preferences().cache_fraction = fraction;
  app.cache().SetQuota(fraction);
}

void set_hint_language(Tarnwick& app, int language) {
  SetHintLanguage(language);
  if (app.document() != nullptr) app.document()->RefreshPropertyEditor();
}

}  // namespace

void AddPreferenceCommands(Tarnwick& app) {
  ui::CommandMap& map = app.commands();
  for (auto [id, fraction] : {std::pair{ID_CACHE_25, 0.25f}, {ID_CACHE_50, 0.5f}, {ID_CACHE_75, 0.75f}}) {
    map.On(id, [&app, f = fraction] { set_cache_fraction(app, f); });
    map.OnUpdate(id, [&app, f = fraction](ui::CmdUI& ui) { ui.SetRadio(app.preferences().cache_fraction == f); });
  }
  map.On(ID_CACHE_PURGE, [&app] { app.cache().Purge(); });
  for (auto [id, language] : {std::pair{ID_HINTS_ENGLISH, 0}, {ID_HINTS_RUSSIAN, 1}}) {
    map.On(id, [&app, l = language] { set_hint_language(app, l); });
    map.OnUpdate(id, [l = language](ui::CmdUI& ui) {
      ui.Enable(true);
      ui.SetRadio(GetHintLanguage() == l);
    });
  }
}
