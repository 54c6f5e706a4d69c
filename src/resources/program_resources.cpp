/*
 * Gathers the resource tables into one set, built on the first call and shared afterwards.
 */
#include "resources/program_resources.h"

#include "resources/resource_tables.h"

const TResourceSet& ProgramResources() {
  static const TResourceSet resources{
      DialogTemplates(), MenuTemplates(), StringTable(), AcceleratorTables(),
      Bitmaps(),         Cursors(),       Icons(),
  };
  return resources;
}
