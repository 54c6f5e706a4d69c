#include "platform/base/module.h"
#include "resources/program_resources.h"
#include "shell/configuration_app.h"

int main() {
  TModule module("quorvane", ProgramResources());
  vmIntConfigurationApp app(&module);
  return app.Run();
}
