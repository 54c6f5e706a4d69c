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
