/*
 * Handles pending events, input included, so handlers may run before it returns.
 */
#include "ui/controls/pump_events.h"

#include <QCoreApplication>

void PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
