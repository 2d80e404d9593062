/*
 * Keeps the one installed host in an atomic pointer, unowned.
 */
#include "alarms/alarm_host.h"

#include <atomic>

namespace {
std::atomic<AlarmHost*> installed{nullptr};
}

void SetAlarmHost(AlarmHost* host) { installed.store(host); }
AlarmHost* CurrentAlarmHost() { return installed.load(); }
