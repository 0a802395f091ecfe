// The processor time a process and its children have used so far (user and system, from
// /proc/PID/stat), to give each server's processor time per request over a bench phase: the
// service's (its I/O threads, workers and committer, nothing of the clients) and nginx's (its
// master and workers).
#pragma once

#include <sys/types.h>

namespace matgo::bench {

// Seconds of processor time of the process and of its living child processes; 0 for a process
// that is gone.
double ProcessTime_Seconds(pid_t pid);

}  // namespace matgo::bench
