/*
 * Keeps one handler set for the process and restores a guard's saved copy.
 */
#include "platform/modal/modal_services.h"

TModalServices& TModalServices::Get() {
  static TModalServices services;
  return services;
}

TModalServicesGuard::TModalServicesGuard() = default;

TModalServicesGuard::~TModalServicesGuard() { TModalServices::Get() = saved_; }
