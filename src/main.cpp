/*
 * Turns the command line into one outcome: help or version text with exit code 0, a refused line
 * with 1, an unusable start file or display with 2, or else the application's own run result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/module.h"
#include "resources/program_resources.h"
#include "shell/command_line.h"
#include "shell/configuration_app.h"

int main(int argc, char** argv) {
  const vmCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case vmCommandLine::Action::Help: std::cout << CommandLineUsage(); return 0;
    case vmCommandLine::Action::Version: std::cout << "quorvane " << vmIntConfigurationApp::kVersion << '\n'; return 0;
    case vmCommandLine::Action::Refused: std::cerr << "quorvane: " << line.message << "\n\n" << CommandLineUsage(); return 1;
    case vmCommandLine::Action::Run: break;
  }
  std::string why;
  // Checked before the display is chosen, so a bad file is reported on the console alone.
  if (!line.file.empty() && !CheckStartFile(line.file, why)) {
    std::cerr << "quorvane: " << why << '\n';
    return 2;
  }
  vmIntConfigurationApp::SetToolkitOptions(line.toolkitOptions);
  if (!vmIntConfigurationApp::ChooseDisplay(line.platform, why)) {
    std::cerr << "quorvane: " << why << '\n';
    return 2;
  }
  // Declared before app, and so destroyed after it.
  TModule module("quorvane", ProgramResources());
  vmIntConfigurationApp app(&module);
  if (!line.file.empty()) app.SetStartFile(line.file);
  return app.Run();
}
