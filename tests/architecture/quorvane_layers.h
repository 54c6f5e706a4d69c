#pragma once
// The layers of Quorvane's src/ and the arrows between them.
#include <vector>

#include "include_rules.h"

std::vector<IncludeRules::Layer> QuorvaneLayers();
