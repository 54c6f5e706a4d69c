/*
 * Hands the arguments after the program name to one vmSettingsTool and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/settings_tool.h"

int main(int argc, char** argv) {
  vmSettingsTool tool(std::cout, std::cerr);
  return tool.Run(std::vector<std::string>(argv + 1, argv + argc));
}
