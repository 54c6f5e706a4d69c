/*
 * Answers null for every window, without looking at its argument.
 */
#include "platform/window.h"

#include <QWidget>

#include "platform/window_impl.h"

QWidget* QtWidgetOf(const TWindow*) { return nullptr; }
