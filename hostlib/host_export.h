#pragma once
// The libraries are built with hidden visibility; only the entries the
// program binds by name are exported, with C names.
#define VM_EXPORT extern "C" __attribute__((visibility("default")))
