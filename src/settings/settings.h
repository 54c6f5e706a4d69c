#pragma once
// Every setting of a settings file, grouped by the page that holds it.
#include "settings/app_table_settings.h"
#include "settings/dialog_boxes_settings.h"
#include "settings/general_settings.h"
#include "settings/penwright5_settings.h"
#include "settings/penwright6_settings.h"
#include "settings/title_bars_settings.h"
#include "settings/word_settings.h"

struct vmSettings {
  vmDialogBoxesSettings dialogBoxes;
  vmTitleBarsSettings titleBars;
  vmGeneralSettings general;
  vmAppTableSettings appTable;
  vmWordSettings word;
  vmPenwright6Settings penwright6;
  vmPenwright5Settings penwright5;
};

// Where the groups of one file's settings live: together in a vmSettings, or
// each in the page that shows it.
struct vmSettingsRefs {
  vmSettingsRefs(vmSettings& s)  // NOLINT(google-explicit-constructor): a vmSettings is its own refs
      : dialogBoxes(s.dialogBoxes), titleBars(s.titleBars), general(s.general), appTable(s.appTable),
        word(s.word), penwright6(s.penwright6), penwright5(s.penwright5) {}
  vmSettingsRefs(vmDialogBoxesSettings& dialogBoxes, vmTitleBarsSettings& titleBars, vmGeneralSettings& general,
                 vmAppTableSettings& appTable, vmWordSettings& word, vmPenwright6Settings& penwright6,
                 vmPenwright5Settings& penwright5)
      : dialogBoxes(dialogBoxes), titleBars(titleBars), general(general), appTable(appTable), word(word),
        penwright6(penwright6), penwright5(penwright5) {}

  vmDialogBoxesSettings& dialogBoxes;
  vmTitleBarsSettings& titleBars;
  vmGeneralSettings& general;
  vmAppTableSettings& appTable;
  vmWordSettings& word;
  vmPenwright6Settings& penwright6;
  vmPenwright5Settings& penwright5;
};
