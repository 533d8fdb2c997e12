// SPDX-License-Identifier: MIT
// How many CPUs this process may run on: the default number of worker threads.
#pragma once

namespace tgammaf_verify {

// The CPUs of the process's affinity mask (taskset, cgroup cpusets, a batch scheduler's
// binding), not the machine's: more threads than those only take turns. At least 1.
unsigned available_cpus();

}  // namespace tgammaf_verify
