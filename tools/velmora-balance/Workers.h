#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace balance {

// Runs tasks 0 .. count - 1 in `jobs` worker processes (the game's instances are per process):
// task i in worker i % jobs, in order. `startWorker` runs first in each worker and returns the
// worker's task function. The tasks' texts come back in task order; false (with a line on
// standard error) when a worker died or sent a garbled answer.
using TaskFunction = std::function<std::string(size_t task)>;
bool runInWorkers(size_t count, unsigned jobs, const std::function<TaskFunction()>& startWorker,
                  std::vector<std::string>& results);

}  // namespace balance
