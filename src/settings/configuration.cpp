/*
 * Keeps the name as given; status stays 0, so not open.
 */
#include "settings/configuration.h"

vmConfiguration::vmConfiguration(const vmString& name) : fileName(name) {}
